#include "restaurant/widgets/FolderTabPainter.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <algorithm>

FolderTabPainter::FolderTabPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_fill(defaultFillColors()),
      m_border(QColor::fromRgbF(1, 1, 1, 0.85f)),
      m_shadow(QColor::fromRgbF(0x1A / 255.0f, 0x2A / 255.0f, 0x31 / 255.0f, 0.08f))
{
    setAntialiasing(true);
}

QList<QColor> FolderTabPainter::defaultFillColors()
{
    QColor first(0xF8, 0xFA, 0xFC);
    first.setAlphaF(0.96f);
    QColor second(Qt::white);
    second.setAlphaF(0.98f);
    return {first, second};
}

qreal FolderTabPainter::tabEnd(qreal width, qreal tabWidth)
{
    const qreal upper = 0.65 * width;
    const qreal lower = 160;
    if (upper < lower)
        return std::min(tabWidth, upper);
    return std::clamp(tabWidth, lower, upper);
}

QPainterPath FolderTabPainter::outline(QSizeF size, qreal r, qreal t, qreal tabWidth)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal e = tabEnd(w, tabWidth);
    QPainterPath p;
    p.moveTo(0, h - r);
    p.quadTo(0, h, r, h);
    p.lineTo(w - r, h);
    p.quadTo(w, h, w, h - r);
    p.lineTo(w, t + r);
    p.quadTo(w, t, w - r, t);
    p.lineTo(e + 28, t);
    p.cubicTo(e + 14, t, e + 11.2, 0, e, 0);
    p.lineTo(r, 0);
    p.quadTo(0, 0, 0, r);
    p.closeSubpath();
    return p;
}

qreal FolderTabPainter::currentTabEnd() const
{
    return tabEnd(width() - 2 * m_shadowMargin, m_tabWidth);
}

void quenmora::paint::softShadow(QPainter *painter, const QPainterPath &path, const QColor &color, qreal elevation)
{
    if (color.alpha() == 0 || elevation <= 0)
        return;
    painter->save();
    painter->translate(0, elevation * 0.35);
    const int steps = 6;
    const qreal blur = elevation * 0.8;
    QColor c = color;
    c.setAlphaF(color.alphaF() / steps);
    painter->setBrush(Qt::NoBrush);
    for (int i = steps; i >= 1; --i) {
        QPen pen(c, blur * i / steps * 2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->drawPath(path);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(c);
    painter->drawPath(path);
    painter->restore();
}

void FolderTabPainter::paint(QPainter *painter)
{
    const qreal m = m_shadowMargin;
    const QSizeF size(width() - 2 * m, height() - 2 * m);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(m, m);
    const QPainterPath path = outline(size, m_radius, m_tabHeight, m_tabWidth);

    if (m_shadow.alpha() != 0) {
        QColor first(Qt::black);
        first.setAlphaF(0.08f);
        QColor second(0x3A, 0x54, 0x63);
        second.setAlphaF(0.05f);
        quenmora::paint::softShadow(painter, path, first, 18);
        quenmora::paint::softShadow(painter, path, second, 6);
    }

    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    if (m_fill.size() == 1) {
        gradient.setColorAt(0, m_fill.first());
        gradient.setColorAt(1, m_fill.first());
    } else {
        for (int i = 0; i < m_fill.size(); ++i)
            gradient.setColorAt(qreal(i) / (m_fill.size() - 1), m_fill.at(i));
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawPath(path);

    if (m_border.isValid() && m_border.alpha() != 0) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(m_border, 1));
        painter->drawPath(path);
    }
}

void FolderTabPainter::setFillColors(const QList<QColor> &c)
{
    if (!shouldRepaint(m_fill, c))
        return;
    m_fill = c;
    Q_EMIT fillColorsChanged();
    update();
}

void FolderTabPainter::setBorderColor(const QColor &c)
{
    if (m_border == c)
        return;
    m_border = c;
    Q_EMIT borderColorChanged();
    update();
}

void FolderTabPainter::setShadowColor(const QColor &c)
{
    if (m_shadow == c)
        return;
    m_shadow = c;
    Q_EMIT shadowColorChanged();
    update();
}

#define QUENMORA_GEOMETRY_SETTER(name, member)                                                                 \
    void FolderTabPainter::name(qreal v)                                                                       \
    {                                                                                                          \
        if (qFuzzyCompare(member, v))                                                                          \
            return;                                                                                            \
        member = v;                                                                                            \
        Q_EMIT geometryChanged();                                                                              \
        update();                                                                                              \
    }
QUENMORA_GEOMETRY_SETTER(setRadius, m_radius)
QUENMORA_GEOMETRY_SETTER(setTabHeight, m_tabHeight)
QUENMORA_GEOMETRY_SETTER(setTabWidth, m_tabWidth)
QUENMORA_GEOMETRY_SETTER(setShadowMargin, m_shadowMargin)
#undef QUENMORA_GEOMETRY_SETTER

void FolderTabPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT geometryChanged();
        update();
    }
}
