#pragma once
// The platform services that the desktop host registers and App calls. App sees only these
// interfaces; the host owns the implementations. Only Qt types cross the boundary.
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QCoro/QCoroTask>
#include <optional>

namespace quenmora::platform {

// Names under which the host registers the services, in registration order.
namespace names {
inline constexpr char filePicking[] = "quenmora.filePicking";
inline constexpr char fileSelection[] = "quenmora.fileSelection";
inline constexpr char thermalPrinting[] = "quenmora.thermalPrinting";
inline constexpr char documentPrinting[] = "quenmora.documentPrinting";
inline constexpr char preferences[] = "quenmora.preferences";
inline constexpr char urlOpening[] = "quenmora.urlOpening";
inline constexpr char secureStore[] = "quenmora.secureStore";
}  // namespace names

// The fixed registration order of the host.
QStringList serviceOrder();

struct PickResult {
    enum class Status { Picked, Cancelled, Failed };
    Status status = Status::Cancelled;
    QString path;   // set when Picked
    QString error;  // set when Failed

    static PickResult picked(const QString &p) { return {Status::Picked, p, {}}; }
    static PickResult cancelled() { return {}; }
    static PickResult failed(const QString &e) { return {Status::Failed, {}, e}; }
};

// Choosing a document file (the menu bulk import spreadsheet).
class FilePicking : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // nameFilters as in Qt file dialogs, e.g. "Spreadsheets (*.csv *.xlsx *.xls)".
    virtual QCoro::Task<PickResult> pickFile(QString title, QStringList nameFilters) = 0;
    // Where to save a document (the menu import template): the chosen path, not yet written.
    virtual QCoro::Task<PickResult> saveFile(QString title, QString suggestedName, QStringList nameFilters)
    {
        Q_UNUSED(title);
        Q_UNUSED(suggestedName);
        Q_UNUSED(nameFilters);
        co_return PickResult::failed(QStringLiteral("No save dialog is available on this computer"));
    }
};

// Choosing an image file (profile picture, dish photos, restaurant logo).
class FileSelection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<PickResult> selectImage(QString title) = 0;
    // True where this picker can take a picture with a camera.
    virtual bool hasCamera() const { return false; }
    // One picture taken with the camera (the rear one where there are several).
    virtual QCoro::Task<PickResult> takePicture(QString title)
    {
        Q_UNUSED(title);
        co_return PickResult::failed(QStringLiteral("No camera is available on this computer"));
    }
};

struct PairedPrinter {
    QString name;
    QString address;
    bool operator==(const PairedPrinter &) const = default;
};

// Raw byte transport to a paired Bluetooth thermal printer.
class ThermalPrinterTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Paired printers as name and address; an empty list when Bluetooth is off or absent.
    virtual QCoro::Task<QList<PairedPrinter>> pairedPrinters() = 0;
    virtual QCoro::Task<bool> connectTo(QString address) = 0;
    virtual QCoro::Task<void> disconnectPrinter() = 0;
    virtual bool isConnected() const = 0;
    virtual QCoro::Task<bool> writeBytes(QByteArray bytes) = 0;
    // The last failure's text, for messages.
    virtual QString lastError() const = 0;

Q_SIGNALS:
    void connectionChanged(bool connected);
};

// Printing or sharing a finished PDF document.
class DocumentPrinting : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName) = 0;
};

// Key-value preferences (plain text values).
class Preferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual bool setString(const QString &key, const QString &value) = 0;
    virtual bool remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;
};

// The operating system's secure credential store.
class SecureStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

// Hands links to the system browser or messaging application.
class UrlOpening : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Only web links are ever opened (http and https, click-to-chat links included).
    static bool isAllowed(const QUrl &url);
    // False with *error set when the link is refused or could not be opened.
    virtual bool openUrl(const QUrl &url, QString *error = nullptr) = 0;
};

}  // namespace quenmora::platform
