/*
 * Shows the desktop's file dialogs and turns the answer into a picked, cancelled or failed result.
 * Both open dialogs share one helper, which differs by filters and starting folder. The dialogs
 * block until they are closed, so these coroutines finish without ever suspending.
 */
#include "DialogFilePicking.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>

namespace quenmora::host {

namespace {

// Qt expects several filters in one string, separated by two semicolons. An empty path means that
// the user closed the dialog.
platform::PickResult openDialog(const QString &title, const QStringList &filters, QStandardPaths::StandardLocation where)
{
    const QString start = QStandardPaths::writableLocation(where);
    const QString path = QFileDialog::getOpenFileName(nullptr, title, start, filters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return platform::PickResult::cancelled();
    const QFileInfo info(path);
    // A typed path may name something that is not a readable file, so this reports it before the
    // caller tries to open it.
    if (!info.isFile() || !info.isReadable())
        return platform::PickResult::failed(QStringLiteral("The file cannot be read: %1").arg(path));
    return platform::PickResult::picked(info.absoluteFilePath());
}

}  // namespace

QCoro::Task<platform::PickResult> DialogFilePicking::pickFile(QString title, QStringList nameFilters)
{
    co_return openDialog(title, nameFilters, QStandardPaths::DocumentsLocation);
}

// Only chooses a path and writes nothing. The file may not exist yet, so there is no readability
// check.
QCoro::Task<platform::PickResult> DialogFilePicking::saveFile(QString title, QString suggestedName,
                                                               QStringList nameFilters)
{
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).filePath(suggestedName);
    const QString path = QFileDialog::getSaveFileName(nullptr, title, start, nameFilters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        co_return platform::PickResult::cancelled();
    co_return platform::PickResult::picked(path);
}

QCoro::Task<platform::PickResult> DialogFileSelection::selectImage(QString title)
{
    co_return openDialog(title, {QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif)")},
                         QStandardPaths::PicturesLocation);
}

}  // namespace quenmora::host
