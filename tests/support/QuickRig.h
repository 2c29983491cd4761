#pragma once
// What the Qt Quick test folders share, as the QML singleton `Rig` (module QuenmoraTest,
// registered for every folder by QuickTestMain.cpp): a scripted server the app's backend client
// talks to, the banners, the signed-in user's roles and the shell's selection, the platform
// doubles' next answers, files of the test's own. A folder keeps only the fillers of its own
// records in a hooks object.
//
//   Rig.script("GET", "/api/v1/expenses", 200, '{"success": true, "data": []}')
//   ... tap and type ...
//   tryCompare(Rig, "lastBanner", "success: Expense added")
//   compare(Rig.requestCount("POST", "/api/v1/expenses"), 1)
//   compare(Rig.lastBody("POST", "/api/v1/expenses"), '{"title":"Gas"}')
//
// The banners are recorded from the start of the run (StandIn reads them from here too).
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

class QQuickItem;
class QTemporaryDir;
class RestaurantController;

namespace quenmora::test {

class PlatformDoubles;
class RecordingThermalPrinter;
class ScriptedHttpServer;
class SnackbarRecorder;

class QuickRig : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE(<QtQuick/QQuickItem>)
    // "success: text" lines since the last clearBanners(), and the last of them.
    Q_PROPERTY(QStringList banners READ banners NOTIFY bannersChanged)
    Q_PROPERTY(QString lastBanner READ lastBanner NOTIFY bannersChanged)
    // The last one's text alone.
    Q_PROPERTY(QString lastBannerText READ lastBannerText NOTIFY bannersChanged)
public:
    static QuickRig *instance();
    ~QuickRig() override;

    // The platform doubles, put in place on the first call (a folder's applicationAvailable).
    PlatformDoubles &doubles();
    // The scripted server; the first call registers a backend client holding "test-token" that
    // talks to it. Unscripted requests get a 404 answer.
    ScriptedHttpServer &server();
    // The registered controller (registered now when there is none).
    static RestaurantController &controller();

    // The server: answers method and path with the JSON text from now on (after delayMs).
    Q_INVOKABLE void script(const QString &method, const QString &path, int status, const QString &json, int delayMs = 0);
    // Requests to method and path get no answer: the connection drops.
    Q_INVOKABLE void drop(const QString &method, const QString &path);
    // From now on the backend client talks to the scripted server; its requests so far are forgotten.
    Q_INVOKABLE void useScriptedServer() { clearRequests(); }
    Q_INVOKABLE void clearRequests();
    Q_INVOKABLE int requestCount(const QString &method, const QString &path);
    // "METHOD /path" of every request, in arrival order.
    Q_INVOKABLE QStringList requestLines();
    // The open requests' connections and the server's, as the sockets and the system see them.
    Q_INVOKABLE QString wireState();
    // The last request to method and path: its JSON body as compact text, its query as
    // "key=value" pairs joined by "&", a part of its multipart body in hex ("" or "<none>" when
    // there is none).
    Q_INVOKABLE QString lastBody(const QString &method, const QString &path);
    Q_INVOKABLE QString lastQuery(const QString &method, const QString &path);
    Q_INVOKABLE QString lastPart(const QString &method, const QString &path, const QString &name);
    // The origin (http://127.0.0.1:<port>) of the scripted server.
    Q_INVOKABLE QString origin();

    QStringList banners() const;
    QString lastBanner() const;
    QString lastBannerText() const;
    Q_INVOKABLE void clearBanners();

    // The signed-in user's roles and permissions; the role "Admin" stands for the built-in
    // administrator role.
    Q_INVOKABLE void signIn(const QStringList &roles, const QStringList &permissions);
    Q_INVOKABLE int selectedTabIndex();
    Q_INVOKABLE void setSelectedTabIndex(int index);
    // The shell's screen id, or undefined.
    Q_INVOKABLE QVariant subView();

    // The next answer of the picture picker: a path, "" for a cancel, "!why" for a failure.
    Q_INVOKABLE void nextPicture(const QString &answer);
    // The next answer of the document picker.
    Q_INVOKABLE void nextFile(const QString &path);
    // The save dialog answers with a file of that name in the run's own folder: its path. The
    // names the dialog suggested so far.
    Q_INVOKABLE QString saveTo(const QString &name);
    Q_INVOKABLE QStringList suggestedSaveNames();
    // A path in a folder of the run's own; a file written there with the bytes (in hex).
    Q_INVOKABLE QString tempPath(const QString &name);
    Q_INVOKABLE QString writeFile(const QString &name, const QString &hexBytes);
    Q_INVOKABLE QString fileText(const QString &path) const;
    // A file of that path holding something.
    Q_INVOKABLE bool fileExists(const QString &path) const;
    Q_INVOKABLE QString clipboard() const;

    // A recording thermal printer in place of the platform's: a paired printer of that name and
    // address that the printer picker lists; what was printed on it since the last
    // clearPrinted(), as the paper's text (the printer's commands left out, lines ending in
    // "\n") and as hex.
    Q_INVOKABLE void pairPrinter(const QString &name, const QString &address);
    Q_INVOKABLE QString printedText() const;
    Q_INVOKABLE QString printedHex() const;
    Q_INVOKABLE void clearPrinted();
    // A tap (press and release) at the item's point, as the window system sends it: with its time,
    // afterMs after the last tap sent here, which tells a double tap from two taps. touchAt taps
    // with a finger on a touch screen. The time is the tap's own: nothing waits.
    Q_INVOKABLE void tapAt(QQuickItem *item, qreal x, qreal y, int afterMs);
    Q_INVOKABLE void touchAt(QQuickItem *item, qreal x, qreal y, int afterMs);
    // The platform's double-click time in milliseconds.
    Q_INVOKABLE int doubleClickInterval() const;

Q_SIGNALS:
    void bannersChanged();

private:
    QuickRig();

    std::unique_ptr<SnackbarRecorder> banners_;
    std::unique_ptr<PlatformDoubles> doubles_;
    std::unique_ptr<ScriptedHttpServer> server_;
    std::unique_ptr<QTemporaryDir> dir_;
    RecordingThermalPrinter *printer_ = nullptr;  // put in place by pairPrinter()
};

}  // namespace quenmora::test
