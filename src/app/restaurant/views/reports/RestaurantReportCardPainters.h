#pragma once
// The drawn shapes of the report total cards: the compact folder card (a folder front with a
// raised tab on its left, over a plain back panel) and the creative bubble card (a speech
// bubble with a ring-and-dot mark and a trace line along its right side).
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include "ThemeColours.h"

// The folder front outline: corner radius 16, the tab ending at 0.42 of the width (kept within
// 40 and width - 40) and the body's top edge 10 below the tab's.
class FolderFrontClipper {
public:
    static constexpr qreal cornerRadius = 16;
    static constexpr qreal tabRatio = 0.42;
    static constexpr qreal stepDepth = 10;

    static qreal tabEnd(qreal width);
    static QPainterPath getClip(QSizeF size);
    // The outline depends only on the size: a new clipper never asks for a new outline.
    static bool shouldReclip(const FolderFrontClipper &) { return false; }
};

// The front panel of a folder card: the folder outline filled with a gradient from the top-left
// to the bottom-right corner.
class FolderFrontPanel : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor firstColor READ firstColor WRITE setFirstColor NOTIFY changed)
    Q_PROPERTY(QColor secondColor READ secondColor WRITE setSecondColor NOTIFY changed)

public:
    explicit FolderFrontPanel(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QColor firstColor() const { return m_first; }
    void setFirstColor(const QColor &c);
    QColor secondColor() const { return m_second; }
    void setSecondColor(const QColor &c);

Q_SIGNALS:
    void changed();

private:
    QColor m_first = Qt::white;
    QColor m_second = Qt::white;
};

// Strokes the folder outline over the front panel.
class FolderBorderPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)

public:
    explicit FolderBorderPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    // Repaints when the colour or the stroke width differs.
    static bool shouldRepaint(const QColor &oldColor, qreal oldWidth, const QColor &newColor, qreal newWidth)
    {
        return oldColor != newColor || !qFuzzyCompare(oldWidth, newWidth);
    }

    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal w);

Q_SIGNALS:
    void changed();

private:
    QColor m_color = QColor(quenmora::theme::divider);
    qreal m_strokeWidth = 1;
};

// The speech bubble behind a creative card's content.
class CreativeBubbleCardPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY changed)

public:
    explicit CreativeBubbleCardPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    // The body with its tail; the open trace line; the centre of the ring and dot.
    static QPainterPath bodyPath(QSizeF size);
    static QPainterPath tracePath(QSizeF size);
    static QPointF ringCentre(QSizeF size) { return QPointF(0.65 * size.width(), 3); }

    static bool shouldRepaint(const QColor &oldFill, const QColor &oldBorder, const QColor &oldAccent,
                              const QColor &newFill, const QColor &newBorder, const QColor &newAccent)
    {
        return oldFill != newFill || oldBorder != newBorder || oldAccent != newAccent;
    }

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &c);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &c);
    QColor accentColor() const { return m_accent; }
    void setAccentColor(const QColor &c);

Q_SIGNALS:
    void changed();

private:
    QColor m_fill = Qt::white;
    QColor m_border = QColor(quenmora::theme::divider);
    QColor m_accent = QColor(quenmora::theme::sky400);
};
