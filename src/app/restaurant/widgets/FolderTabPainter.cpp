/*
 * Paints a folder-shaped panel, its tab at the top left, with soft shadows, a gradient fill and a
 * border. What a drawing depends on is gathered in a Look, so draw() serves both a frame's paint()
 * and a job on another thread. While the item is hidden, _prepare() has such a job draw the
 * picture ahead, _takePicture() receives it, and paint() uses it if the look still matches. The
 * counter m_asked, shared with the jobs, numbers the requests so that outdated ones are dropped.
 */
#include "restaurant/widgets/FolderTabPainter.h"

#include "restaurant/core/OffThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <algorithm>

// The counter is held by a shared pointer because a posted job may outlive the painter and still
// reads it.
FolderTabPainter::FolderTabPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_asked(std::make_shared<std::atomic<quint64>>(0))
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
    // On a narrow shape the upper limit falls below 160, and std::clamp must not be given crossed
    // limits. At width 200 the tab ends at 130 or less; at width 400 it is kept between 160 and
    // 260.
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
    // Runs from the bottom left along the bottom, up the right side and back along the top, with t
    // the height of the tab above the body.
    p.moveTo(0, h - r);
    p.quadTo(0, h, r, h);
    p.lineTo(w - r, h);
    p.quadTo(w, h, w, h - r);
    p.lineTo(w, t + r);
    p.quadTo(w, t, w - r, t);
    p.lineTo(e + 28, t);
    // The slope is 28 wide, and its control points lie level with its two ends, so it meets both
    // straight edges without a corner.
    p.cubicTo(e + 14, t, e + 11.2, 0, e, 0);
    p.lineTo(r, 0);
    p.quadTo(0, 0, 0, r);
    p.closeSubpath();
    return p;
}

qreal FolderTabPainter::currentTabEnd() const
{
    // The margin comes off both sides as in draw(), so the result counts from the left edge of the
    // shape, not of the item.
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
    // The opacity is split over overlapping strokes, from widest to narrowest, so it builds up
    // towards the outline. For elevation 18 the shadow moves down 6.3 and the pens go from 28.8 to
    // 4.8; half of each lies outside the outline, hence the doubling.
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
    // Size and pixel ratio are read afresh, so comparing two looks also notices a resize or a move
    // to another screen.
    look.size = size();
    look.pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return look;
}

// Qt Quick calls paint() while the user-interface thread waits for the frame's synchronisation:
// the members are read and written here as on that thread.
void FolderTabPainter::paint(QPainter *painter)
{
    const Look look = _look();
    // The picture is taken out whether it fits or not, so it serves one frame at most and its
    // memory is released.
    const QImage picture = std::exchange(m_picture, QImage());
    const bool forNow = m_wanted == look;
    if (!picture.isNull() && forNow) {
        painter->drawImage(QRectF(QPointF(0, 0), look.size), picture);
        ++m_counts.fromPicture;
        return;
    }
    // Hidden while its picture is being drawn: painted when the picture is in.
    if (m_pending && forNow && !isVisible()) {
        ++m_counts.waitedForPicture;
        return;
    }
    draw(painter, look);
    ++m_counts.drawn;
}

void FolderTabPainter::_prepare()
{
    const Look look = _look();
    if (isVisible() || !window() || look.size.isEmpty())
        return;
    // The same look is not asked for twice while its job runs or its picture waits. Once paint()
    // has used the picture, hiding the item asks for a new one.
    if (m_wanted == look && (m_pending || !m_picture.isNull()))
        return;
    m_wanted = look;
    m_picture = QImage();
    m_pending = true;
    // Raising the number outdates the jobs posted before.
    const quint64 asked = ++*m_asked;
    // The job holds no part of the painter: it draws the look it was given and hands the picture
    // back to the user-interface thread, where the painter (if it still exists) takes it when it
    // is still the one asked for. Only then can a frame paint it.
    quenmora::work::post([self = QPointer(this), latest = m_asked, look, asked]() mutable {
        if (latest->load(std::memory_order_relaxed) != asked)
            return;  // asked again meanwhile: the later job draws it
        // A look of 200 by 100 at ratio 1.5 needs 300 by 150 pixels; with the ratio set on the
        // image, draw() still works in item units.
        const QSize pixels = (look.size * look.pixelRatio).toSize();
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(look.pixelRatio);
        picture.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is moved away; an image must not
            // be handed on while it is painted on.
            QPainter painter(&picture);
            draw(&painter, look);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = std::move(self), asked, picture = std::move(picture)]() mutable {
                if (self)
                    self->_takePicture(asked, std::move(picture));
            },
            Qt::QueuedConnection);
    });
}

void FolderTabPainter::_takePicture(quint64 asked, QImage picture)
{
    // Checked again because a request can become outdated while its job is drawing or its result
    // waits in the event queue.
    if (!m_pending || asked != m_asked->load(std::memory_order_relaxed))
        return;
    m_pending = false;
    m_picture = std::move(picture);
    update();
}

void FolderTabPainter::draw(QPainter *painter, const Look &look)
{
    const qreal m = look.shadowMargin;
    // The margin on each side leaves room for the shadow: 300 by 200 with a margin of 20 gives a
    // shape of 260 by 160.
    const QSizeF size(look.size.width() - 2 * m, look.size.height() - 2 * m);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(m, m);
    const QPainterPath path = outline(size, look.radius, look.tabHeight, look.tabWidth);

    // The look's shadow colour only switches the shadows on; the two layers have fixed colours of
    // their own.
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
    // One colour is set at both ends, as the formula below would divide by zero. Three colours
    // land at 0, 0.5 and 1.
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

    // An invalid QColor still reports full opacity, so the alpha test alone would not leave out
    // the border.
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

// The value is stored before the signal, so handlers read the new one. The four setters share
// geometryChanged with a resize.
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
    // A mere move needs no new drawing, since the look holds no position.
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT geometryChanged();
        _changed();
    }
}

void FolderTabPainter::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Shown before its picture came: the frame that shows it draws it, and the picture is not
    // taken when it comes.
    if (change == ItemVisibleHasChanged && isVisible() && m_pending) {
        m_pending = false;
        // A job that has not yet begun drawing sees the new number and stops at once.
        ++*m_asked;
        update();
    }
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged || change == ItemVisibleHasChanged)
        _prepare();
}

void FolderTabPainter::_changed()
{
    // update() serves a visible item, and _prepare() acts only on a hidden one, so both are called
    // whatever the state.
    update();
    _prepare();
}
