/*
 * Judges what a Qt Quick window draws by combining item geometry with the pixels of a grab.
 * Geometry is worked out in scene units and turned into image pixels by pixels(), which applies
 * the device pixel ratio. problem() rules out the causes that item state can show before it
 * renders, then counts the label pixels that differ from the commonest nearby colour. outside()
 * needs geometry only, and drawnText() builds on the search in text(). The checks report in words,
 * with an empty string meaning that all is well.
 */
#include "Painted.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>

namespace quenmora::test {
namespace {

// How far around the label the background is sampled, in scene units.
constexpr qreal kRing = 3;
// A pixel stands out from the background when its luminance or its colour is this far from it
// (0-255 scales); a label is readable when at least kMinPixels of its pixels stand out.
constexpr int kLumaStep = 48;
constexpr int kColourStep = 96;
constexpr int kMinPixels = 6;

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString describe(const QQuickItem *item)
{
    const QRectF r = sceneRect(item);
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                       : item->objectName();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of the item the window can show: its scene rectangle cut by every clipping ancestor
// and by the window.
QRectF shownRect(const QQuickItem *item)
{
    // Rectangles that do not meet intersect to an empty one, and it stays empty through the later
    // cuts, so a label scrolled out of a clipping list ends up with nothing shown.
    QRectF r = sceneRect(item);
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip())
            r &= sceneRect(p);
    if (const QQuickWindow *w = item->window())
        r &= QRectF(0, 0, w->width(), w->height());
    return r;
}

// Opacity multiplies down the item tree: an item at 0.5 inside a parent at 0.5 is drawn at 0.25,
// though its own property still says 0.5.
qreal effectiveOpacity(const QQuickItem *item)
{
    qreal o = 1;
    for (const QQuickItem *p = item; p; p = p->parentItem())
        o *= p->opacity();
    return o;
}

QRect pixels(const QRectF &scene, const QImage &image)
{
    const qreal dpr = image.devicePixelRatio();
    const QRectF r(scene.x() * dpr, scene.y() * dpr, scene.width() * dpr, scene.height() * dpr);
    // Rounds outwards, so partly covered pixels count: at ratio 2, x 10.2 with width 5 spans 20.4
    // to 30.4 and gives pixels 20 to 30. The cut with the image keeps later pixel reads in range.
    return r.toAlignedRect() & image.rect();
}

int luma(QRgb c)
{
    // The weights add up to 1000, so the result stays within 0-255.
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// Either test is enough, because colours of equal brightness can still be told apart: (255,0,0)
// and (0,130,0) both have luma 76, but their squared distance is 65025 + 16900 = 81925, far above
// 96 * 96 = 9216.
bool standsOut(QRgb pixel, QRgb background)
{
    const int dr = qRed(pixel) - qRed(background);
    const int dg = qGreen(pixel) - qGreen(background);
    const int db = qBlue(pixel) - qBlue(background);
    return std::abs(luma(pixel) - luma(background)) >= kLumaStep
           || dr * dr + dg * dg + db * db >= kColourStep * kColourStep;
}

// The colour seen most often in the ring of pixels around `inner` inside `outer`; the edge
// pixels of `inner` when the ring is empty (a label filling its control).
QRgb background(const QImage &image, const QRect &inner, const QRect &outer)
{
    QHash<QRgb, int> seen;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.contains(x, y))
                ++seen[image.pixel(x, y) | 0xff000000u];
    // The edge of the label stands in for the ring here, on the expectation that glyphs cover less
    // of it than the background does. Corner pixels are counted twice.
    if (seen.isEmpty()) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            ++seen[image.pixel(x, inner.top()) | 0xff000000u];
            ++seen[image.pixel(x, inner.bottom()) | 0xff000000u];
        }
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            ++seen[image.pixel(inner.left(), y) | 0xff000000u];
            ++seen[image.pixel(inner.right(), y) | 0xff000000u];
        }
    }
    // There is at least one entry to pick from as long as `inner` is not empty, which problem()
    // checks before it calls this.
    const auto most = std::max_element(seen.cbegin(), seen.cend());
    return most.key();
}

QImage grab(QQuickItem *item)
{
    QImage image = item->window()->grabWindow();
    const qreal dpr = image.devicePixelRatio();
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The ratio is carried over to the converted image because pixels() reads it from there.
    image.setDevicePixelRatio(dpr);
    return image;
}

// A text's lines as laid out, which run past the item when they do not fit in it.
QRectF laidOutText(const QQuickItem *text)
{
    // These are read by name because the class behind Text is private to Qt Quick.
    const qreal w = text->property("contentWidth").toReal();
    const qreal h = text->property("contentHeight").toReal();
    const qreal left = text->property("leftPadding").toReal();
    const qreal right = text->property("rightPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal bottom = text->property("bottomPadding").toReal();
    const int hAlign = text->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    qreal x = left;
    // Text wider than its item gets an offset below zero, which shows the side it runs past. With
    // width 100, no padding and a content width of 140, right alignment gives x = -40 and centring
    // gives x = -20, so 20 stick out on each side.
    if (hAlign & Qt::AlignRight)
        x = text->width() - right - w;
    else if (hAlign & Qt::AlignHCenter)
        x = left + (text->width() - left - right - w) / 2;
    qreal y = top;
    if (vAlign & Qt::AlignBottom)
        y = text->height() - bottom - h;
    else if (vAlign & Qt::AlignVCenter)
        y = top + (text->height() - top - bottom - h) / 2;
    return text->mapRectToScene(QRectF(x, y, w, h));
}

}  // namespace

