/*
 * Turns the body bytes of an HTTP answer into text, the text into one JSON map, and the finished
 * Reply into a verdict on a write. Decoding comes first, because both envelope builders take text
 * and not bytes. One builder keeps a JSON object as it came under any status code; the other lets
 * it through whole only under a 2xx code and rebuilds the rest as a refusal. The functions share
 * no state, so each result depends on its arguments alone.
 */
#include "restaurant/services/ResponseEnvelope.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/Reply.h"

#include <QtCore/QList>
#include <QtCore/QStringConverter>
#include <QtCore/QStringDecoder>

#include <stdexcept>
#include <string>
#include <utility>

namespace quenmora::api {

using Json = wire::Json;

namespace {

[[noreturn]] void invalidBody(const QString &message) { throw std::runtime_error(message.toStdString()); }

// Splits at the semicolons and compares in lower case: 'Text/HTML; Charset="UTF-8"' gives
// "text/html" and "utf-8". The charset stays empty when none is named, which leaves the default to
// the caller; if several are named, the last one wins.
std::pair<QByteArray, QByteArray> mediaTypeAndCharset(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    QByteArray mediaType = parts.value(0).trimmed().toLower();
    if (mediaType.isEmpty())
        mediaType = "application/octet-stream";
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq > 0 && p.left(eq).trimmed().toLower() == "charset") {
            charset = p.mid(eq + 1).trimmed();
            // The size test keeps a lone quote, which both starts and ends the value, from being
            // taken for a pair.
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
            charset = charset.toLower();
        }
    }
    return {mediaType, charset};
}

}  // namespace

bool decodesAsUtf8(const QByteArray &contentType)
{
    auto [mediaType, charset] = mediaTypeAndCharset(contentType);
    // Must stay in step with decodeBody: the same default for a missing charset and the same two
    // spellings.
    if (charset.isEmpty())
        return mediaType == "application/json";
    return charset == "utf-8" || charset == "utf8";
}

QString decodeBody(const QByteArray &contentType, const QByteArray &body)
{
    auto [mediaType, charset] = mediaTypeAndCharset(contentType);
    if (charset.isEmpty())
        charset = mediaType == "application/json" ? QByteArray("utf-8") : QByteArray("iso-8859-1");
    if (charset == "utf-8" || charset == "utf8") {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        // The conversion to QString is what runs the decoder, so hasError() has an answer only
        // after this line.
        const QString text = decoder.decode(body);
        if (decoder.hasError())
            invalidBody(QStringLiteral("Invalid UTF-8 in the response body"));
        return text;
    }
    if (charset == "us-ascii" || charset == "ascii") {
        for (const char c : body) {
            // Where char is signed, a byte from 0x80 up is negative and would pass the comparison
            // without the cast.
            if (static_cast<unsigned char>(c) > 0x7F)
                invalidBody(QStringLiteral("Invalid ASCII in the response body"));
        }
        return QString::fromLatin1(body);
    }
    // System stands for the machine's own locale encoding, so the same bytes could read
    // differently on two machines; it falls through to ISO-8859-1.
    if (const auto encoding = QStringConverter::encodingForName(charset.constData());
        encoding && *encoding != QStringConverter::System) {
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(body);
        if (decoder.hasError())
            invalidBody(QStringLiteral("Invalid %1 in the response body").arg(QString::fromLatin1(charset)));
        return text;
    }
    return QString::fromLatin1(body);
}

