#pragma once
// A picture file for the dish forms' photo tests, written into a folder of the test.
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

}  // namespace quenmora::test
