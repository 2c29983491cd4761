#include "restaurant/utils/ReceiptFont.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

namespace quenmora::fonts {

QString receiptFamily()
{
    return QStringLiteral("Courier Prime Slip");
}

QString installedReceiptFamily()
{
    return QStringLiteral("Courier Prime Code");
}

QStringList receiptFaceFiles()
{
    QStringList files;
    for (const QString &name : {QStringLiteral("Courier Prime Code.otf"), QStringLiteral("Courier Prime Code Italic.otf")}) {
        const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("fonts/opentype/courier-prime/") + name);
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

namespace {

// A table's place in the font, from the table directory (a 12-byte header with the table count at
// 4, then 16 bytes a table: tag, checksum, offset, length); an empty span when it is missing or
// runs past the end.
struct Span {
    qsizetype offset = 0;
    qsizetype length = 0;
};

Span tableSpan(const QByteArray &font, quint32 tag)
{
    const auto *data = reinterpret_cast<const uchar *>(font.constData());
    if (font.size() < 12)
        return {};
    const quint32 version = qFromBigEndian<quint32>(data);
    if (version != 0x00010000u && version != 0x4F54544Fu)  // TrueType outlines, or 'OTTO'
        return {};
    const int tables = qFromBigEndian<quint16>(data + 4);
    if (font.size() < 12 + 16 * qsizetype(tables))
        return {};
    for (int i = 0; i < tables; ++i) {
        const uchar *entry = data + 12 + 16 * i;
        if (qFromBigEndian<quint32>(entry) != tag)
            continue;
        const qsizetype offset = qFromBigEndian<quint32>(entry + 8);
        const qsizetype length = qFromBigEndian<quint32>(entry + 12);
        if (offset > font.size() || font.size() - offset < length)
            return {};
        return {offset, length};
    }
    return {};
}

// Replaces every occurrence of `from` by `to` inside the span; how many there were.
int replaceIn(QByteArray &font, Span span, const QByteArray &from, const QByteArray &to)
{
    int count = 0;
    for (qsizetype at = font.indexOf(from, span.offset); at >= 0 && at + from.size() <= span.offset + span.length;
         at = font.indexOf(from, at + from.size())) {
        font.replace(at, to.size(), to);
        ++count;
    }
    return count;
}

QByteArray utf16be(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xff));
    }
    return out;
}

}  // namespace

QByteArray receiptCopy(const QByteArray &font, const QString &from, const QString &to)
{
    constexpr quint16 useTypoMetrics = 0x80;
    if (from.size() != to.size())
        return {};
    const Span os2 = tableSpan(font, 0x4F532F32u);  // 'OS/2': fsSelection at 62, typographic ascent and descent at 68 and 70
    const Span name = tableSpan(font, 0x6E616D65u);  // 'name'
    if (os2.length < 72 || name.length == 0)
        return {};
    const auto *table = reinterpret_cast<const uchar *>(font.constData()) + os2.offset;
    if (qFromBigEndian<qint16>(table + 68) == 0 && qFromBigEndian<qint16>(table + 70) == 0)
        return {};
    QByteArray copy = font;
    // The names are kept as UTF-16 (Windows records) and as single bytes (Macintosh records).
    const int renamed = replaceIn(copy, name, utf16be(from), utf16be(to)) + replaceIn(copy, name, from.toLatin1(), to.toLatin1());
    if (renamed == 0)
        return {};
    auto *selection = reinterpret_cast<uchar *>(copy.data()) + os2.offset + 62;
    qToBigEndian<quint16>(qFromBigEndian<quint16>(selection) | useTypoMetrics, selection);
    return copy;
}

void useReceiptFaces()
{
    int added = 0;
    for (const QString &path : receiptFaceFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray copy = receiptCopy(file.readAll(), installedReceiptFamily(), receiptFamily());
        if (!copy.isEmpty() && QFontDatabase::addApplicationFontFromData(copy) >= 0)
            ++added;
    }
    if (added == 0)
        QFont::insertSubstitution(receiptFamily(), installedReceiptFamily());
}

}  // namespace quenmora::fonts

// Before the first window, and only where there is a font database (a GUI application).
static void installReceiptFaces()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        quenmora::fonts::useReceiptFaces();
}
Q_COREAPP_STARTUP_FUNCTION(installReceiptFaces)
