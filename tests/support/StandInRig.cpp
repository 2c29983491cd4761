#include "StandInRig.h"

#include "AwaitTask.h"
#include "BackendProcess.h"
#include "QuenmoraConfig.h"
#include "RequestsEnded.h"
#include "QuickRig.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtTest/QTest>

#include <sqlite3.h>

#include <algorithm>

namespace quenmora::test {
namespace {

bool demoAdmin(const QString &role)
{
    return role == QLatin1String("admin");
}

// The recorded requests to the path (a trailing "*" matches its start) with the method.
QList<QJsonObject> recorded(const QString &file, const QString &method, const QString &path)
{
    QList<QJsonObject> out;
    QFile f(file);
    // A log that can't be opened, for instance one not yet written, counts as no requests.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // "/api/v1/orders*" is cut to "/api/v1/orders" and matches "/api/v1/orders/7" as well as the
    // bare path. "*" alone leaves an empty stem, which matches any path; requestLines() relies on
    // that.
    const bool prefix = path.endsWith(QLatin1Char('*'));
    const QString stem = prefix ? path.chopped(1) : path;
    // The newline ending the last entry leaves an empty piece after the split, which is skipped.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        const QString p = entry.value(QLatin1String("path")).toString();
        if ((method.isEmpty() || entry.value(QLatin1String("method")).toString() == method)
            && (prefix ? p.startsWith(stem) : p == stem))
            out.append(entry);
    }
    return out;
}

}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members hold.
StandInRig::StandInRig() = default;

StandInRig *StandInRig::instance()
{
    static StandInRig *rig = [] {
        auto *made = new StandInRig;
        // Runs from the application's destructor. The static pointer keeps its value after the
        // delete, so instance() must not be used from then on.
        qAddPostRoutine([] { delete StandInRig::instance(); });
        return made;
    }();
    return rig;
}

StandInRig::~StandInRig()
{
    // Members are destroyed in reverse order, dir_ before backend_, so the process is stopped
    // first and no longer uses the files when the directory is removed.
    stop();
}

QString StandInRig::start()
{
    // A repeated call keeps the running process and its data. After stop() it goes on to a new
    // directory, so the request log and database start empty again.
    if (backend_ && backend_->running())
        return QString();
    dir_ = std::make_unique<QTemporaryDir>();
    // A database file of the run's own, so that rows() reads what the stand-in stores.
    backend_ = std::make_unique<BackendProcess>(
        QStringList{QStringLiteral("--record"), dir_->filePath(QStringLiteral("requests.jsonl")),
                    QStringLiteral("--db"), dir_->filePath(QStringLiteral("stand-in.sqlite")),
                    QStringLiteral("--test-hooks")});
    if (!backend_->running())
        return QStringLiteral("the stand-in backend did not start: ") + QString::fromUtf8(backend_->output());
    // The old token belongs to the previous process; clearing it makes send() sign in again.
    adminToken_.clear();
    // A client registered before the app starts is the one its start-up takes; afterwards the
    // controller finds the new one at its next request.
    auto *api = new RestaurantApiService(backend_->origin(), nullptr);
    // Awaited before the client is registered, so the app doesn't pick up one that is still
    // initialising.
    await(api->init());
    DependencyContainer::put(api, true);
    return QString();
}

QString StandInRig::email(const QString &role) const
{
    if (demoAdmin(role))
        return QString::fromLatin1(config::demoEmail);
    return role + QStringLiteral("@quenmora.test");
}

QString StandInRig::password(const QString &role) const
{
    return QString::fromLatin1(demoAdmin(role) ? config::demoPassword : kBackendStaffPassword);
}

