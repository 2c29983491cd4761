// The response envelope over arbitrary answers: a status code, a Content-Type, a reason phrase
// and body bytes. Input: two bytes of status, then the Content-Type up to a line feed, the reason
// phrase up to a line feed, and the body. Bytes invalid in the charset and JSON nested too deep
// are the transport's failures; anything else gives one of the envelope's forms, whose text can
// be written out.
#include "FuzzCheck.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ResponseEnvelope.h"

#include <stdexcept>

using quenmora::fuzz::check;
using quenmora::wire::Json;

namespace {

QByteArray takeLine(const char *&p, const char *end)
{
    const char *start = p;
    while (p < end && *p != '\n')
        ++p;
    QByteArray line(start, qsizetype(p - start));
    if (p < end)
        ++p;
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int status = 100 + ((data[0] << 8) | data[1]) % 500;
    const char *p = reinterpret_cast<const char *>(data) + 2;
    const char *end = reinterpret_cast<const char *>(data) + size;
    const QByteArray contentType = takeLine(p, end);
    const QByteArray reason = takeLine(p, end);
    const QByteArray body(p, qsizetype(end - p));

    QString text;
    try {
        text = quenmora::api::decodeBody(contentType, body);
    } catch (const std::runtime_error &) {
        return 0;  // the failure form: "Connection error: " and the reason
    }
    Json envelope;
    try {
        envelope = quenmora::api::envelopeOf(status, reason, text);
    } catch (const quenmora::wire::ParseError &) {
        return 0;  // nested too deep: the failure form as well
    }
    check(envelope.is_object(), "the envelope is a map");
    const bool success = status >= 200 && status <= 299;
    const Json parsed = quenmora::wire::parseJsonText(quenmora::wire::toUtf8(text));
    if (parsed.is_discarded()) {
        check(envelope.size() == 3, "a body that is not JSON gives three entries");
        check(envelope["status"] == Json(success), "status follows the code");
        check(envelope["body"] == Json(quenmora::wire::toUtf8(text)), "the body text is kept");
        const std::string message = envelope["message"].get<std::string>();
        check(message.rfind("HTTP " + std::to_string(status) + ": ", 0) == 0, "the message names the code");
    } else if (!parsed.is_object()) {
        check(envelope.size() == 2, "a JSON value that is not a map gives two entries");
        check(envelope["status"] == Json(success), "status follows the code");
        check(envelope["data"] == parsed, "the value is kept");
    } else {
        check(envelope == parsed, "a JSON map is passed on unchanged");
    }
    // What the callers do with it must not fail.
    const std::string written = envelope.dump();
    check(!written.empty(), "the envelope writes out");
    return 0;
}
