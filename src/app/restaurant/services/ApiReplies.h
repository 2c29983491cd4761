#pragma once
// Reading rules shared by the endpoint operations of the backend client: the success flag,
// the lists that replies carry and the queries that leave out empty values.
#include "restaurant/core/JsonRead.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace quenmora::api {

using Json = wire::Json;

// "status" is the boolean true; 1, "1" and "true" are refusals.
bool statusIsTrue(const Json &reply);
// "status" or "success" is the boolean true.
bool statusOrSuccessIsTrue(const Json &reply);

// The value under key when it is present and a list; else null.
const Json *listAt(const Json &reply, std::string_view key);

// The records built by T::fromJson from the entries of list, in order. An entry that is not a
// JSON object throws wire::ParseError: no partial list is returned.
template <class T>
QList<T> recordsFrom(const Json &list)
{
    QList<T> out;
    if (!list.is_array())
        return out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &entry : list) {
        if (!entry.is_object())
            throw wire::ParseError("list entry is not an object: " + entry.dump());
        out.append(T::fromJson(entry));
    }
    return out;
}

// What an answer that may be missing holds, or an empty value. Called in a statement of its own,
// after the co_await that gave the answer (the compiler pitfall of ControllerOperation.h).
template <class T>
T orEmpty(std::optional<T> &&value)
{
    return value ? std::move(*value) : T();
}

// Query entries in the order they are added; the conditional adds leave empty values out.
class Query {
public:
    using Entries = QList<std::pair<QString, QString>>;

    Query &add(const QString &key, const QString &value);
    // Only when value is not empty.
    Query &addNonEmpty(const QString &key, const QString &value);
    // value trimmed of white space at both ends, only when that is not empty.
    Query &addTrimmed(const QString &key, const QString &value);

    const Entries &entries() const { return m_entries; }

private:
    Entries m_entries;
};

}  // namespace quenmora::api
