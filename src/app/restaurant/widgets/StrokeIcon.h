#pragma once
// The application's stroke icons: line drawings in a 24-unit square, drawn in one colour.
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class StrokeIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)

public:
    explicit StrokeIcon(QQuickItem *parent = nullptr);

    // The SVG elements of an icon (empty for an unknown name).
    static QString elements(const QString &name);
    static QStringList names();
    // The whole SVG document of an icon in the given colour.
    static QByteArray document(const QString &name, const QColor &color, qreal strokeWidth = 2);

    void paint(QPainter *painter) override;

    QString name() const { return m_name; }
    void setName(const QString &n);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal w);

Q_SIGNALS:
    void changed();

private:
    QString m_name;
    QColor m_color = Qt::black;
    qreal m_strokeWidth = 2;
};
