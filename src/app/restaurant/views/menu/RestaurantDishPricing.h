#pragma once
// The pricing card of the dish form on the menus page: the price stepper, the platform rows and
// the variation cards.
#include "restaurant/models/PosReferenceRecords.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

// The compact price input: keeps its own text while the user types, reports every change,
// steps by 10 within 0 to 999999, writes the number in its normal form when the focus leaves,
// and follows a new owner value while it is not focused.
class RestaurantPriceStepper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)

public:
    explicit RestaurantPriceStepper(QObject *parent = nullptr);

    QString text() const { return m_text; }
    double value() const { return m_value; }
    // The owner's value: the first one sets the text; later ones replace it only while the
    // field is not focused and the text shows another number.
    void setValue(double value);
    bool focused() const { return m_focused; }
    // Losing the focus writes the text's number (0 when it does not read) and reports it.
    void setFocused(bool focused);
    // An own price beside the dish's price: 0 is no own price and shows as an empty text.
    Q_PROPERTY(bool blankAtZero READ blankAtZero WRITE setBlankAtZero NOTIFY textChanged)
    bool blankAtZero() const { return m_blankAtZero; }
    void setBlankAtZero(bool blank);
    // Every edit reports the number read, 0 when it does not read; the text stays as typed.
    Q_INVOKABLE void edit(const QString &text);
    // The arrows: +10 or -10.
    Q_INVOKABLE void step(double delta);

Q_SIGNALS:
    void textChanged();
    void valueChanged();
    void focusedChanged();
    // A number for the owner.
    void edited(double value);

private:
    void setText(const QString &text);
    QString formatted(double value) const;
    QString m_text;
    bool m_blankAtZero = false;
    double m_value = 0;
    bool m_hasValue = false;
    bool m_focused = false;
};

// The delivery-platform rows of one block (the item's, or a variation's): the platforms priced
// and the prices typed, keyed by the trimmed platform name. A row shows what is stored: its own
// price, else nothing (the dish's price is charged there).
class RestaurantPlatformPrices : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY platformsChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY platformsChanged)

public:
    enum Role { PlatformIdRole = Qt::UserRole + 1, NameRole, KeyRole, IsDefaultRole, IconRole, TintRole, LogoUrlRole,
                ValueRole, OwnPriceRole };
    explicit RestaurantPlatformPrices(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_platforms.size()); }
    QString badgeText() const;
    void setPlatforms(const QList<PosDeliveryPlatform> &platforms);
    // The row's own price; 0 when it has none.
    double valueAt(int row) const;
    Q_INVOKABLE void setPrice(int row, double value);
    // The typed prices in the order they were first typed.
    const QList<QPair<QString, double>> &typed() const { return m_typed; }

Q_SIGNALS:
    void platformsChanged();

private:
    QList<PosDeliveryPlatform> m_platforms;
    QList<QPair<QString, double>> m_typed;
};

// The variation cards: name, price, Dine In and Pickup prices and the platform rows of each,
// the open card, adding and removing.
class RestaurantVariationCards : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, NameRole, PriceRole, PriceTextRole, DineInPriceRole, PickupPriceRole,
                OpenRole, RemovableRole, PlatformsRole };
    explicit RestaurantVariationCards(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_cards.size()); }
    int openCard() const { return m_open; }
    void setPlatforms(const QList<PosDeliveryPlatform> &platforms);

    // "Regular" (the form's start) or "Variation <n>", opened.
    void addCard(const QString &name);
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void toggle(int row);
    // Kept without redrawing the card.
    Q_INVOKABLE void setName(int row, const QString &name);
    Q_INVOKABLE void setPrice(int row, double price);
    Q_INVOKABLE void setDineInPrice(int row, double price);
    Q_INVOKABLE void setPickupPrice(int row, double price);

    struct Card {
        QString name;
        double price = 0;
        double dineIn = 0;
        double pickup = 0;
        RestaurantPlatformPrices *platforms = nullptr;
    };
    const QList<Card> &cards() const { return m_cards; }

Q_SIGNALS:
    void countChanged();

private:
    void changedRoles(int row, const QList<int> &roles);
    QList<Card> m_cards;
    QList<PosDeliveryPlatform> m_platforms;
    int m_open = 0;
};