QString StandInRig::signIn(const QString &role)
{
    if (!backend_ || !backend_->running())
        return QStringLiteral("the stand-in is not started");
    const QStringList roles{QStringLiteral("admin"), QStringLiteral("cashier"), QStringLiteral("waiter"),
                            QStringLiteral("chef")};
    // email() builds an address for any text, so a mistyped role is caught here with a clear
    // message instead of as a refused sign-in.
    if (!roles.contains(role))
        return QStringLiteral("no demo account has the role \"%1\"").arg(role);
    if (const QString out = signOut(); !out.isEmpty())
        return out;
    RestaurantController *c = RestaurantController::create(nullptr, nullptr);
    const RestaurantLoginResponse r = await(c->session().login(email(role), password(role), false));
    if (!r.success)
        return QStringLiteral("the sign-in as %1 failed: %2").arg(role, r.message.value_or(QString()));
    // The login can return while permissions are still loading. Without this wait a test could
    // open a screen before the role's rights are known.
    if (!QTest::qWaitFor([c] { return !c->admin().isUserPermissionsLoading(); }))
        return QStringLiteral("the permissions of %1 did not load").arg(role);
    return QString();
}

QString StandInRig::signOut()
{
    RestaurantController *c = RestaurantController::create(nullptr, nullptr);
    if (c->session().isLoggedIn())
        await(c->session().logout());
    // Success is judged by the session state afterwards, so being signed out already also counts.
    return c->session().isLoggedIn() ? QStringLiteral("the sign-out failed") : QString();
}

int StandInRig::cartCount() const { return RestaurantController::create(nullptr, nullptr)->cart().cartCount(); }

int StandInRig::requestCount(const QString &method, const QString &path) const
{
    // The rig's own send() requests reach the same log, so they are counted along with the app's.
    return dir_ ? int(recorded(dir_->filePath(QStringLiteral("requests.jsonl")), method, path).size()) : 0;
}

QStringList StandInRig::requestLines(int from) const
{
    QStringList out;
    if (!dir_)
        return out;
    const auto all = recorded(dir_->filePath(QStringLiteral("requests.jsonl")), QString(), QStringLiteral("*"));
    // Counting starts at 0: with 3 requests logged before a step, from = 3 gives just the ones
    // after it. A negative value starts at the beginning, one past the end gives nothing.
    for (qsizetype i = std::max(0, from); i < all.size(); ++i)
        out.append(all.at(i).value(QLatin1String("method")).toString() + QLatin1Char(' ')
                   + all.at(i).value(QLatin1String("path")).toString());
    return out;
}

QVariant StandInRig::lastBody(const QString &method, const QString &path) const
{
    if (!dir_)
        return QVariant();
    const auto all = recorded(dir_->filePath(QStringLiteral("requests.jsonl")), method, path);
    return all.isEmpty() ? QVariant() : all.constLast().value(QLatin1String("body")).toVariant();
}

QVariantList StandInRig::lastQuery(const QString &method, const QString &path) const
{
    if (!dir_)
        return {};
    const auto all = recorded(dir_->filePath(QStringLiteral("requests.jsonl")), method, path);
    return all.isEmpty() ? QVariantList() : all.constLast().value(QLatin1String("query")).toArray().toVariantList();
}

QVariant StandInRig::read(const QString &path)
{
    // A default QJSValue is undefined, which send() turns into a request without a body.
    return send(QStringLiteral("GET"), path, QJSValue());
}

QVariant StandInRig::send(const QString &method, const QString &path, const QJSValue &body)
{
    if (!backend_ || !backend_->running())
        return QVariant();
    // Signs in on first use and keeps the token for later calls. A failed sign-in leaves it empty,
    // so the next call tries again.
    if (adminToken_.isEmpty()) {
        const QVariantMap signIn{{QStringLiteral("email"), email(QStringLiteral("admin"))},
                                 {QStringLiteral("password"), password(QStringLiteral("admin"))},
                                 {QStringLiteral("device_name"), QStringLiteral("Test rig")}};
        adminToken_ = call("POST", QStringLiteral("/api/v1/auth/login"), signIn, {})
                          .toMap()
                          .value(QStringLiteral("token"))
                          .toString()
                          .toUtf8();
        if (adminToken_.isEmpty())
            return QVariant();
    }
    // A JS object's values come as they are written (toVariant() keeps nested arrays as lists).
    return call(method.toLatin1(), path, body.isUndefined() ? QVariant() : body.toVariant(), adminToken_);
}

