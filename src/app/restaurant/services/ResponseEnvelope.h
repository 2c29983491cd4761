#pragma once
// The response envelope of the backend transport: an answer's body as text in its charset and
// the one map every answer becomes.
#include "restaurant/core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace quenmora::api {

// The body as text in the charset of its Content-Type: without a charset UTF-8 for
// application/json and ISO-8859-1 for any other type (no type counts as
// application/octet-stream); ISO-8859-1 for a charset this client does not know. Throws
// std::runtime_error for bytes that are invalid in the charset.
QString decodeBody(const QByteArray &contentType, const QByteArray &body);
// Whether decodeBody reads a body of this Content-Type as UTF-8.
bool decodesAsUtf8(const QByteArray &contentType);

// The map of an answer's decoded text: a JSON object unchanged, whatever the status; any other
// JSON value as "status" and "data"; text that is not JSON (the empty text included) as
// "status", "message" ("HTTP <code>: <reason>") and "body". "status" is true exactly for the
// codes 200 to 299. Throws wire::ParseError for JSON nested deeper than wire::maxJsonDepth.
// isObject, when given, is set to whether the text was a JSON object.
wire::Json envelopeOf(int statusCode, const QByteArray &reason, const QString &text, bool *isObject = nullptr);

// The map of an answer to a write. Only a confirmation passes as it came: a 2xx answer whose body
// is a JSON object. Anything else is a refusal whose "status" and "success" are false, so that no
// success test reads it as done:
// - a 2xx answer that is empty, not JSON (a login page in front of the server, a cut body) or
//   JSON but not an object (null, a list): {"status", "success", "message"} with a message that
//   says no confirmation came;
// - an error status with a JSON object: what explains the refusal ("message", "error" and
//   "errors", as the server sent them) after "status" and "success", nothing else of it (no
//   "order", "is_paid" or "kot" that a reader could take for success); an object that claims
//   success ("status" or "success" true, 1, "1" or "true") loses its "message" too, which may
//   say it succeeded: the operation's own failure text stands in;
// - an error status with any other body: {"status", "success", "message": "HTTP <code>: <reason>"}.
// Throws wire::ParseError for JSON nested deeper than wire::maxJsonDepth.
// isObject as envelopeOf's.
wire::Json writeEnvelopeOf(int statusCode, const QByteArray &reason, const QString &text, bool *isObject = nullptr);

}  // namespace quenmora::api
