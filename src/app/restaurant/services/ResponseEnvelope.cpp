#include "restaurant/services/ResponseEnvelope.h"

#include "restaurant/core/JsonRead.h"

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
        const QString text = decoder.decode(body);
        if (decoder.hasError())
            invalidBody(QStringLiteral("Invalid UTF-8 in the response body"));
        return text;
    }
    if (charset == "us-ascii" || charset == "ascii") {
        for (const char c : body) {
            if (static_cast<unsigned char>(c) > 0x7F)
                invalidBody(QStringLiteral("Invalid ASCII in the response body"));
        }
        return QString::fromLatin1(body);
    }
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

Json envelopeOf(int statusCode, const QByteArray &reason, const QString &text)
{
    const bool success = statusCode >= 200 && statusCode <= 299;
    Json parsed = wire::parseJsonText(wire::toUtf8(text));
    if (parsed.is_discarded()) {
        Json out = Json::object();
        out["status"] = success;
        out["message"] = "HTTP " + std::to_string(statusCode) + ": " + wire::toUtf8(QString::fromLatin1(reason));
        out["body"] = wire::toUtf8(text);
        return out;
    }
    if (parsed.is_object())
        return parsed;
    Json out = Json::object();
    out["status"] = success;
    out["data"] = std::move(parsed);
    return out;
}

}  // namespace quenmora::api