QVariantList StandInRig::rows(const QString &sql, const QVariantList &args) const
{
    QVariantList out;
    if (!dir_)
        return out;
    sqlite3 *db = nullptr;
    const QByteArray file = dir_->filePath(QStringLiteral("stand-in.sqlite")).toUtf8();
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_busy_timeout(db, 5000) != SQLITE_OK
        || sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        qWarning("StandIn.rows: %s", db ? sqlite3_errmsg(db) : "no database");
        // SQLite can return a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        return out;
    }
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &v = args.at(i);
        // SQLite numbers parameters from 1, the list from 0. A whole number held as a double binds
        // as an integer (7.0 as 7), while 7.5 stays a double. SQLITE_TRANSIENT makes SQLite copy
        // the text, whose temporary buffer is gone after the call.
        if (v.isNull())
            sqlite3_bind_null(statement, i + 1);
        else if (v.typeId() == QMetaType::Double && v.toDouble() != double(v.toLongLong()))
            sqlite3_bind_double(statement, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text(statement, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(statement, i + 1, v.toLongLong());
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantMap row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // The name is the map key, so two columns both called "id" leave just the later value;
            // an alias in the query keeps them apart.
            const QString name = QString::fromUtf8(sqlite3_column_name(statement, c));
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row.insert(name, qint64(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                row.insert(name, sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                // Reaches QML as null; an invalid QVariant would arrive as undefined.
                row.insert(name, QVariant::fromValue(nullptr));
                break;
            default:
                row.insert(name, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
            }
        }
        out.append(row);
    }
    if (step != SQLITE_DONE)
        qWarning("StandIn.rows: %s", sqlite3_errmsg(db));
    // The statement goes first, because sqlite3_close() refuses to close a connection that still
    // has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

QVariant StandInRig::call(const QByteArray &method, const QString &path, const QVariant &body, const QByteArray &token)
{
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    // Uses backend_ unchecked, so callers make sure it is running, as send() does.
    QNetworkRequest request(QUrl(backend_->origin() + path));
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    const QByteArray text = body.isValid() ? QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact) : QByteArray();
    QNetworkReply *reply = network_->sendCustomRequest(request, method, text);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 20 seconds without an answer. With the loop as its context, the timer
    // can't fire into a loop that is gone.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // The HTTP status isn't looked at, so a refusal's JSON body is returned like any other. A
    // timeout or an answer that isn't JSON gives an invalid QVariant.
    const QByteArray answer = reply->isFinished() ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return QJsonDocument::fromJson(answer).toVariant();
}

QStringList StandInRig::banners() const
{
    return QuickRig::instance()->banners();
}

QString StandInRig::lastBanner() const
{
    return QuickRig::instance()->lastBanner();
}

void StandInRig::clearBanners()
{
    // The list belongs to QuickRig, so clearing it here clears it for tests that read it there
    // too.
    QuickRig::instance()->clearBanners();
}

bool StandInRig::requestsEnded(int timeoutMs) const
{
    // The full name is needed: inside the class, the plain one would find this method.
    return quenmora::test::requestsEnded(nullptr, timeoutMs);
}

void StandInRig::stop()
{
    // backend_ and dir_ are kept, so the log and database can still be read after the stop.
    if (backend_)
        backend_->stop();
}

QString StandInRig::origin() const
{
    return backend_ ? backend_->origin() : QString();
}

int StandInRig::slowdown() const
{
    // An unset or non-numeric variable reads as 0 and is raised to 1; "4" gives 4.
    return std::max(1, qEnvironmentVariableIntValue("QUENMORA_TEST_SLOWDOWN"));
}

}  // namespace quenmora::test
