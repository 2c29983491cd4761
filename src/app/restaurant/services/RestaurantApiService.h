#pragma once
// The one backend client of a run: transport and response envelope (RestaurantApiService.cpp),
// session and account calls (RestaurantApiSession.cpp), branch calls (RestaurantApiBranches.cpp)
// and the endpoint catalogue (RestaurantApi*Endpoints.cpp).
#include "restaurant/core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QCoro/QCoroTask>

#include <concepts>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace quenmora::api {

using Json = wire::Json;

// Texts by name, in the order they are sent (query parameters, multipart text fields).
using QueryParams = QList<std::pair<QString, QString>>;
using FormFields = QueryParams;

// A request path. Built from a fixed text, or by apiPath() from a pattern and ids; a path whose
// id cannot stand as one path segment is refused, and the transport sends nothing for it.
class ApiPath {
public:
    ApiPath(const char *path) : m_text(QString::fromUtf8(path)) {}
    ApiPath(const QString &path) : m_text(path) {}
    static ApiPath refused(const QString &reason);

    bool isRefused() const { return m_refused; }
    const QString &text() const { return m_text; }
    // Why it was refused (the failure message).
    const QString &refusal() const { return m_refusal; }

private:
    ApiPath() = default;
    QString m_text;
    QString m_refusal;
    bool m_refused = false;
};

// An id written into a path: integers in decimal, texts percent-encoded as one segment.
class PathId {
public:
    template <std::integral I>
    PathId(I id) : m_text(QString::number(static_cast<qint64>(id))), m_isText(false) {}
    PathId(const QString &id) : m_text(id), m_isText(true) {}
    PathId(const char *id) : m_text(QString::fromUtf8(id)), m_isText(true) {}

    const QString &text() const { return m_text; }
    bool isText() const { return m_isText; }

private:
    QString m_text;
    bool m_isText;
};

// The text id as one percent-encoded path segment; none for "", "." and "..".
std::optional<QString> pathSegment(const QString &id);

// "/api/v1/orders/%1/items/%2" with %1, %2, ... replaced by the ids in order.
ApiPath apiPath(QStringView pattern, std::initializer_list<PathId> ids);

// A file part that could not be read: not turned into a response map, the caller handles it.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The log texts of the transport (exposed for tests).
namespace log {
// A body map as "{key: value, ...}": the entry "password" left out and the value of every
// other key naming a password, token or secret hidden, at any depth.
QString requestBodyText(const Json &body);
// A response body for the log: credential values (tokens, secrets, passwords, "qr") of a JSON
// body masked, then cut to 500 characters with the truncation note.
QString responseBodyText(const QString &body);
}  // namespace log

}  // namespace quenmora::api

class RestaurantApiService : public QObject {
    Q_OBJECT

public:
    using Json = quenmora::wire::Json;
    using ApiPath = quenmora::api::ApiPath;
    using QueryParams = quenmora::api::QueryParams;
    using FormFields = quenmora::api::FormFields;

    // The client of the configured origin.
    explicit RestaurantApiService(QObject *parent = nullptr);
    // A client of another origin (tests): scheme, host and port, no path.
    explicit RestaurantApiService(const QString &origin, QObject *parent = nullptr);
    ~RestaurantApiService() override;

    // The instance registered in the dependency container; throws when none is registered.
    static RestaurantApiService &to();

    QString origin() const { return m_origin; }

    // ---- Session state (RestaurantApiSession.cpp) -------------------------------------------

    const std::optional<QString> &token() const { return m_token; }
    // Replaces the bearer token of the next requests (the session calls; tests).
    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    // True when a token is held and not empty.
    bool isAuthenticated() const;

    // ---- Transport ---------------------------------------------------------------------------
    // Every call completes with a response map: the server's JSON object unchanged; {"status",
    // "data"} for other JSON; {"status", "message": "HTTP <code>: <reason>", "body"} for a body
    // that is not JSON; {"status": false, "message": "Connection error: ..."} when the request
    // failed before an answer was read.

    QCoro::Task<Json> get(ApiPath path, QueryParams queryParams = {});
    // Sends the body as JSON when one is given, else an empty body.
    QCoro::Task<Json> post(ApiPath path, std::optional<Json> body = std::nullopt);
    QCoro::Task<Json> put(ApiPath path, Json body);
    QCoro::Task<Json> deleteRequest(ApiPath path);
    // Multipart form POST: the text fields in order, then at most one file part under fileField,
    // from fileBytes or else read from filePath (a read failure throws FileReadError). Failures
    // come back as "Upload error: ...".
    QCoro::Task<Json> postMultipart(ApiPath path, FormFields fields, std::optional<QByteArray> fileBytes = std::nullopt,
                                    std::optional<QString> fileField = std::nullopt,
                                    std::optional<QString> fileName = std::nullopt,
                                    std::optional<QString> filePath = std::nullopt);

    // The failure form: {"status": false, "message": message}.
    static Json failure(const QString &message);
    // The file name and media type a multipart file part is sent with.
    static std::pair<QString, QByteArray> multipartFileNameAndType(const std::optional<QString> &fileName,
                                                                   const std::optional<QString> &filePath);

    // ---- Endpoint catalogue (declarations only; defined in RestaurantApi*Endpoints.cpp) ------
    // Each endpoint names a method, an apiPath(), a query and a body and calls the transport.

    // ---- End of the endpoint catalogue -------------------------------------------------------

private:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // An answer as read off the wire.
    struct Answer {
        int status = 0;
        QByteArray reason;
        QByteArray contentType;
        Headers headers;  // every header line in order (repeated Set-Cookie lines included)
        QByteArray body;
    };
    enum class ResponseLog { WithBody, WithoutBody };

    // The URL of a path: a path beginning "http" unchanged, else the origin followed by it.
    QUrl urlFor(const QString &path) const;
    // Accept, Content-Type and, for the configured origin only, Authorization.
    Headers _buildHeaders(const QUrl &url) const;
    bool sameOriginAsConfigured(const QUrl &url) const;

    // Sends one request and reads the whole answer; throws std::runtime_error for every failure
    // before an answer is read. A plain http URL that is not loopback is refused.
    QCoro::Task<Answer> exchange(QNetworkAccessManager *network, QByteArray method, QUrl url, Headers headers,
                                 std::optional<QByteArray> body);
    static Answer readAnswer(QNetworkReply *reply);
    QCoro::Task<Answer> exchangeMultipart(QUrl url, Headers headers, FormFields fields, QByteArray fileField,
                                          QString fileName, QByteArray mediaType, std::optional<QByteArray> content);
    // The envelope of an answer (throws when the body cannot be decoded in its charset).
    Json _processResponse(const QString &label, const QString &logUrl, const Answer &answer,
                          ResponseLog log = ResponseLog::WithBody);
    void _logRequest(const QString &label, const QString &url, const Json *body = nullptr) const;
    void _logResponse(const QString &label, const QString &url, int statusCode, const QString &body,
                      ResponseLog log = ResponseLog::WithBody) const;

    // Request, envelope and failure form of a JSON call; failurePrefix begins the failure message.
    QCoro::Task<Json> jsonCall(QByteArray method, QString label, QUrl url, QString logUrl, Headers headers,
                               std::optional<Json> body, bool logRequest, QString failurePrefix,
                               ResponseLog log = ResponseLog::WithBody);

    QString m_origin;
    QNetworkAccessManager *m_network;
    std::optional<QString> m_token;
};
