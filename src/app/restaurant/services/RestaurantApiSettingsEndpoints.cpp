// Restaurant settings (with the logo upload) and WhatsApp link endpoints.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/HttpExchange.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>

using quenmora::api::Json;
using quenmora::wire::toUtf8;

namespace {

// The last segment of a path split at "/" and at "\".
QString _logoFileName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Images only: the logo is never a spreadsheet.
QByteArray _logoMediaType(const QString &fileName)
{
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (extension == QLatin1String("png"))
        return "image/png";
    if (extension == QLatin1String("webp"))
        return "image/webp";
    if (extension == QLatin1String("gif"))
        return "image/gif";
    if (extension == QLatin1String("svg"))
        return "image/svg+xml";
    return "image/jpeg";
}

}  // namespace

QCoro::Task<Json> RestaurantApiService::getRestaurantSettings()
{
    co_return co_await get("/api/v1/restaurant-settings");
}

QCoro::Task<Json> RestaurantApiService::updateRestaurantSettings(Json body, std::optional<QString> logoPath)
{
    if (!logoPath || logoPath->isEmpty())
        co_return co_await post("/api/v1/restaurant-settings", std::move(body));

    const QString label = QStringLiteral("POST (Multipart)");
    try {
        const QUrl url = urlFor(QStringLiteral("/api/v1/restaurant-settings"));
        Headers headers;
        for (auto &header : _buildHeaders(url)) {
            if (header.first.compare("Content-Type", Qt::CaseInsensitive) != 0)
                headers.append(header);
        }

        // Text fields: every value present, trimmed; a blank one is sent blank, as in the JSON body.
        FormFields fields;
        Json logged = Json::object();
        if (body.is_object()) {
            for (const auto &[key, value] : body.items()) {
                if (value.is_null())
                    continue;
                const QString text = quenmora::wire::textForm(value).trimmed();
                fields.append({quenmora::wire::fromUtf8(key), text});
                logged[key] = toUtf8(text);
            }
        }

        const QString fileName = _logoFileName(*logoPath);
        QFile file(*logoPath);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(toUtf8(QStringLiteral("cannot read %1: %2").arg(*logoPath, file.errorString())));
        const QByteArray content = file.readAll();
        file.close();

        _logRequest(label, url.toString(QUrl::FullyEncoded));
        if (quenmora::api::log::bodiesLogged())
            qDebug().noquote() << QStringLiteral("📤 [RESTAURANT SETTINGS MULTIPART FIELDS] ")
                                      + quenmora::api::log::requestBodyText(logged);
        qDebug().noquote() << QStringLiteral("📤 [RESTAURANT SETTINGS LOGO FILE] logo: %1 (%2 bytes)")
                                  .arg(fileName)
                                  .arg(content.size());

        const Answer answer = co_await exchangeMultipart(url, headers, fields, "logo", fileName,
                                                         _logoMediaType(fileName), content);
        co_return _processResponse(label, url.toString(QUrl::FullyEncoded), answer);
    } catch (const std::exception &e) {
        co_return failure(QStringLiteral("Upload error: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<Json> RestaurantApiService::getWhatsAppStatusApi()
{
    co_return co_await get("/api/v1/whatsapp/status");
}

QCoro::Task<Json> RestaurantApiService::restartWhatsAppApi()
{
    co_return co_await post("/api/v1/whatsapp/restart"); // no body at all
}

QCoro::Task<Json> RestaurantApiService::logoutWhatsAppApi()
{
    co_return co_await post("/api/v1/whatsapp/logout"); // no body at all
}

QCoro::Task<Json> RestaurantApiService::sendWhatsAppMessageApi(QString message, QString phone)
{
    Json body = Json::object();
    body["phone"] = toUtf8(phone);
    body["message"] = toUtf8(message);
    co_return co_await post("/api/v1/whatsapp/send", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::sendWhatsAppBillApi(qint64 orderId)
{
    Json body = Json::object();
    body["order_id"] = orderId;
    co_return co_await post("/api/v1/whatsapp/send-bill", std::move(body));
}
