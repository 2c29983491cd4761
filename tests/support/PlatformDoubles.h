/*
 * Stands in for the platform services with objects that keep their state in public fields. A test
 * sets the answers beforehand, the app calls the overridden methods, and the test then reads what
 * was recorded. The coroutine methods wait on nothing, so with QCoro's eagerly started tasks the
 * result is ready when the call returns. Answers are copied, not used up: one stays in force until
 * a test assigns another. The printer, the preferences and the secure store carry state from call
 * to call, so the order of calls matters there.
 */
#pragma once
// Test doubles of the platform services. Each records what App asked of it.
#include "platform/PlatformServices.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

namespace quenmora::test {

class FakeFilePicking : public platform::FilePicking {
    Q_OBJECT
public:
    using FilePicking::FilePicking;
    platform::PickResult next = platform::PickResult::cancelled();
    QStringList titles;
    QCoro::Task<platform::PickResult> pickFile(QString title, QStringList) override
    {
        titles.append(title);
        co_return next;
    }
    // The save dialog answers nextSave and records the suggested names.
    platform::PickResult nextSave = platform::PickResult::cancelled();
    QStringList suggestedNames;
    QCoro::Task<platform::PickResult> saveFile(QString, QString suggestedName, QStringList) override
    {
        suggestedNames.append(suggestedName);
        co_return nextSave;
    }
};

class FakeFileSelection : public platform::FileSelection {
    Q_OBJECT
public:
    using FileSelection::FileSelection;
    platform::PickResult next = platform::PickResult::cancelled();
    QStringList titles;
    // With a camera, takePicture answers next as well and records its title.
    bool camera = false;
    QStringList cameraTitles;
    QCoro::Task<platform::PickResult> selectImage(QString title) override
    {
        titles.append(title);
        co_return next;
    }
    bool hasCamera() const override { return camera; }
    QCoro::Task<platform::PickResult> takePicture(QString title) override
    {
        cameraTitles.append(title);
        co_return next;
    }
};

// Records every byte written; "connects" to any address listed in printers.
class FakeThermalPrinter : public platform::ThermalPrinterTransport {
    Q_OBJECT
public:
    using ThermalPrinterTransport::ThermalPrinterTransport;
    QList<platform::PairedPrinter> printers;
    // Empty means not connected: isConnected() is derived from this field alone, so a listed
    // printer needs a non-empty address to count as connected.
    QString connectedAddress;
    // One entry per successful writeBytes() call, so a test can check how the output was split;
    // allBytes() joins the entries in order.
    QList<QByteArray> writes;
    bool failWrites = false;
    // Holds the last failure's text. A later success does not clear it.
    QString error;

    QByteArray allBytes() const
    {
        QByteArray out;
        for (const QByteArray &w : writes)
            out += w;
        return out;
    }
    QCoro::Task<QList<platform::PairedPrinter>> pairedPrinters() override { co_return printers; }
    QCoro::Task<bool> connectTo(QString address) override
    {
        for (const auto &p : printers) {
            if (p.address == address) {
                connectedAddress = address;
                // The address is set before the signal goes out, so a slot that asks isConnected()
                // already gets true.
                Q_EMIT connectionChanged(true);
                co_return true;
            }
        }
        // An unknown address leaves an earlier connection as it was and emits nothing.
        error = QStringLiteral("No such printer");
        co_return false;
    }
    QCoro::Task<void> disconnectPrinter() override
    {
        // Only a real change is announced: disconnecting twice emits the signal once.
        if (!connectedAddress.isEmpty()) {
            connectedAddress.clear();
            Q_EMIT connectionChanged(false);
        }
        co_return;
    }
    bool isConnected() const override { return !connectedAddress.isEmpty(); }
    QCoro::Task<bool> writeBytes(QByteArray bytes) override
    {
        // failWrites lets a write fail while the connection stays up. A refused write leaves no
        // entry in writes.
        if (failWrites || !isConnected()) {
            error = QStringLiteral("write failed");
            co_return false;
        }
        writes.append(bytes);
        co_return true;
    }
    QString lastError() const override { return error; }
};

class FakeDocumentPrinting : public platform::DocumentPrinting {
    Q_OBJECT
public:
    using DocumentPrinting::DocumentPrinting;
    QList<QByteArray> documents;
    QCoro::Task<bool> printPdf(QByteArray pdf, QString) override
    {
        documents.append(pdf);
        co_return true;
    }
};

class MemoryPreferences : public platform::Preferences {
    Q_OBJECT
public:
    using Preferences::Preferences;
    // QMap sorts by key, so keys() comes back in ascending order, whatever the order of insertion.
    QMap<QString, QString> values;
    std::optional<QString> getString(const QString &key) const override
    {
        const auto it = values.constFind(key);
        // A missing key gives nullopt, which differs from a key stored with an empty value.
        if (it == values.constEnd())
            return std::nullopt;
        return *it;
    }
    bool setString(const QString &key, const QString &value) override
    {
        values.insert(key, value);
        return true;
    }
    bool remove(const QString &key) override
    {
        // Removing a key that is not there reports success too.
        values.remove(key);
        return true;
    }
    QStringList keys() const override { return values.keys(); }
};

class MemorySecureStore : public platform::SecureStore {
    Q_OBJECT
public:
    using SecureStore::SecureStore;
    QMap<QString, QString> values;
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const auto it = values.constFind(key);
        if (it == values.constEnd())
            co_return std::nullopt;
        co_return *it;
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        values.insert(key, value);
        co_return true;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        values.remove(key);
        co_return true;
    }
};

class RecordingUrlOpening : public platform::UrlOpening {
    Q_OBJECT
public:
    using UrlOpening::UrlOpening;
    QList<QUrl> opened;
    bool openUrl(const QUrl &url, QString *error = nullptr) override
    {
        // A refused address is not recorded, so opened holds just the accepted ones. The caller's
        // error text is written on refusal only.
        if (!isAllowed(url)) {
            if (error)
                *error = QStringLiteral("Only web links can be opened");
            return false;
        }
        opened.append(url);
        return true;
    }
};

// All seven doubles, registered in the host's order; unregistered when destroyed.
class PlatformDoubles : public QObject {
    Q_OBJECT
public:
    explicit PlatformDoubles(QObject *parent = nullptr);
    ~PlatformDoubles() override;

    // Tests set answers and read records through these pointers, as QuickRig::nextFile() does with
    // filePicking->next.
    FakeFilePicking *filePicking;
    FakeFileSelection *fileSelection;
    FakeThermalPrinter *printer;
    FakeDocumentPrinting *documents;
    MemoryPreferences *preferences;
    RecordingUrlOpening *urls;
    MemorySecureStore *secureStore;
};

}  // namespace quenmora::test
