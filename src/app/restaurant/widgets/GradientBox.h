#pragma once
// A rounded box filled with a two-colour linear gradient from its top-left to its bottom-right
// corner (or top to bottom), optionally with the sign-in panel's two faint white discs.
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class GradientBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor MEMBER m_start NOTIFY changed)
    Q_PROPERTY(QColor endColor MEMBER m_end NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(bool vertical MEMBER m_vertical NOTIFY changed)
    Q_PROPERTY(bool discs MEMBER m_discs NOTIFY changed)
    Q_PROPERTY(QColor borderColor MEMBER m_border NOTIFY changed)

public:
    explicit GradientBox(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor m_start = Qt::white;
    QColor m_end = Qt::white;
    QColor m_border = Qt::transparent;
    qreal m_radius = 0;
    bool m_vertical = false;
    bool m_discs = false;
};
