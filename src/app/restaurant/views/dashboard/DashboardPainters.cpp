/*
 * Paints the folder front and the pointer with QPainter in item coordinates, so both follow the
 * item's current size. A setter stores the colour, emits changed and asks for a repaint, and the
 * scene later calls paint, which reads the stored colours afresh. The folder's shape comes from
 * folderOutline in the dashboard rules; the pointer builds its own path.
 */
#include "restaurant/views/dashboard/DashboardPainters.h"

#include "restaurant/views/dashboard/DashboardRules.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

DashboardFolderFront::DashboardFolderFront(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DashboardFolderFront::paint(QPainter *painter)
{
    const QSizeF s = size();
    const QPainterPath outline = quenmora::dashboard::folderOutline(s.width(), s.height());
    QLinearGradient g(QPointF(0, 0), QPointF(s.width(), s.height()));
    g.setColorAt(0, m_start);
    g.setColorAt(1, m_end);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outline, g);
    painter->setPen(QPen(m_border, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline);
}

// The field is one of this object's own colours. Setting an equal colour stops here, so a binding
// that writes the same value again causes neither a signal nor a repaint.
void DashboardFolderFront::set(QColor &field, const QColor &c)
{
    if (field == c)
        return;
    field = c;
    Q_EMIT changed();
    update();
}

void DashboardFolderFront::setStartColor(const QColor &c) { set(m_start, c); }
void DashboardFolderFront::setEndColor(const QColor &c) { set(m_end, c); }
void DashboardFolderFront::setBorderColor(const QColor &c) { set(m_border, c); }

DashboardPointer::DashboardPointer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DashboardPointer::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    QPainterPath sides;
    sides.moveTo(0, -0.5);
    sides.lineTo(w / 2, h);
    sides.lineTo(w, -0.5);
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill needs a closed triangle, but the stroke uses the open path, so no border line is
    // drawn across the top.
    QPainterPath filled = sides;
    filled.closeSubpath();
    painter->fillPath(filled, m_fill);
    painter->setPen(QPen(m_border, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(sides);
}

void DashboardPointer::setFillColor(const QColor &c)
{
    if (c == m_fill)
        return;
    m_fill = c;
    Q_EMIT changed();
    update();
}

void DashboardPointer::setBorderColor(const QColor &c)
{
    if (c == m_border)
        return;
    m_border = c;
    Q_EMIT changed();
    update();
}
