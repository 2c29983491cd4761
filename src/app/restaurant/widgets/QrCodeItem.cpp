/*
 * Encodes a text into an image of one pixel per module when the text is set, and paints that image
 * as squares on each redraw. Margin and colour changes only repaint from the kept image, without
 * encoding again. A null image stands both for no text and for a text that is too long; its width
 * of 0 is what size() reports and what stops paint() after the white ground.
 */
#include "restaurant/widgets/QrCodeItem.h"

#include <QtGui/QPainter>

#include <qrcodegen.hpp>

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_modules = QImage();
    if (!text.isEmpty()) {
        try {
            const qrcodegen::QrCode code =
                qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::LOW);
            const int n = code.getSize();
            m_modules = QImage(n, n, QImage::Format_Mono);
            m_modules.fill(0);
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x)
                    m_modules.setPixel(x, y, code.getModule(x, y) ? 1 : 0);
            }
        } catch (const qrcodegen::data_too_long &) {
            m_modules = QImage();
        }
    }
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setMargin(qreal margin)
{
    if (qFuzzyCompare(margin, m_margin))
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
    update();
}

void QrCodeItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    painter->fillRect(QRectF(0, 0, side, side), Qt::white);
    const int n = m_modules.width();
    if (n == 0)
        return;
    const qreal cell = (side - 2 * m_margin) / n;
    if (cell <= 0)
        return;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Cells can be fractional: side 200, margin 10 and 25 modules give 180 / 25 = 7.2
            // pixels. The extra 0.01 makes neighbours overlap instead of leaving hairline gaps.
            if (m_modules.pixelIndex(x, y))
                painter->fillRect(QRectF(m_margin + x * cell, m_margin + y * cell, cell + 0.01, cell + 0.01), m_color);
        }
    }
}
