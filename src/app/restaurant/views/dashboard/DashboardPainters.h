#pragma once
// The drawn shapes of the dashboard: the folder front of a statistic card (its gradient fill and
// its outline) and the small pointer under a section's heading label.
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The folder front: the outline filled with a gradient from the top left to the bottom right,
// then stroked with the border colour.
class DashboardFolderFront : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)

public:
    explicit DashboardFolderFront(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QColor startColor() const { return m_start; }
    void setStartColor(const QColor &c);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor &c);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &c);

Q_SIGNALS:
    void changed();

private:
    void set(QColor &field, const QColor &c);
    QColor m_start = Qt::white;
    QColor m_end = Qt::white;
    QColor m_border = QColor(0, 0, 0, 20);
};

// The downward pointer: a filled triangle whose two slanted sides are stroked; its top reaches
// half a unit above the box so that it covers the label's bottom border.
class DashboardPointer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)

public:
    explicit DashboardPointer(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &c);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &c);

Q_SIGNALS:
    void changed();

private:
    QColor m_fill = Qt::white;
    QColor m_border = QColor(0, 0, 0, 20);
};
