/*
 * Draws the card shapes as paths computed from the item's current size, with no stored outlines.
 * The folder's fill and border are separate items that take the same getClip path, so the stroke
 * follows the edge of the fill when both have equal sizes. The bubble item paints its body, mark
 * and trace in one pass. Setters ignore an unchanged value; otherwise they store it, emit changed
 * and ask for a repaint.
 */
#include "restaurant/views/reports/RestaurantReportCardPainters.h"

#include "restaurant/widgets/FolderTabPainter.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// A clockwise quarter circle of the given radius around centre, from startAngle (degrees,
// counter-clockwise from 3 o'clock).
void quarter(QPainterPath &path, QPointF centre, qreal radius, qreal startAngle)
{
    // arcTo first draws a line from the current point to the start of the arc, so callers end the
    // previous edge exactly there. A start of 180 runs from the left to the top, which rounds a
    // top-left corner.
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startAngle, -90);
}

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

}  // namespace

// ---- Folder -------------------------------------------------------------------------------

qreal FolderFrontClipper::tabEnd(qreal width)
{
    // Below a width of 80 the bounds cross; the lower bound wins there.
    return std::max(40.0, std::min(tabRatio * width, width - 40));
}

// Runs clockwise from the left edge. At 200 by 100 the tab ends at x 84, the curve drops to (102,
// 10) and the body's top runs on to x 184.
QPainterPath FolderFrontClipper::getClip(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = cornerRadius;
    const qreal d = stepDepth;
    const qreal x = tabEnd(w);
    QPainterPath p;
    p.moveTo(0, r);
    quarter(p, QPointF(r, r), r, 180);
    p.lineTo(x, 0);
    // The control points lie level with the curve's two ends, so it leaves the tab and meets the
    // body without a kink.
    p.cubicTo(x + 6, 0, x + 10, d, x + 18, d);
    p.lineTo(w - r, d);
    quarter(p, QPointF(w - r, d + r), r, 90);
    p.lineTo(w, h - r);
    quarter(p, QPointF(w - r, h - r), r, 0);
    p.lineTo(r, h);
    quarter(p, QPointF(r, h - r), r, 270);
    p.closeSubpath();
    return p;
}

FolderFrontPanel::FolderFrontPanel(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FolderFrontPanel::paint(QPainter *painter)
{
    const QSizeF s = size();
    QLinearGradient g(QPointF(0, 0), QPointF(s.width(), s.height()));
    g.setColorAt(0, m_first);
    g.setColorAt(1, m_second);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(FolderFrontClipper::getClip(s), g);
}

void FolderFrontPanel::setFirstColor(const QColor &c)
{
    if (c == m_first)
        return;
    m_first = c;
    Q_EMIT changed();
    update();
}

void FolderFrontPanel::setSecondColor(const QColor &c)
{
    if (c == m_second)
        return;
    m_second = c;
    Q_EMIT changed();
    update();
}

FolderBorderPainter::FolderBorderPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FolderBorderPainter::paint(QPainter *painter)
{
    QPen pen(m_color, m_strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(FolderFrontClipper::getClip(size()));
}

void FolderBorderPainter::setColor(const QColor &c)
{
    // The current width is passed as both old and new, so the colour alone decides.
    if (!shouldRepaint(m_color, m_strokeWidth, c, m_strokeWidth))
        return;
    m_color = c;
    Q_EMIT changed();
    update();
}

void FolderBorderPainter::setStrokeWidth(qreal w)
{
    // Widths are compared fuzzily, so a tiny rounding difference causes no signal or repaint.
    if (!shouldRepaint(m_color, m_strokeWidth, m_color, w))
        return;
    m_strokeWidth = w;
    Q_EMIT changed();
    update();
}

// ---- Bubble -------------------------------------------------------------------------------

CreativeBubbleCardPainter::CreativeBubbleCardPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The body spans x 16 to w - 8 and y 5 to h - 12; the tail's tip lies 10 below its bottom edge.
QPainterPath CreativeBubbleCardPainter::bodyPath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = 16;
    QPainterPath p;
    p.moveTo(32, 5);
    p.lineTo(w - 24, 5);
    quarter(p, QPointF(w - 24, 21), r, 90);
    p.lineTo(w - 8, h - 28);
    quarter(p, QPointF(w - 24, h - 28), r, 0);
    p.lineTo(52, h - 12);
    p.lineTo(30, h - 2);
    p.lineTo(36, h - 12);
    p.lineTo(32, h - 12);
    quarter(p, QPointF(32, h - 28), r, 270);
    p.lineTo(16, 21);
    quarter(p, QPointF(32, 21), r, 180);
    p.closeSubpath();
    return p;
}

// Runs outside the body: 2 above it, 5 to its right and 7 below. It starts 3.8 from the ring's
// centre, just past the ring's radius of 2.8 plus half its 1.8 pen.
QPainterPath CreativeBubbleCardPainter::tracePath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = 17;
    QPainterPath p;
    p.moveTo(ringCentre(size).x() + 3.8, 3);
    p.lineTo(w - 20, 3);
    quarter(p, QPointF(w - 20, 20), r, 90);
    p.lineTo(w - 3, h - 22);
    quarter(p, QPointF(w - 20, h - 22), r, 0);
    p.lineTo(0.52 * w, h - 5);
    return p;
}

void CreativeBubbleCardPainter::paint(QPainter *painter)
{
    const QSizeF s = size();
    const QPainterPath body = bodyPath(s);
    painter->setRenderHint(QPainter::Antialiasing);
    // The shadow comes first so that the fill covers its inner part.
    quenmora::paint::softShadow(painter, body, QColor(0, 0, 0, 10), 3.5);
    painter->fillPath(body, m_fill);
    painter->setPen(QPen(m_border, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(body);

    const QPointF centre = ringCentre(s);
    painter->setPen(QPen(withAlpha(m_accent, 0.45), 1.8));
    painter->drawEllipse(centre, 2.8, 2.8);
    // Without this the dot would be outlined with the ring's pen.
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(m_accent, 0.70));
    painter->drawEllipse(centre, 1.4, 1.4);

    // The brush must be cleared again: drawPath would fill the open trace as if it were closed, in
    // the dot's colour.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withAlpha(m_accent, 0.28), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(tracePath(s));
}

void CreativeBubbleCardPainter::setFillColor(const QColor &c)
{
    // The other two colours are passed unchanged on both sides, so only the fill is compared.
    if (!shouldRepaint(m_fill, m_border, m_accent, c, m_border, m_accent))
        return;
    m_fill = c;
    Q_EMIT changed();
    update();
}

void CreativeBubbleCardPainter::setBorderColor(const QColor &c)
{
    if (!shouldRepaint(m_fill, m_border, m_accent, m_fill, c, m_accent))
        return;
    m_border = c;
    Q_EMIT changed();
    update();
}

void CreativeBubbleCardPainter::setAccentColor(const QColor &c)
{
    if (!shouldRepaint(m_fill, m_border, m_accent, m_fill, m_border, c))
        return;
    m_accent = c;
    Q_EMIT changed();
    update();
}
