/*
 * Gives Qt Quick tests one object through which they prepare the app's surroundings, send taps and
 * read back what happened. The server, the platform doubles, the temporary folder and the
 * recording printer are made on first use and then kept, so state carries over between tests
 * unless it is cleared. Methods about requests go through server(), and the first of them
 * therefore also registers the backend client. Mouse and finger taps share one artificial clock,
 * which lets a test decide how far apart two taps are.
 */
#include "QuickRig.h"

#include "PlatformDoubles.h"
#include "RecordingThermalPrinter.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "platform/PlatformRegistry.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/views/shell/RestaurantShellModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QSocketNotifier>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QStyleHints>
#include <QtGui/QTouchEvent>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <QtNetwork/QAbstractSocket>

namespace quenmora::test {

// The rig is made once and not deleted here, so it lives until the process ends. The QML
// registration in main sets CppOwnership to keep the engine from deleting it.
QuickRig *QuickRig::instance()
{
    static QuickRig *rig = new QuickRig;
    return rig;
}

QuickRig::QuickRig()
{
    // The header's figures are read anew only when a test asks: a read of its own in the middle
    // of a test would change the lists the test looks at.
    RestaurantShellModel::setCountersRefreshMs(24 * 60 * 60 * 1000);
    // The recorder is the listener; the rig only tells QML that its lines changed.
    banners_ = std::make_unique<SnackbarRecorder>();
    // banners_ has to exist before this, since the listener uses it. The request is appended
    // before the signal, so bindings that read again see the new line.
    RestaurantSnackbar::setListener([this](const RestaurantSnackbar::Request &r) {
        banners_->requests.append(r);
        Q_EMIT bannersChanged();
    });
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
QuickRig::~QuickRig() = default;

PlatformDoubles &QuickRig::doubles()
{
    if (!doubles_)
        doubles_ = std::make_unique<PlatformDoubles>();
    return *doubles_;
}

ScriptedHttpServer &QuickRig::server()
{
    if (!server_) {
        // The server comes first: the client below is built with its origin.
        server_ = std::make_unique<ScriptedHttpServer>();
        auto *api = DependencyContainer::put(new RestaurantApiService(server_->origin(), nullptr), true);
        api->setToken(QStringLiteral("test-token"));
    }
    return *server_;
}

RestaurantController &QuickRig::controller()
{
    return *RestaurantController::create(nullptr, nullptr);
}

void QuickRig::script(const QString &method, const QString &path, int status, const QString &json, int delayMs)
{
    // The JSON text is parsed now, when the test scripts it, not when the request arrives.
    auto &route = server().on(method.toLatin1(), path).reply(status, wire::Json::parse(json.toStdString()));
    if (delayMs > 0)
        route.delay(delayMs);
}

void QuickRig::drop(const QString &method, const QString &path)
{
    server().on(method.toLatin1(), path).dropConnection();
}

void QuickRig::clearRequests()
{
    // Going through server() creates it and registers the client when there is none yet.
    // useScriptedServer() relies on this, as it does nothing but call this method.
    server().clearRequests();
}

int QuickRig::requestCount(const QString &method, const QString &path)
{
    return server().count(method.toLatin1(), path);
}

QStringList QuickRig::requestLines()
{
    QStringList out;
    for (const auto &r : server().requests())
        out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
    return out;
}

QString QuickRig::wireState()
{
    QStringList out;
    // Without a registered client this part is left out. The server() call at the end may register
    // one, but too late for this listing.
    if (const auto *api = DependencyContainer::find<RestaurantApiService>()) {
        for (const auto *exchange : api->findChildren<api::http::Exchange *>(Qt::FindDirectChildrenOnly)) {
            const auto *socket = exchange->findChild<QAbstractSocket *>();
            if (!socket) {
                out.append(QStringLiteral("client without a socket"));
                continue;
            }
            QStringList notifiers;
            // Gives the notifier's type, whether it is enabled, and its descriptor: "0+ fd 12" is
            // an enabled read notifier on descriptor 12, "1- fd 12" a disabled write notifier.
            for (const auto *n : socket->findChildren<QSocketNotifier *>())
                notifiers.append(QStringLiteral("%1%2 fd %3").arg(int(n->type())).arg(n->isEnabled() ? "+" : "-").arg(qint64(n->socket())));
            out.append(QStringLiteral("client :%1 state %2 to write %3 available %4 error %5 notifiers %6 thread %7 loop %8")
                           .arg(socket->localPort())
                           .arg(int(socket->state()))
                           .arg(socket->bytesToWrite())
                           .arg(socket->bytesAvailable())
                           .arg(int(socket->error()))
                           .arg(notifiers.join(QLatin1Char(',')))
                           .arg(socket->thread() == QThread::currentThread() ? "this" : "other")
                           .arg(QThread::currentThread()->loopLevel()));
        }
    }
    out.append(server().wireState());
    return out.join(QStringLiteral("; "));
}

QString QuickRig::lastBody(const QString &method, const QString &path)
{
    // The newest matching request counts. Its body is parsed and written out again, so the spacing
    // it was sent with does not show in a comparison.
    const auto found = server().requestsTo(method.toLatin1(), path);
    return found.isEmpty() ? QString() : QString::fromStdString(found.constLast().json().dump());
}

QString QuickRig::lastQuery(const QString &method, const QString &path)
{
    const auto found = server().requestsTo(method.toLatin1(), path);
    if (found.isEmpty())
        return {};
    QStringList pairs;
    // Pairs keep the order queryItems() gives them, and no escaping is added: a=1 and b=2 become
    // "a=1&b=2".
    for (const auto &[k, v] : found.constLast().queryItems())
        pairs.append(k + QLatin1Char('=') + v);
    return pairs.join(QLatin1Char('&'));
}

QString QuickRig::lastPart(const QString &method, const QString &path, const QString &name)
{
    const auto found = server().requestsTo(method.toLatin1(), path);
    const auto part = found.isEmpty() ? std::nullopt : found.constLast().part(name.toLatin1());
    return part ? QString::fromLatin1(part->data.toHex()) : QStringLiteral("<none>");
}

QString QuickRig::origin()
{
    return server().origin();
}

QStringList QuickRig::banners() const
{
    return banners_->lines();
}

QString QuickRig::lastBanner() const
{
    return banners_->last();
}

QString QuickRig::lastBannerText() const
{
    return banners_->requests.isEmpty() ? QString() : banners_->requests.constLast().message;
}

void QuickRig::clearBanners()
{
    banners_->clear();
    // The app's own banner queue is reset along with the recorder, and the signal makes bindings
    // on the banner properties read again.
    RestaurantSnackbarQueue::instance()->reset();
    Q_EMIT bannersChanged();
}

void QuickRig::signIn(const QStringList &roles, const QStringList &permissions)
{
    controller().admin().setUserRoles(roles);
    controller().admin().setUserPermissions(permissions);
    // In the rig the role "Admin" is the built-in administrator role.
    controller().admin().setUserIsAdministrator(roles.contains(QStringLiteral("Admin")));
}

int QuickRig::selectedTabIndex() { return controller().session().selectedTabIndex(); }

void QuickRig::setSelectedTabIndex(int index) { controller().session().setSelectedTabIndex(index); }

QVariant QuickRig::subView() { return controller().session().activeSubViewIdVariant(); }

void QuickRig::nextPicture(const QString &answer)
{
    using platform::PickResult;
    // "" cancels, "!no access" fails with "no access", and "/tmp/a.png" is picked as that path.
    // The double's takePicture() gives the same answer.
    doubles().fileSelection->next = answer.isEmpty()                        ? PickResult::cancelled()
                                    : answer.startsWith(QLatin1Char('!')) ? PickResult::failed(answer.mid(1))
                                                                            : PickResult::picked(answer);
}

void QuickRig::nextFile(const QString &path)
{
    doubles().filePicking->next = platform::PickResult::picked(path);
}

QString QuickRig::saveTo(const QString &name)
{
    const QString path = tempPath(name);
    // Only the answer is set; no file is created here. Open dialogs read next instead, so
    // nextFile() and saveTo() do not disturb each other.
    doubles().filePicking->nextSave = platform::PickResult::picked(path);
    return path;
}

QStringList QuickRig::suggestedSaveNames()
{
    return doubles().filePicking->suggestedNames;
}

QString QuickRig::tempPath(const QString &name)
{
    // One folder serves the whole run: the same name gives the same path again, and tests that
    // reuse a name share the file.
    if (!dir_)
        dir_ = std::make_unique<QTemporaryDir>();
    return dir_->filePath(name);
}

QString QuickRig::writeFile(const QString &name, const QString &hexBytes)
{
    const QString path = tempPath(name);
    QFile file(path);
    // WriteOnly empties an existing file first. If opening fails, the path is still returned.
    // fromHex skips characters that are not hex digits, so "89 50" and "8950" write the same two
    // bytes.
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromHex(hexBytes.toLatin1()));
    return path;
}

QString QuickRig::fileText(const QString &path) const
{
    QFile file(path);
    // A file that cannot be opened reads as empty text; fileExists() tells it from one with
    // content.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool QuickRig::fileExists(const QString &path) const
{
    // The size is 0 for a missing file as well, so an empty file counts as not there.
    return QFileInfo(path).size() > 0;
}

namespace {

// The time of the taps sent by the rig, far from any the test framework gives its own events.
quint64 &tapClock()
{
    // Milliseconds, handed out by reference so that tapAt() and touchAt() advance the same clock.
    static quint64 clock = 1'000'000'000;
    return clock;
}

}  // namespace

// With the clock at 1,000,000,000, a tap with afterMs 100 is pressed at 1,000,000,100 and released
// one millisecond later. The clock stays at the press, so afterMs counts from press to press. An
// item without a window is ignored and leaves the clock alone.
void QuickRig::tapAt(QQuickItem *item, qreal x, qreal y, int afterMs)
{
    if (!item || !item->window())
        return;
    // A negative value counts as 0; cast to quint64 unclamped, it would wrap to a huge number.
    tapClock() += quint64(std::max(afterMs, 0));
    QQuickWindow *window = item->window();
    const QPointF at = item->mapToScene(QPointF(x, y));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.setTimestamp(tapClock());
    QCoreApplication::sendEvent(window, &press);
    // The buttons argument is the state after the event, hence NoButton here although LeftButton
    // caused it.
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(tapClock() + 1);
    // sendEvent delivers directly, so the handlers have run when this returns and the event can
    // live on the stack.
    QCoreApplication::sendEvent(window, &release);
}

void QuickRig::touchAt(QQuickItem *item, qreal x, qreal y, int afterMs)
{
    if (!item || !item->window())
        return;
    // Created on the first touch and reused, so that successive taps come from the same device.
    static QPointingDevice *screen = QTest::createTouchDevice();
    tapClock() += quint64(std::max(afterMs, 0));
    QQuickWindow *window = item->window();
    const QPointF global = window->mapToGlobal(item->mapToScene(QPointF(x, y)));
    const auto send = [&](QEventPoint::State state, quint64 time) {
        QWindowSystemInterface::TouchPoint point;
        // Press and release carry the same id, which makes them one finger's touch.
        point.id = 1;
        point.state = state;
        // A 2 by 2 square centred on the point, in global coordinates: a touch at (100, 50) covers
        // (99, 49) to (101, 51).
        point.area = QRectF(global - QPointF(1, 1), QSizeF(2, 2));
        point.pressure = state == QEventPoint::State::Released ? 0 : 1;
        // Synchronous delivery hands the event over before the call returns, so the press is
        // handled before the release is sent.
        QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(window, ulong(time), screen,
                                                                                              {point});
    };
    send(QEventPoint::State::Pressed, tapClock());
    send(QEventPoint::State::Released, tapClock() + 1);
}

// Lets a test choose an afterMs below or above the limit for a double tap.
int QuickRig::doubleClickInterval() const { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

QString QuickRig::clipboard() const
{
    return RestaurantClipboard::text();
}

}  // namespace quenmora::test

namespace quenmora::test {

void QuickRig::pairPrinter(const QString &name, const QString &address)
{
    if (!printer_) {
        // Made and registered once, with the rig as its parent; later calls only change the list
        // below.
        printer_ = new RecordingThermalPrinter(this);
        platform::PlatformRegistry::instance().registerService(QString::fromLatin1(platform::names::thermalPrinting),
                                                               printer_);
        thermalPrinterProvider()->setPause(printer_->recordedPause());
    }
    // The list is replaced, not extended, so just the printer named last is offered.
    printer_->printers = {{name, address}};
}

// Walks the bytes with i at the start of a command or a character, skipping each command by its
// length. ESC a 1 followed by "Hi" and a line feed gives "Hi\n". Without a printer the result is
// empty.
QString QuickRig::printedText() const
{
    const QByteArray bytes = printer_ ? printer_->allBytes() : QByteArray();
    QByteArray text;
    // The commands the ticket layouts write: ESC @, ESC a/E/d n, ESC $ nL nH (a cell's place on
    // the line: read as a blank between cells), FS ., GS ! n, GS V m, GS ( k pL pH and its data.
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes.at(i);
        // The bounds check keeps the next read inside the data; an ESC as the very last byte falls
        // through to the last branch and is dropped there.
        if (c == 0x1B && i + 1 < bytes.size()) {
            const char command = bytes.at(i + 1);
            // No blank is added at the start of a line or of the text: "Dal", ESC $ nL nH, "180"
            // reads "Dal 180".
            if (command == '$' && !text.isEmpty() && !text.endsWith('\n'))
                text.append(' ');
            i += command == '@' ? 2 : command == '$' ? 4 : 3;
        } else if (c == 0x1C) {
            i += 2;
        } else if (c == 0x1D && i + 1 < bytes.size()) {
            const char command = bytes.at(i + 1);
            // After the five leading bytes, pL and pH give the data's length, low byte first: 3
            // and 0 skip 5 + 3 = 8 bytes, 4 and 1 mean 260 bytes of data. The uchar casts keep
            // bytes from 0x80 up from turning negative where char is signed.
            if (command == '(' && i + 4 < bytes.size())
                i += 5 + (uchar(bytes.at(i + 3)) | (uchar(bytes.at(i + 4)) << 8));
            else
                i += 3;
        } else {
            // Line feeds are kept and other control bytes dropped. The cast lets bytes from 0x80
            // up through as well; Latin-1 then turns each into one character.
            if (c == '\n' || uchar(c) >= 0x20)
                text.append(c);
            ++i;
        }
    }
    return QString::fromLatin1(text);
}

QString QuickRig::printedHex() const
{
    // Bytes are separated by blanks, so ESC @ reads "1b 40".
    return printer_ ? QString::fromLatin1(printer_->allBytes().toHex(' ')) : QString();
}

void QuickRig::clearPrinted()
{
    // Only the recorded slices go; the printer stays registered and paired.
    if (printer_)
        printer_->slices.clear();
}

}  // namespace quenmora::test
