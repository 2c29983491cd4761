#pragma once
// The stand-in backend for a Qt Quick test, as the QML singleton `StandIn` (module QuenmoraTest,
// registered for every Qt Quick test folder by QuickTestMain.cpp). Nothing starts until a test
// calls start(): the stand-in then runs for the rest of the test run (one demo restaurant shared
// by the folder's tests, each test working on records of its own), recording every request, and
// the app's backend client in the dependency container talks to it.
//
//   compare(StandIn.start(), "")
//   compare(StandIn.signIn("cashier"), "")        // admin, cashier, waiter or chef
//   ... open the screen through the shell, tap and type ...
//   tryCompare(StandIn, "..."), tryVerify(() => StandIn.requestCount("POST", "/api/v1/pos/orders") === before + 1)
//   const sent = StandIn.lastBody("POST", "/api/v1/pos/orders")
//   const stored = StandIn.read("/api/v1/orders/" + id)   // the stand-in's record, read as its admin
//   const row = StandIn.rows("SELECT * FROM customers WHERE id = ?", [id])[0]   // as stored
//
// A request is recorded just after its answer is sent: wait for a count before reading a body.
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <memory>

class QNetworkAccessManager;
class QTemporaryDir;

namespace quenmora::test {

class BackendProcess;

class StandInRig : public QObject {
    Q_OBJECT
    // How many times slower than a plain build this build runs (QUENMORA_TEST_SLOWDOWN, set for the
    // sanitized build; at least 1): the end-to-end helpers multiply their wait limits by it.
    Q_PROPERTY(int slowdown READ slowdown CONSTANT)
public:
    // The run's rig: each test file has an engine of its own, the stand-in outlives them all
    // (stopped when the application ends).
    static StandInRig *instance();
    ~StandInRig() override;

    // "" when the stand-in runs and the app's backend client speaks to it; started on the first
    // call. The test folder puts the platform doubles in place.
    Q_INVOKABLE QString start();
    // Signs the app in (its controller's own sign-in, permissions loaded) as the demo
    // restaurant's "admin", "cashier", "waiter" or "chef", signing out whoever was signed in.
    Q_INVOKABLE QString signIn(const QString &role);
    Q_INVOKABLE QString signOut();
    // What a user types to sign in with a role.
    Q_INVOKABLE QString email(const QString &role) const;
    Q_INVOKABLE QString password(const QString &role) const;

    // The requests answered so far to the path (a path ending in "*" matches every path it
    // starts), with the method unless it is empty.
    Q_INVOKABLE int requestCount(const QString &method, const QString &path) const;
    // Every request answered so far from the `from`th on, as "METHOD path" lines in their order.
    Q_INVOKABLE QStringList requestLines(int from = 0) const;
    // The body of the last of them (null when there is none), and their query pairs.
    Q_INVOKABLE QVariant lastBody(const QString &method, const QString &path) const;
    Q_INVOKABLE QVariantList lastQuery(const QString &method, const QString &path) const;

    // The stand-in's answer to a request sent as the demo admin (a session of the rig's own, not
    // the app's), as JSON; null when no answer came.
    Q_INVOKABLE QVariant read(const QString &path);
    Q_INVOKABLE QVariant send(const QString &method, const QString &path, const QJSValue &body);
    // The rows the query gives in the stand-in's database file, read as stored (every column,
    // whether or not an answer shows it), each a map of column to value (null for NULL); the
    // values bind to the query's "?" in order. An empty list, and a warning, when it fails.
    Q_INVOKABLE QVariantList rows(const QString &sql, const QVariantList &args = {}) const;

    // The lines in the app's cart.
    Q_INVOKABLE int cartCount() const;

    // The banners requested since the last clearBanners(), as "success: text" lines (the Rig's).
    Q_INVOKABLE QStringList banners() const;
    Q_INVOKABLE QString lastBanner() const;
    Q_INVOKABLE void clearBanners();

    // Whether the app's backend client (the stand-in's, or a scripted server's in a folder that
    // uses one) has no request open, after running the event loop until it has none or the time
    // is up: the wait before a check that nothing was sent.
    Q_INVOKABLE bool requestsEnded(int timeoutMs = 10000) const;

    // Stops the stand-in (the server going down); start() starts a new one, with a new restaurant.
    Q_INVOKABLE void stop();

    // http://127.0.0.1:<port> while it runs.
    Q_INVOKABLE QString origin() const;

    int slowdown() const;

private:
    StandInRig();
    QVariant call(const QByteArray &method, const QString &path, const QVariant &body, const QByteArray &token);

    std::unique_ptr<BackendProcess> backend_;
    QNetworkAccessManager *network_ = nullptr;
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray adminToken_;
};

}  // namespace quenmora::test
