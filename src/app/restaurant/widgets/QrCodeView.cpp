/*
 * Turns a text into rows of dark and light modules and draws them as whole-pixel squares, either
 * in the item or in a standalone image. Both ways share modulesOf(): setText() keeps its result
 * for later repaints, while render() encodes afresh and touches no item. An empty list means there
 * is nothing to draw.
 */
#include "restaurant/widgets/QrCodeView.h"

#include <QtGui/QPainter>

#include <qrcodegen.hpp>

#include <algorithm>
#include <cmath>

QrCodeView::QrCodeView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Modules lie on whole pixels, so their edges stay sharp without smoothing.
    setAntialiasing(false);
}

QList<QList<bool>> QrCodeView::modulesOf(const QString &text)
{
    // The encoder would accept an empty text and return a valid code without data, so this case is
    // caught first.
    if (text.isEmpty())
        return {};
    try {
        const QByteArray utf8 = text.toUtf8();
        const std::vector<qrcodegen::QrSegment> segments = qrcodegen::QrSegment::makeSegments(utf8.constData());
        // The -1 lets the library choose the mask. Without the final false it would raise the
        // correction level whenever the chosen version has room.
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
            segments, qrcodegen::QrCode::Ecc::LOW, qrcodegen::QrCode::MIN_VERSION, qrcodegen::QrCode::MAX_VERSION, -1,
            /*boostEcl=*/false);
        const int size = code.getSize();
        QList<QList<bool>> rows;
        rows.reserve(size);
        for (int y = 0; y < size; ++y) {
            QList<bool> row;
            row.reserve(size);
            for (int x = 0; x < size; ++x)
                row.append(code.getModule(x, y));
            rows.append(std::move(row));
        }
        return rows;
    } catch (const std::exception &) {
        return {};  // longer than a QR code holds
    }
}

void QrCodeView::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    // Encoded before the signal, because moduleCount and encodable are announced by textChanged
    // too.
    m_modules = modulesOf(text);
    Q_EMIT textChanged();
    update();
}

void QrCodeView::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void QrCodeView::paint(QPainter *painter)
{
    const int count = int(m_modules.size());
    if (count == 0)
        return;
    const int side = int(std::min(width(), height()));
    // Integer division rounds down: side 100 with 29 modules gives 3 pixels each, 87 in all, and
    // the 13 left over are split around the code. The floor of 1 keeps modules visible in a tiny
    // item, where the code then reaches past the edges.
    const int unit = std::max(1, side / count);
    const int left = (int(width()) - unit * count) / 2;
    const int top = (int(height()) - unit * count) / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < count; ++x)
            if (m_modules[y][x])
                painter->drawRect(left + x * unit, top + y * unit, unit, unit);
}

QImage QrCodeView::render(const QString &text, int side, const QColor &dark)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QList<QList<bool>> modules = modulesOf(text);
    const int count = int(modules.size());
    if (count == 0)
        return image;
    constexpr int quietPixels = 10;
    // The 8 extra modules reserve four on each side, on top of the 10 pixels. Side 300 with 25
    // modules gives 280 / 33 = 8 pixels each, so the code is 200 wide with 50 white pixels around
    // it.
    const int unit = std::max(1, (side - 2 * quietPixels) / (count + 8));
    const int left = (side - unit * count) / 2;
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < count; ++x)
            if (modules[y][x])
                p.drawRect(left + x * unit, left + y * unit, unit, unit);
    return image;
}
