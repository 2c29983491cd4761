#pragma once
// Saving a text the user exports to a file of their choice: the platform's save dialog, then the
// file written whole, as UTF-8 (a file that cannot be written is left as it was).
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QCoro/QCoroTask>

namespace quenmora::files {

struct SavedFile {
    enum class Status { Saved, Cancelled, Failed };
    Status status = Status::Cancelled;
    QString path;   // the file written (Saved)
    QString error;  // why nothing was written (Failed)
};

// Asks where to save (suggesting suggestedName) and writes bytes there. A chosen name without a
// suffix gets defaultSuffix ("csv").
QCoro::Task<SavedFile> saveTextFile(QString title, QString suggestedName, QStringList nameFilters,
                                    QString defaultSuffix, QByteArray bytes);

}  // namespace quenmora::files
