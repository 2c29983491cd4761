#pragma once
// The view models of the cart's two small dialogs: a line's cooking note and the guest count.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ViewDomains.h"

class CartDomain;


class PosNoteDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The line's position in the cart when the dialog opened; setting it remembers that line.
    Q_PROPERTY(int cartIndex READ cartIndex WRITE setCartIndex NOTIFY cartIndexChanged)
    // The line's note when the dialog opened ("" for none).
    Q_PROPERTY(QString initialNote READ initialNote NOTIFY cartIndexChanged)

public:
    explicit PosNoteDialogModel(QObject *parent = nullptr);
    PosNoteDialogModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int cartIndex() const { return m_cartIndex; }
    void setCartIndex(int index);
    QString initialNote() const;

    // Stores the trimmed text as the note of the line the dialog opened for and shows
    // "Note saved!"; a line that has left the cart meanwhile gets nothing and the user is told.
    // True when the note was stored.
    Q_INVOKABLE bool save(const QString &text);

    static inline const QString goneText = QStringLiteral("This item is no longer in the cart; the note was not saved.");

Q_SIGNALS:
    void cartIndexChanged();

private:
    // Where the remembered line is now, or -1.
    int lineIndex() const;

    CartDomain &m_cart;
    int m_cartIndex = -1;
    QString m_lineKey;
};

class PosPaxDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialText READ initialText NOTIFY initialTextChanged)

public:
    explicit PosPaxDialogModel(QObject *parent = nullptr);
    PosPaxDialogModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    // The present guest count as the field starts with it.
    QString initialText() const;
    // The typed count within 1..100 becomes the guest count; other text keeps it.
    Q_INVOKABLE void save(const QString &text);

Q_SIGNALS:
    void initialTextChanged();

private:
    CartDomain &m_cart;
};
