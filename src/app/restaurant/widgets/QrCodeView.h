#pragma once
// A QR code drawn from a text: error correction L (never raised), the smallest version that
// fits, dark modules on a transparent ground, no quiet zone of its own (the item behind it
// gives the white border). Modules are whole pixels, centred in the item.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include "ThemeColours.h"

class QrCodeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)
    // False when the text is empty or too long for any QR version.
    Q_PROPERTY(bool encodable READ encodable NOTIFY textChanged)

public:
    explicit QrCodeView(QQuickItem *parent = nullptr);

    // The dark modules, row by row; empty when the text is empty or too long for a QR code.
    static QList<QList<bool>> modulesOf(const QString &text);
    // The code on a white square of side pixels, with a quiet zone of at least 10 pixels and
    // four modules: the picture a download saves.
    static QImage render(const QString &text, int side, const QColor &dark = QColor(quenmora::theme::primary));

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int moduleCount() const { return int(m_modules.size()); }
    bool encodable() const { return !m_modules.isEmpty(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void colorChanged();

private:
    QString m_text;
    QColor m_color{Qt::black};
    QList<QList<bool>> m_modules;
};
