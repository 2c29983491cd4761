#pragma once
// The folder-shaped card behind the shell's top bar and main screen: a body with a tab on its
// top-left edge whose right side slants down into the body.
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

class FolderTabPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QColor> fillColors READ fillColors WRITE setFillColors NOTIFY fillColorsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY geometryChanged)
    Q_PROPERTY(qreal tabHeight READ tabHeight WRITE setTabHeight NOTIFY geometryChanged)
    Q_PROPERTY(qreal tabWidth READ tabWidth WRITE setTabWidth NOTIFY geometryChanged)
    // Room around the folder for its shadow: the folder is drawn inset by this much.
    Q_PROPERTY(qreal shadowMargin READ shadowMargin WRITE setShadowMargin NOTIFY geometryChanged)
    Q_PROPERTY(qreal tabEnd READ currentTabEnd NOTIFY geometryChanged)

public:
    explicit FolderTabPainter(QQuickItem *parent = nullptr);

    static QList<QColor> defaultFillColors();

    // Where the tab's top edge ends: the tab width limited to 160 .. 0.65 × width. On a card
    // too narrow for that range the upper limit wins, so the tab stays within the card.
    static qreal tabEnd(qreal width, qreal tabWidth);
    // The folder's outline in a canvas of the given size.
    static QPainterPath outline(QSizeF size, qreal radius, qreal tabHeight, qreal tabWidth);
    // A new painter repaints when its fill colours differ from the old one's.
    static bool shouldRepaint(const QList<QColor> &oldFill, const QList<QColor> &newFill) { return oldFill != newFill; }

    void paint(QPainter *painter) override;

    QList<QColor> fillColors() const { return m_look.fill; }
    void setFillColors(const QList<QColor> &c);
    QColor borderColor() const { return m_look.border; }
    void setBorderColor(const QColor &c);
    QColor shadowColor() const { return m_look.shadow; }
    void setShadowColor(const QColor &c);
    qreal radius() const { return m_look.radius; }
    void setRadius(qreal r);
    qreal tabHeight() const { return m_look.tabHeight; }
    void setTabHeight(qreal t);
    qreal tabWidth() const { return m_look.tabWidth; }
    void setTabWidth(qreal t);
    qreal shadowMargin() const { return m_look.shadowMargin; }
    void setShadowMargin(qreal m);
    qreal currentTabEnd() const;

    // What a painter draws: its size, pixel ratio, colours and shape.
    struct Look {
        QSizeF size;
        qreal pixelRatio = 1;
        QList<QColor> fill;
        QColor border;
        QColor shadow;
        qreal radius = 26;
        qreal tabHeight = 36;
        qreal tabWidth = 280;
        qreal shadowMargin = 0;
        bool operator==(const Look &) const = default;
    };
    // Draws the folder of that look (the painter at the item's origin).
    static void draw(QPainter *painter, const Look &look);
    // How the painter's frames went: the folder drawn in the frame, painted from the picture
    // drawn ahead, or left out while that picture is being drawn (hidden, so nothing shows).
    struct PaintCounts {
        int drawn = 0;
        int fromPicture = 0;
        int waitedForPicture = 0;
    };
    PaintCounts paintCounts() const { return m_counts; }

Q_SIGNALS:
    void fillColorsChanged();
    void borderColorChanged();
    void shadowColorChanged();
    void geometryChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    Look _look() const;
    void _changed();
    // While the painter is hidden (its page built ahead), its picture is drawn on the worker
    // thread, so that the frame that first shows it does not draw it.
    void _prepare();
    // The worker's picture for the look asked for `asked`-th, on the user-interface thread.
    void _takePicture(quint64 asked, QImage picture);

    // The properties; its size and pixel ratio are filled in when it is drawn.
    Look m_look;
    // The picture drawn ahead: the look it is for, whether the worker is still drawing it, and
    // the picture once handed back, until a frame paints it. Used on the user-interface thread,
    // and by paint(), which runs while that thread is held.
    Look m_wanted;
    bool m_pending = false;
    QImage m_picture;
    // How many pictures were asked for: a job whose look is no longer the last one asked for
    // skips it, and its picture is not taken.
    std::shared_ptr<std::atomic<quint64>> m_asked;
    PaintCounts m_counts;
};

namespace quenmora::paint {
// A soft shadow of a path: the shape spread by the blur in fading steps, moved down by the
// elevation's offset. Shared by the painters of the shell and the sign-in pages.
void softShadow(QPainter *painter, const QPainterPath &path, const QColor &color, qreal elevation);
}
