/*
 * Derives the next load record from the current one without changing it. A taken load starts from
 * a blank record, which clears any failure, while a failed one copies the old record so that
 * loadedAt survives.
 */
#include "restaurant/controllers/common/ListLoad.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/JsonRead.h"

namespace quenmora::controller {

ListLoad ListLoad::taken() const
{
    ListLoad out;
    out.loadedAt = Clock::now();
    return out;
}

ListLoad ListLoad::notTaken(const wire::Json &reply, int status, const QString &fixed) const
{
    ListLoad out = *this;
    out.failed = true;
    out.httpStatus = status;
    out.reason = fixed;
    // A message wins over an error; a missing, non-string or empty text is passed over, leaving
    // fixed as the reason.
    for (std::string_view key : {"message", "error"}) {
        const wire::Json *text = reply.is_object() ? wire::present(reply, key) : nullptr;
        if (text && text->is_string() && !text->get_ref<const std::string &>().empty()) {
            out.reason = wire::textForm(*text);
            break;
        }
    }
    return out;
}

ListLoad ListLoad::erred(const QString &error) const
{
    ListLoad out = *this;
    out.failed = true;
    out.httpStatus = -1;
    out.reason = error;
    return out;
}

}  // namespace quenmora::controller
