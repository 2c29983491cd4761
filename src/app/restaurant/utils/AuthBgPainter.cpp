/*
 * Paints the backdrop in layers, each over the one before: gradient, honeycomb outlines, two
 * corner glows, then two translucent wave bands. The static helpers work out the shapes from a
 * size alone, and paint() supplies the colours, pen and brush. The painter's state carries over
 * from layer to layer, so the order of the pen and brush calls matters.
 */
#include "restaurant/utils/AuthBgPainter.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

AuthBgPainter::AuthBgPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The property writes the member directly, so this signal is what brings about a repaint.
    connect(this, &AuthBgPainter::radiusChanged, this, [this] { update(); });
}

QList<QPointF> AuthBgPainter::hexCentres(QSizeF size)
{
    QList<QPointF> out;
    const qreal rows = size.height() / rowStep + 1;
    const qreal columns = size.width() / columnStep + 1;
    // Starts one cell outside and runs past the far edges so that cut cells fill the border. A 120
    // by 120 area gives rows -1 to 2 and columns -1 to 2, 16 centres. Odd rows shift by half a
    // column, 34.64.
    for (int r = -1; r < rows; ++r) {
        const bool odd = (r % 2) != 0;  // -1 counts as odd
        for (int c = -1; c < columns; ++c)
            out.append(QPointF(c * columnStep + (odd ? columnStep / 2 : 0), r * rowStep));
    }
    return out;
}

QPolygonF AuthBgPainter::hexagon(QPointF centre, qreal radius)
{
    QPolygonF p;
    for (int i = 0; i < 6; ++i) {
        // The corners lie at -30, 30, 90, 150, 210 and 270 degrees; those at 90 and 270 make the
        // points at bottom and top. With radius 40 the cells meet because the rows are 1.5 radii
        // apart and the columns about 1.732, so these constants must change together.
        const qreal a = (i * 60.0 - 30.0) * M_PI / 180.0;
        p.append(QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)));
    }
    return p;
}

QPainterPath AuthBgPainter::wavePath(QSizeF size, const Wave &wave)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath p;
    p.moveTo(0, wave.baseline * h);
    // One point per unit of width. The frequency counts half waves: 3 gives one and a half waves
    // across. At height 800 the first wave swings around 600, between 580 and 620. The width must
    // not be zero; paint() returns before that.
    for (int x = 0; x <= int(w); ++x)
        p.lineTo(x, wave.baseline * h + wave.amplitude * std::sin(x / w * wave.frequency * M_PI + wave.phase));
    p.lineTo(w, h);
    p.lineTo(0, h);
    p.closeSubpath();
    return p;
}

static QColor withAlpha(QColor c, qreal a)
{
    c.setAlphaF(float(a));
    return c;
}

void AuthBgPainter::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, w, h), m_radius, m_radius);
        // Stays in force for all the layers below, so each gets the rounded corners.
        painter->setClipPath(clip);
    }

    QLinearGradient backdrop(QPointF(0, 0), QPointF(0, h));
    backdrop.setColorAt(0, QColor(theme::authBackdropStart));
    backdrop.setColorAt(1, QColor(theme::authBackdropEnd));
    painter->fillRect(QRectF(0, 0, w, h), backdrop);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withAlpha(Qt::white, 0.03), 1));
    for (const QPointF &c : hexCentres(size()))
        painter->drawPolygon(hexagon(c));
    // Without this the wave bands would be outlined with the honeycomb's pen.
    painter->setPen(Qt::NoPen);

    QRadialGradient topLeft(QPointF(0, 0), 0.55 * w);
    topLeft.setColorAt(0, withAlpha(QColor(theme::selection), 0.20));
    topLeft.setColorAt(1, Qt::transparent);
    // Past its radius the gradient keeps its last, transparent colour, so filling the whole area
    // tints only the corner.
    painter->fillRect(QRectF(0, 0, w, h), topLeft);

    QRadialGradient bottomRight(QPointF(w, h), 0.5 * w);
    bottomRight.setColorAt(0, withAlpha(QColor(theme::authGlow), 0.15));
    bottomRight.setColorAt(1, Qt::transparent);
    painter->fillRect(QRectF(0, 0, w, h), bottomRight);

    painter->setBrush(withAlpha(Qt::white, 0.03));
    painter->drawPath(wavePath(size(), firstWave));
    painter->setBrush(withAlpha(Qt::white, 0.02));
    painter->drawPath(wavePath(size(), secondWave));
}
