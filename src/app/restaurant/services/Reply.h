#pragma once
// What a request to the backend gives its caller: the response map with the HTTP status of the
// answer it was made of.
#include "restaurant/core/Json.h"

#include <utility>

namespace quenmora::api {

// The response map of one request (the envelope of its answer, or the failure form) and that
// answer's HTTP status: 0 when no answer arrived (no connection, no answer within the wait, a
// request refused before it was sent), unknown for a map a caller made of a result that does not
// carry its status (a flag, a list). It is the map for every reader of a map; the status stays
// with it wherever the Reply is passed, and only a copy into a plain wire::Json leaves it behind.
class Reply : public wire::Json {
public:
    static constexpr int unknownStatus = -1;

    Reply() = default;
    Reply(wire::Json map, int httpStatus) : wire::Json(std::move(map)), m_httpStatus(httpStatus) {}

    int httpStatus() const { return m_httpStatus; }

private:
    int m_httpStatus = 0;
};

}  // namespace quenmora::api

// wire::Json's converting constructor takes any type it has a serializer for, a Reply included
// (its type tests do not count a derived class as a JSON value): a Reply converts to its map.
template <>
struct nlohmann::adl_serializer<quenmora::api::Reply> {
    static void to_json(quenmora::wire::Json &json, const quenmora::api::Reply &reply)
    {
        json = static_cast<const quenmora::wire::Json &>(reply);
    }
    static void to_json(quenmora::wire::Json &json, quenmora::api::Reply &&reply)
    {
        json = static_cast<quenmora::wire::Json &&>(std::move(reply));
    }
};
