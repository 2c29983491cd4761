/*
 * Paints a rounded rectangle under a gradient, then the optional discs clipped to that shape, then
 * the outline on top. The properties write straight into the members, so there are no setters: a
 * write that changes a value emits changed(), and the constructor's connection turns that signal
 * into a repaint.
 */
#include "restaurant/widgets/GradientBox.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

GradientBox::GradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &GradientBox::changed, this, [this] { update(); });
}

void GradientBox::paint(QPainter *painter)
{
    const QRectF r(0, 0, width(), height());
    if (r.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(r, m_radius, m_radius);
    QLinearGradient g(QPointF(0, 0), m_vertical ? QPointF(0, r.height()) : QPointF(r.width(), r.height()));
    g.setColorAt(0, m_start);
    g.setColorAt(1, m_end);
    painter->setPen(Qt::NoPen);
    painter->setBrush(g);
    painter->drawPath(shape);
    if (m_discs) {
        painter->save();
        painter->setClipPath(shape);
        QColor first(Qt::white);
        first.setAlphaF(0.08f);
        painter->setBrush(first);
        painter->drawEllipse(QRectF(-80, -80, 250, 250));
        QColor second(Qt::white);
        second.setAlphaF(0.06f);
        painter->setBrush(second);
        // The box starts 200 pixels before the right and bottom edges and is 300 wide, so 100
        // pixels overhang each edge and the clip cuts them off.
        painter->drawEllipse(QRectF(r.width() - 300 + 100, r.height() - 300 + 100, 300, 300));
        painter->restore();
    }
    if (m_border.alpha() != 0) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(m_border, 1));
        painter->drawPath(shape);
    }
}