QString Painted::problem(QQuickItem *control, QQuickItem *label) const
{
    if (!control)
        return QStringLiteral("no control");
    if (!label)
        label = control->property("contentItem").value<QQuickItem *>();
    if (!label)
        return QStringLiteral("%1 has no label").arg(describe(control));
    if (!label->window())
        return QStringLiteral("%1 is in no window").arg(describe(label));
    if (!control->isVisible())
        return QStringLiteral("%1 is not visible").arg(describe(control));
    if (!label->isVisible())
        return QStringLiteral("label %1 is not visible").arg(describe(label));
    if (label->width() <= 0 || label->height() <= 0)
        return QStringLiteral("label %1 has no size").arg(describe(label));
    // An item at opacity 0 still reports itself visible, so this needs a test of its own.
    if (effectiveOpacity(label) < 0.05)
        return QStringLiteral("label %1 is transparent").arg(describe(label));
    const QRectF shown = shownRect(label);
    if (shown.isEmpty())
        return QStringLiteral("label %1 is clipped away").arg(describe(label));

    const QImage image = grab(label);
    const QRect inner = pixels(shown, image);
    if (inner.isEmpty())
        return QStringLiteral("label %1 is outside the window").arg(describe(label));
    // The ring is cut to the shown part of the control, so that what lies beyond the control is
    // not taken for its background. Joining `inner` back in covers a label that runs past the
    // control.
    const QRect outer = pixels(shown.adjusted(-kRing, -kRing, kRing, kRing) & shownRect(control), image) | inner;
    const QRgb back = background(image, inner, outer);
    int differing = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (standsOut(image.pixel(x, y), back))
                ++differing;
    if (differing >= kMinPixels)
        return QString();
    return QStringLiteral("label %1 does not stand out from its background %2: %3 of %4 pixels differ")
        .arg(describe(label), QColor(back).name())
        .arg(differing)
        .arg(inner.width() * inner.height());
}

QString Painted::outside(QQuickItem *item, QQuickItem *container) const
{
    if (!item || !container)
        return QStringLiteral("no item or no container");
    QRectF r = sceneRect(item);
    // A text that clips itself draws nothing beyond its own rectangle, so its laid-out size
    // matters only without clipping.
    if (item->inherits("QQuickText") && !item->clip())
        r |= laidOutText(item);
    const QRectF c = sceneRect(container);
    // Half a scene unit absorbs fractional positions. An overhang of 0.3 passes, while one of 0.7
    // is reported as the full 0.7.
    constexpr qreal slack = 0.5;
    QStringList sides;
    if (r.left() < c.left() - slack)
        sides << QStringLiteral("left by %1").arg(c.left() - r.left());
    if (r.top() < c.top() - slack)
        sides << QStringLiteral("top by %1").arg(c.top() - r.top());
    if (r.right() > c.right() + slack)
        sides << QStringLiteral("right by %1").arg(r.right() - c.right());
    if (r.bottom() > c.bottom() + slack)
        sides << QStringLiteral("bottom by %1").arg(r.bottom() - c.bottom());
    if (sides.isEmpty())
        return QString();
    return QStringLiteral("%1 (drawn %2,%3 %4x%5) runs past %6: %7")
        .arg(describe(item))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(describe(container), sides.join(QStringLiteral(", ")));
}

QQuickItem *Painted::text(QQuickItem *item) const
{
    // A hidden item ends the search of its whole subtree.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->inherits("QQuickText"))
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = text(child))
            return found;
    return nullptr;
}

QString Painted::drawnText(QQuickItem *item) const
{
    QQuickItem *label = text(item);
    if (!label)
        return QString();
    // The text property as the text item declares it, past any subclass's own.
    const QMetaObject *meta = label->metaObject();
    // Climbs to the class that declares the drawn text. Looking the name up on the label's own
    // class would find a subclass property of the same name first.
    while (meta && qstrcmp(meta->className(), "QQuickText") != 0)
        meta = meta->superClass();
    if (!meta)
        return QString();
    return meta->property(meta->indexOfProperty("text")).read(label).toString();
}

bool Painted::save(QQuickItem *item, const QString &path) const
{
    if (!item || !item->window())
        return false;
    const QImage image = grab(item);
    // Uses the full scene rectangle, so clipping ancestors do not shrink the saved picture; only
    // the window's edge does.
    const QRect r = pixels(sceneRect(item), image);
    return !r.isEmpty() && image.copy(r).save(path);
}

bool Painted::frame(QQuickItem *item, int timeout) const
{
    QQuickWindow *window = item ? item->window() : nullptr;
    // A window that is not exposed may never swap a frame, so this fails at once instead of using
    // up the timeout.
    if (!window || !window->isExposed())
        return false;
    // The spy is connected before the update is requested, so the frame that follows cannot be
    // missed.
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(timeout);
}

}  // namespace quenmora::test
