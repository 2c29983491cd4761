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
wire::Json envelopeOf(int statusCode, const QByteArray &reason, const QString &text);

}  // namespace quenmora::api
