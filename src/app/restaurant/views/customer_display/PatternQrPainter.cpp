/*
 * Paints a fixed decorative pattern in the item's colour, working in modules of one nineteenth of
 * the item's width. paint() draws back to front: corner marks, then the cells from cells(), then a
 * white badge with a dot over the middle. A colour change repaints through the changed signal.
 */
#include "restaurant/views/customer_display/PatternQrPainter.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

PatternQrPainter::PatternQrPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The colour property writes m_color directly, so this connection is what gets a new colour
    // onto the screen.
    connect(this, &PatternQrPainter::changed, this, [this] { update(); });
}

const QList<QPoint> &PatternQrPainter::cells()
{
    static const QList<QPoint> list = [] {
        const QList<std::pair<int, QList<int>>> columns{
            {2, {9}},          {3, {10}},           {4, {9, 13}},           {5, {11}},
            {6, {9, 15}},      {8, {2, 4, 6, 10, 14}}, {9, {1, 3, 5, 8, 10, 12, 15}},
            {10, {8, 10, 14, 16}}, {11, {2, 4, 9, 11, 13}}, {12, {8, 12, 15}},
            {13, {0, 2, 9, 10, 14}}, {14, {8, 11, 13, 15, 17}}, {15, {9, 11, 12, 16}}, {16, {8, 10, 14}}};
        QList<QPoint> out;
        for (const auto &[column, rows] : columns) {
            for (int row : rows)
                out.append(QPoint(column, row));
        }
        return out;
    }();
    return list;
}

void PatternQrPainter::paint(QPainter *p)
{
    const qreal w = width();
    const qreal h = height();
    // The module size comes from the width alone, while the badge is centred by height too, so the
    // parts line up when the item is square.
    const qreal m = w / 19.0;
    p->setPen(Qt::NoPen);
    const auto rounded = [&](const QRectF &r, qreal radius, const QColor &c) {
        p->setBrush(c);
        p->drawRoundedRect(r, radius, radius);
    };
    // Each mark is 7 modules wide, so one starting at module 12 ends exactly at the 19th.
    for (const QPointF corner : {QPointF(0, 0), QPointF(12 * m, 0), QPointF(0, 12 * m)}) {
        rounded(QRectF(corner, QSizeF(7 * m, 7 * m)), 4, m_color);
        rounded(QRectF(corner + QPointF(m, m), QSizeF(5 * m, 5 * m)), 2, Qt::white);
        rounded(QRectF(corner + QPointF(2 * m, 2 * m), QSizeF(3 * m, 3 * m)), 2, m_color);
    }
    for (const QPoint &cell : cells())
        rounded(QRectF(cell.x() * m, cell.y() * m, 0.88 * m, 0.88 * m), 1.5, m_color);
    // At 4.2 modules the badge spans 7.4 to 11.6 and covers cells such as (9, 8), so it must be
    // painted after them.
    const qreal side = 4.2 * m;
    const QRectF badge(w / 2 - side / 2, h / 2 - side / 2, side, side);
    rounded(badge, 5, Qt::white);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(theme::divider), 1.5));
    p->drawRoundedRect(badge, 5, 5);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(theme::selection));
    p->drawEllipse(QPointF(w / 2, h / 2), 1.1 * m, 1.1 * m);
}
