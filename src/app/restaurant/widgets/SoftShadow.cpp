/*
 * Paints a blurred-looking shadow by stacking translucent rounded rectangles, the largest first.
 * Where more of them overlap the colour is denser, so it fades towards the outside. The setters
 * store a value, announce it and ask for a repaint.
 */
#include "restaurant/widgets/SoftShadow.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SoftShadow::paint(QPainter *painter)
{
    const qreal s = spread();
    // The offset taken off here is added back to each ring, so the innermost ring starts exactly
    // at the inset s.
    const QRectF shape(s, s - m_offsetY, width() - 2 * s, height() - 2 * s);
    if (shape.width() <= 0 || shape.height() <= 0 || m_color.alpha() == 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // Rings from the blur's edge inwards, each adding a little colour: a soft falloff.
    const int steps = std::max(4, int(m_blur / 2));
    QColor c = m_color;
    c.setAlphaF(m_color.alphaF() / steps * 1.6f);
    painter->setBrush(c);
    for (int i = 0; i < steps; ++i) {
        // Blur 20 gives 10 rings, growing by 16.2, 14.4 and so on down to 0. The corner radius
        // grows along, keeping the corners concentric.
        const qreal grow = m_blur * (1.0 - qreal(i + 1) / steps) * 0.9;
        const QRectF r = shape.adjusted(-grow, -grow, grow, grow).translated(0, m_offsetY);
        QPainterPath p;
        p.addRoundedRect(r, m_radius + grow, m_radius + grow);
        painter->drawPath(p);
    }
}

void SoftShadow::setColor(const QColor &c)
{
    if (m_color == c)
        return;
    m_color = c;
    Q_EMIT changed();
    update();
}

void SoftShadow::setRadius(qreal r)
{
    m_radius = r;
    Q_EMIT changed();
    update();
}

void SoftShadow::setBlur(qreal b)
{
    m_blur = b;
    Q_EMIT changed();
    update();
}

void SoftShadow::setOffsetY(qreal o)
{
    m_offsetY = o;
    Q_EMIT changed();
    update();
}
