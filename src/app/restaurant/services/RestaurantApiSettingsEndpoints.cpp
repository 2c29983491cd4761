// Restaurant settings (with the logo upload) and WhatsApp link endpoints.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/HttpExchange.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>

using quenmora::api::Json;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::wire::toUtf8;

namespace {

// The last segment of a path split at "/" and at "\".
QString _logoFileName(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is not there, so a bare name comes back whole. For
    // "C:\logos\a.png" the cut is 8 and mid(9) gives "a.png"; a path that ends in a separator
    // gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Images only: the logo is never a spreadsheet.
QByteArray _logoMediaType(const QString &fileName)
{
    // Without a dot lastIndexOf gives -1 and the whole name is taken as the extension; "LOGO.PNG"
    // gives "png".
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (extension == QLatin1String("png"))
        return "image/png";
    if (extension == QLatin1String("webp"))
        return "image/webp";
    if (extension == QLatin1String("gif"))
        return "image/gif";
    if (extension == QLatin1String("svg"))
        return "image/svg+xml";
    // Reached by jpg and jpeg, and also by a missing or unlisted extension; the content is not
    // looked at.
    return "image/jpeg";
}

// With a new logo the same request goes as a multipart form.
const Write updateRestaurantSettingsWrite{"POST", u"/api/v1/restaurant-settings"};
const Write restartWhatsAppWrite{"POST", u"/api/v1/whatsapp/restart"};
const Write logoutWhatsAppWrite{"POST", u"/api/v1/whatsapp/logout"};
const Write sendWhatsAppMessageWrite{"POST", u"/api/v1/whatsapp/send"};
const Write sendWhatsAppBillWrite{"POST", u"/api/v1/whatsapp/send-bill"};

}  // namespace

QCoro::Task<Reply> RestaurantApiService::getRestaurantSettings()
{
    co_return co_await get("/api/v1/restaurant-settings");
}

// Both parameters are taken by value because the coroutine may suspend and need them after the
// caller's own have gone. An absent path and an empty one both choose the JSON request, which runs
// outside the try block; exceptions on the upload path become a failure reply.
QCoro::Task<Reply> RestaurantApiService::updateRestaurantSettings(Json body, std::optional<QString> logoPath)
{
    const Write::Target write = updateRestaurantSettingsWrite.at();
    if (!logoPath || logoPath->isEmpty())
        co_return co_await send(write, std::move(body));

    const QString label = QStringLiteral("POST (Multipart)");
    try {
        const QUrl url = urlFor(write.path.text());
        Headers headers;
        // The usual Content-Type is left out, whatever its letter case, because a multipart body
        // needs one that names its own boundary.
        for (auto &header : _buildHeaders(url)) {
            if (header.first.compare("Content-Type", Qt::CaseInsensitive) != 0)
                headers.append(header);
        }

        // Text fields: every value present, trimmed; a blank one is sent blank, as in the JSON body.
        FormFields fields;
        Json logged = Json::object();
        // A body that is not an object gives no text fields, and the logo then goes alone.
        if (body.is_object()) {
            for (const auto &[key, value] : body.items()) {
                // A null is left out of the form altogether, unlike a blank: {"phone": "", "note":
                // null} sends an empty phone and no note.
                if (value.is_null())
                    continue;
                const QString text = quenmora::wire::textForm(value).trimmed();
                fields.append({quenmora::wire::fromUtf8(key), text});
                // The log copy holds the trimmed text that is sent, so a number shows there as a
                // string.
                logged[key] = toUtf8(text);
            }
        }

        const QString fileName = _logoFileName(*logoPath);
        QFile file(*logoPath);
        // The throw lands in the catch below, so an unreadable logo gives a failure reply and no
        // request is sent.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(toUtf8(QStringLiteral("cannot read %1: %2").arg(*logoPath, file.errorString())));
        const QByteArray content = file.readAll();
        file.close();

        _logRequest(label, url.toString(QUrl::FullyEncoded));
        if (quenmora::api::log::bodiesLogged())
            qDebug().noquote() << QStringLiteral("📤 [RESTAURANT SETTINGS MULTIPART FIELDS] ")
                                      + quenmora::api::log::requestBodyText(logged);
        // Only the name and size of the logo are logged, whether or not bodies are.
        qDebug().noquote() << QStringLiteral("📤 [RESTAURANT SETTINGS LOGO FILE] logo: %1 (%2 bytes)")
                                  .arg(fileName)
                                  .arg(content.size());

        const Answer answer = co_await exchangeMultipart(write.write->method(), url, headers, fields, "logo", fileName,
                                                         _logoMediaType(fileName), content);
        co_return _processResponse(label, url.toString(QUrl::FullyEncoded), answer, ResponseLog::WithBody,
                                   Effect::write);
    } catch (const std::exception &e) {
        co_return failure(QStringLiteral("Upload error: "), e);
    }
}

QCoro::Task<Reply> RestaurantApiService::getWhatsAppStatusApi()
{
    co_return co_await get("/api/v1/whatsapp/status");
}

QCoro::Task<Reply> RestaurantApiService::restartWhatsAppApi()
{
    const Write::Target target = restartWhatsAppWrite.at();
    co_return co_await send(target); // no body at all
}

QCoro::Task<Reply> RestaurantApiService::logoutWhatsAppApi()
{
    const Write::Target target = logoutWhatsAppWrite.at();
    co_return co_await send(target); // no body at all
}

QCoro::Task<Reply> RestaurantApiService::sendWhatsAppMessageApi(QString message, QString phone)
{
    // Both texts go out as given, with no trimming and no check for blanks here.
    Json body = Json::object();
    body["phone"] = toUtf8(phone);
    body["message"] = toUtf8(message);
    const Write::Target target = sendWhatsAppMessageWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::sendWhatsAppBillApi(qint64 orderId)
{
    Json body = Json::object();
    // The id goes as a JSON number, and it is all the request says about the bill.
    body["order_id"] = orderId;
    const Write::Target target = sendWhatsAppBillWrite.at();
    co_return co_await send(target, std::move(body));
}
