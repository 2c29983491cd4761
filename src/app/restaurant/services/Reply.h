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
    // How far the request got before its answer (or its failure).
    enum class Delivery {
        sent,           // it left: the server may have acted on it, whatever came back
        notSent,        // it never reached the server (refused here, or no connection was made)
    };
    // What the answer's body was.
    enum class Form {
        apiObject,      // a JSON object: the API's own answer
        other,          // anything else: a page in front of the server, a cut body, another JSON value
    };

    Reply() = default;
    Reply(wire::Json map, int httpStatus, Form form = Form::apiObject, Delivery delivery = Delivery::sent)
        : wire::Json(std::move(map)), m_httpStatus(httpStatus), m_form(form), m_delivery(delivery)
    {
    }

    int httpStatus() const { return m_httpStatus; }
    Delivery delivery() const { return m_delivery; }
    Form form() const { return m_form; }

private:
    int m_httpStatus = 0;
    Form m_form = Form::apiObject;
    Delivery m_delivery = Delivery::sent;
};

// How a write ended, as far as its answer tells: the one rule for every write.
enum class WriteOutcome {
    confirmed,  // a 2xx answer that is the write's confirmation
    refused,    // the server did not do it: a 4xx answer, an API answer that declines, or never sent
    unknown,    // the server may have done it: no answer, a cut connection, a time-out, any 5xx, a
                // redirect left unfollowed, a 2xx that is not the API's confirmation
};
// accepted: the envelope's success test passed on the reply; complete: the confirmation names
// what the write must confirm (the order it placed, say). A 2xx API answer that passes the test
// but names nothing of it confirms nothing. A map made here (unknown status) is confirmed or
// refused by the test alone.
WriteOutcome writeOutcomeOf(const Reply &reply, bool accepted, bool complete = true);
// Whether a refusal says the route is not there (404, 405): the only refusal after which the
// same write may go to another route.
bool routeMissing(const Reply &reply);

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
