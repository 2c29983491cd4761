/*
 * Checks the PDF signature, writes the bytes to the temporary directory and asks the desktop to
 * open the file. A true result means that the open request was accepted, not that anything was
 * printed.
 */
#include "PdfDocumentPrinting.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>

namespace quenmora::host {

QCoro::Task<bool> PdfDocumentPrinting::printPdf(QByteArray pdf, QString jobName)
{
    if (!pdf.startsWith("%PDF"))
        co_return false;
    // The job name becomes a file name: keep letters, digits, space, dash and underscore only.
    QString base = jobName;
    // For example, "Invoice #12/A" becomes "Invoice _12_A", so no slash can lead to another
    // directory.
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral("_"));
    base = base.trimmed().left(80);
    if (base.isEmpty())
        base = QStringLiteral("document");
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString path = dir.filePath(base + QStringLiteral(".pdf"));
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
    // whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        co_return false;
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace quenmora::host
