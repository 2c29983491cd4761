/*
 * Reads success flags and lists out of parsed replies, and collects query entries through chained
 * calls in which addTrimmed rests on addNonEmpty and that on add.
 */
#include "restaurant/services/ApiReplies.h"

namespace quenmora::api {

bool statusIsTrue(const Json &reply)
{
    const Json *s = wire::present(reply, "status");
    return s && s->is_boolean() && s->get<bool>();
}

bool statusOrSuccessIsTrue(const Json &reply)
{
    if (statusIsTrue(reply))
        return true;
    // A "status" of false does not settle it: "success" can still make the reply a success.
    const Json *s = wire::present(reply, "success");
    return s && s->is_boolean() && s->get<bool>();
}

const Json *listAt(const Json &reply, std::string_view key)
{
    const Json *v = wire::present(reply, key);
    return v && v->is_array() ? v : nullptr;
}

Query &Query::add(const QString &key, const QString &value)
{
    // Keys are not checked for repeats; adding one twice keeps both entries.
    m_entries.append({key, value});
    return *this;
}

Query &Query::addNonEmpty(const QString &key, const QString &value)
{
    if (!value.isEmpty())
        add(key, value);
    return *this;
}

Query &Query::addTrimmed(const QString &key, const QString &value)
{
    return addNonEmpty(key, value.trimmed());
}

}  // namespace quenmora::api
