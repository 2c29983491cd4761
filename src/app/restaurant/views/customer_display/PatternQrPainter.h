#pragma once
// The payment view's QR-style pattern: three finder marks, 48 fixed cells and a centre badge
// on a 19-module grid. It encodes nothing.
#include <QtCore/QPoint>
#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include "ThemeColours.h"

class PatternQrPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

public:
    explicit PatternQrPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
    // The cells as (column, row), in the order they are painted.
    static const QList<QPoint> &cells();

Q_SIGNALS:
    void changed();

private:
    QColor m_color = QColor(quenmora::theme::primary);
};
