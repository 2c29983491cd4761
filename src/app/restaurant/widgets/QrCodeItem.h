#pragma once
// A QR code of a text on a white ground: square modules, error-correction level L, the smallest
// version that holds the text, and a quiet margin inside the square. A text too long for any
// version leaves the square blank.
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int size READ size NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Modules per side; 0 when the text fits no version.
    int size() const { return m_modules.width(); }
    // The modules as an image, one pixel per module (black on white).
    const QImage &modules() const { return m_modules; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void marginChanged();
    void colorChanged();

private:
    QString m_text;
    qreal m_margin = 10;
    QColor m_color = QColor(0x1E, 0x29, 0x3B);
    QImage m_modules;
};
