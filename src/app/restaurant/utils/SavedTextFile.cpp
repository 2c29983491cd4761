/*
 * Asks the platform for a path and writes the bytes there in one step that either replaces the
 * file or leaves it alone. Each way out is reported in the returned SavedFile; no message is shown
 * here.
 */
#include "restaurant/utils/SavedTextFile.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace quenmora::files {

// The parameters are taken by value: the coroutine is suspended while the dialog is open, and
// references to a caller's temporaries could dangle by then.
QCoro::Task<SavedFile> saveTextFile(QString title, QString suggestedName, QStringList nameFilters,
                                    QString defaultSuffix, QByteArray bytes)
{
    platform::FilePicking *picker = platform::filePicking();
    if (!picker)
        co_return SavedFile{SavedFile::Status::Failed, {}, QStringLiteral("no save dialog is available")};
    QCoro::Task<platform::PickResult> choosing = picker->saveFile(title, suggestedName, nameFilters);
    const platform::PickResult chosen = co_await std::move(choosing);
    if (chosen.status == platform::PickResult::Status::Cancelled)
        co_return SavedFile{};
    if (chosen.status == platform::PickResult::Status::Failed)
        co_return SavedFile{SavedFile::Status::Failed, {}, chosen.error};
    QString path = chosen.path;
    // "sales" becomes "sales.csv" with the suffix "csv"; "sales.txt" stays as chosen.
    if (!defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit(). A failed open, a
    // short write or a failed commit therefore ends as Failed with the old file intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        co_return SavedFile{SavedFile::Status::Failed, {}, file.errorString()};
    co_return SavedFile{SavedFile::Status::Saved, path, {}};
}

}  // namespace quenmora::files
