#include "restaurant/widgets/FolderTabPainter.h"

#include "restaurant/core/OffThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <algorithm>

// The picture drawn ahead and the look it was asked for, shared with the worker's job (which
// may end after the painter is gone).
struct FolderTabPainter::Prepared {
    QMutex lock;
    Look wanted;
    // A job drawing `wanted` has not ended.
    bool pending = false;
    // The picture of `wanted`, once drawn.
    QImage image;
    // Read and written on the user-interface thread only.
    QPointer<FolderTabPainter> owner;
};

FolderTabPainter::FolderTabPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_prepared(std::make_shared<Prepared>())
{
    m_look.fill = defaultFillColors();
    m_look.border = QColor::fromRgbF(1, 1, 1, 0.85f);
    m_look.shadow = QColor::fromRgbF(0x1A / 255.0f, 0x2A / 255.0f, 0x31 / 255.0f, 0.08f);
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
    return tabEnd(width() - 2 * m_look.shadowMargin, m_look.tabWidth);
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

FolderTabPainter::Look FolderTabPainter::_look() const
{
    Look look = m_look;
    look.size = size();
    look.pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return look;
}

void FolderTabPainter::paint(QPainter *painter)
{
    const Look look = _look();
    QImage image;
    {
        QMutexLocker locked(&m_prepared->lock);
        image = std::exchange(m_prepared->image, QImage());
        const bool forNow = m_prepared->wanted == look;
        // Hidden while its picture is being drawn ahead: it is painted when the picture is in.
        if (image.isNull() && forNow && m_prepared->pending && !isVisible())
            return;
        if (!forNow)
            image = QImage();
    }
    if (!image.isNull())
        painter->drawImage(QRectF(QPointF(0, 0), look.size), image);
    else
        draw(painter, look);
}

bool FolderTabPainter::hasPreparedPicture() const
{
    QMutexLocker locked(&m_prepared->lock);
    return !m_prepared->image.isNull();
}

void FolderTabPainter::_prepare()
{
    const Look look = _look();
    if (isVisible() || !window() || look.size.isEmpty())
        return;
    {
        QMutexLocker locked(&m_prepared->lock);
        if (m_prepared->wanted == look && (m_prepared->pending || !m_prepared->image.isNull()))
            return;
        m_prepared->wanted = look;
        m_prepared->image = QImage();
        m_prepared->pending = true;
        m_prepared->owner = this;
    }
    quenmora::work::post([prepared = m_prepared, look] {
        {
            QMutexLocker locked(&prepared->lock);
            if (!(prepared->wanted == look))
                return;  // changed again meanwhile: the later job draws it
        }
        const QSize pixels = (look.size * look.pixelRatio).toSize();
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(look.pixelRatio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            draw(&painter, look);
        }
        {
            QMutexLocker locked(&prepared->lock);
            if (!(prepared->wanted == look))
                return;
            prepared->image = std::move(image);
            prepared->pending = false;
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [prepared] {
            if (prepared->owner)
                prepared->owner->update();
        }, Qt::QueuedConnection);
    });
}

void FolderTabPainter::draw(QPainter *painter, const Look &look)
{
    const qreal m = look.shadowMargin;
    const QSizeF size(look.size.width() - 2 * m, look.size.height() - 2 * m);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(m, m);
    const QPainterPath path = outline(size, look.radius, look.tabHeight, look.tabWidth);

    if (look.shadow.alpha() != 0) {
        QColor first(Qt::black);
        first.setAlphaF(0.08f);
        QColor second(0x3A, 0x54, 0x63);
        second.setAlphaF(0.05f);
        quenmora::paint::softShadow(painter, path, first, 18);
        quenmora::paint::softShadow(painter, path, second, 6);
    }

    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    const QList<QColor> &fill = look.fill;
    if (fill.size() == 1) {
        gradient.setColorAt(0, fill.first());
        gradient.setColorAt(1, fill.first());
    } else {
        for (int i = 0; i < fill.size(); ++i)
            gradient.setColorAt(qreal(i) / (fill.size() - 1), fill.at(i));
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawPath(path);

    if (look.border.isValid() && look.border.alpha() != 0) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(look.border, 1));
        painter->drawPath(path);
    }
}

void FolderTabPainter::setFillColors(const QList<QColor> &c)
{
    if (!shouldRepaint(m_look.fill, c))
        return;
    m_look.fill = c;
    Q_EMIT fillColorsChanged();
    _changed();
}

void FolderTabPainter::setBorderColor(const QColor &c)
{
    if (m_look.border == c)
        return;
    m_look.border = c;
    Q_EMIT borderColorChanged();
    _changed();
}

void FolderTabPainter::setShadowColor(const QColor &c)
{
    if (m_look.shadow == c)
        return;
    m_look.shadow = c;
    Q_EMIT shadowColorChanged();
    _changed();
}

#define QUENMORA_GEOMETRY_SETTER(name, member)                                                                 \
    void FolderTabPainter::name(qreal v)                                                                       \
    {                                                                                                          \
        if (qFuzzyCompare(member, v))                                                                          \
            return;                                                                                            \
        member = v;                                                                                            \
        Q_EMIT geometryChanged();                                                                              \
        _changed();                                                                                            \
    }
QUENMORA_GEOMETRY_SETTER(setRadius, m_look.radius)
QUENMORA_GEOMETRY_SETTER(setTabHeight, m_look.tabHeight)
QUENMORA_GEOMETRY_SETTER(setTabWidth, m_look.tabWidth)
QUENMORA_GEOMETRY_SETTER(setShadowMargin, m_look.shadowMargin)
#undef QUENMORA_GEOMETRY_SETTER

void FolderTabPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT geometryChanged();
        _changed();
    }
}

void FolderTabPainter::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged || change == ItemVisibleHasChanged)
        _prepare();
}

void FolderTabPainter::_changed()
{
    update();
    _prepare();
}
