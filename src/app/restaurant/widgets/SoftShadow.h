#pragma once
// A soft drop shadow of a rounded rectangle, drawn in an item that stands behind the shape and
// reaches past it by the blur (place it with negative margins of `spread`).
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY changed)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY changed)
    // How far the item reaches past the shape on every side (the blur, plus the offset).
    Q_PROPERTY(qreal spread READ spread NOTIFY changed)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    qreal blur() const { return m_blur; }
    void setBlur(qreal b);
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal o);
    qreal spread() const { return m_blur + std::abs(m_offsetY); }

Q_SIGNALS:
    void changed();

private:
    QColor m_color = QColor(0, 0, 0, 64);
    qreal m_radius = 0;
    qreal m_blur = 14;
    qreal m_offsetY = 4;
};