Json envelopeOf(int statusCode, const QByteArray &reason, const QString &text, bool *isObject)
{
    const bool success = statusCode >= 200 && statusCode <= 299;
    Json parsed = wire::parseJsonText(wire::toUtf8(text));
    if (isObject)
        *isObject = parsed.is_object();
    // Must come before the wrapping below, or text that failed to parse would be stored under
    // "data" as if it were a value.
    if (parsed.is_discarded()) {
        Json out = Json::object();
        out["status"] = success;
        // Reading the reason as Latin-1 gives every byte a character, so the message is valid
        // UTF-8 whatever the server sent.
        out["message"] = "HTTP " + std::to_string(statusCode) + ": " + wire::toUtf8(QString::fromLatin1(reason));
        out["body"] = wire::toUtf8(text);
        return out;
    }
    if (parsed.is_object())
        return parsed;
    // A body of [1,2] under 200 becomes {"status": true, "data": [1,2]}; under 500 the same body
    // has "status" false.
    Json out = Json::object();
    out["status"] = success;
    out["data"] = std::move(parsed);
    return out;
}

namespace {

bool claimsSuccess(const Json &object, std::string_view key)
{
    const Json *v = wire::present(object, key);
    return v && wire::flagOf(*v, wire::FlagTrue | wire::FlagTextTrue | wire::FlagOne | wire::FlagTextOne);
}

Json refusal(const std::string &message)
{
    Json out = Json::object();
    out["status"] = false;
    out["success"] = false;
    out["message"] = message;
    return out;
}

}  // namespace

Json writeEnvelopeOf(int statusCode, const QByteArray &reason, const QString &text, bool *isObject)
{
    const bool success = statusCode >= 200 && statusCode <= 299;
    const std::string httpLine = "HTTP " + std::to_string(statusCode) + ": " + wire::toUtf8(QString::fromLatin1(reason));
    Json parsed = wire::parseJsonText(wire::toUtf8(text));
    if (isObject)
        *isObject = parsed.is_object();
    if (success) {
        if (parsed.is_object())
            return parsed;
        // Text of nothing but white space counts as empty, while [] parses and is reported as not
        // an object.
        const char *what = parsed.is_discarded() ? (text.trimmed().isEmpty() ? "was empty" : "is not JSON")
                                                 : "is not a JSON object";
        return refusal("No confirmation from the server: its answer (" + httpLine + ") " + what);
    }
    if (!parsed.is_object())
        return refusal(httpLine);
    // Settled before the loop, so that dropping "message" does not depend on the order of the
    // keys. A 422 with {"success": true, "message": "Saved", "error": "x"} comes out as {"status":
    // false, "success": false, "error": "x"}.
    const bool claimed = claimsSuccess(parsed, "status") || claimsSuccess(parsed, "success");
    Json out = Json::object();
    out["status"] = false;
    out["success"] = false;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if ((it.key() == "message" && !claimed) || it.key() == "error" || it.key() == "errors")
            out[it.key()] = std::move(it.value());
    }
    return out;
}

WriteOutcome writeOutcomeOf(const Reply &reply, bool accepted, bool complete)
{
    const int http = reply.httpStatus();
    // Tested before the code, because an unsent request has status 0 and would otherwise end as
    // unknown at the bottom.
    if (reply.delivery() == Reply::Delivery::notSent)
        return WriteOutcome::refused;
    if (http == Reply::unknownStatus)
        return accepted && complete ? WriteOutcome::confirmed : WriteOutcome::refused;
    if (http >= 200 && http <= 299) {
        // Tested before accepted: the refusal map that writeEnvelopeOf makes of a login page fails
        // the success test too, and would wrongly say that the server did nothing.
        if (reply.form() != Reply::Form::apiObject)
            return WriteOutcome::unknown;
        if (!accepted)
            return WriteOutcome::refused;
        return complete ? WriteOutcome::confirmed : WriteOutcome::unknown;
    }
    // The code decides alone here: a 409 is refused even if accepted is true.
    if (http >= 400 && http <= 499)
        return WriteOutcome::refused;
    // No answer (0), a redirect left unfollowed, any 5xx (the server may have written first).
    return WriteOutcome::unknown;
}

bool routeMissing(const Reply &reply) { return reply.httpStatus() == 404 || reply.httpStatus() == 405; }

}  // namespace quenmora::api
