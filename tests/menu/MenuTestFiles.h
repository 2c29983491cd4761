#pragma once
// Files the menu tests pick (pictures for the dish forms, menu files for the import), written
// into a folder of the test.
#include <QtCore/QFile>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace quenmora::test {

// A plain picture of the size and colour saved as dir/name (its format by the name's suffix);
// the file's path, or an empty text when it could not be written.
inline QString pictureFile(const QTemporaryDir &dir, const QString &name, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

// A file of these bytes saved as dir/name; its path, or an empty text when it could not be written.
inline QString textFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

}  // namespace quenmora::test
