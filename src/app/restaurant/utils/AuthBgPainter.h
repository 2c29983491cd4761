#pragma once
// The dark backdrop of the sign-in, sign-up and password reset pages: a vertical gradient, a
// faint honeycomb, two corner glows and two wave bands. Drawn from the area's size alone.
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class AuthBgPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The backdrop is clipped to a rounded rectangle of this radius.
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY radiusChanged)

public:
    explicit AuthBgPainter(QQuickItem *parent = nullptr);

    static constexpr qreal hexRadius = 40;
    static constexpr qreal rowStep = 60;
    static constexpr qreal columnStep = 69.28;

    struct Wave {
        qreal baseline;   // fraction of the height
        qreal amplitude;
        qreal frequency;
        qreal phase;      // radians
    };
    static constexpr Wave firstWave{0.75, 20, 3, 0};
    static constexpr Wave secondWave{0.82, 15, 4, 1};

    // Centres of the honeycomb's cells, row by row.
    static QList<QPointF> hexCentres(QSizeF size);
    // One pointy-top hexagon of the honeycomb.
    static QPolygonF hexagon(QPointF centre, qreal radius = hexRadius);
    static QPainterPath wavePath(QSizeF size, const Wave &wave);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void radiusChanged();

private:
    qreal m_radius = 0;
};
