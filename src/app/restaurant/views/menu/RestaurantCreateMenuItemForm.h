#pragma once
// The full-page item creation form: product information, the pricing card with its platform
// rows and variation cards, the price stepper, the quick category add, the photo and the save.
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/menu/RestaurantMenuRules.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class RestaurantController;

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
    QString m_text;
    double m_value = 0;
    bool m_hasValue = false;
    bool m_focused = false;
};

// The delivery-platform rows of one block (the item's, or a variation's): the platforms priced
// and the prices typed, keyed by the trimmed platform name; a row without its own price shows
// the price typed last in the block.
class RestaurantPlatformPrices : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY platformsChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY platformsChanged)

public:
    enum Role { PlatformIdRole = Qt::UserRole + 1, NameRole, KeyRole, IsDefaultRole, IconRole, TintRole, LogoUrlRole,
                ValueRole };
    explicit RestaurantPlatformPrices(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_platforms.size()); }
    QString badgeText() const;
    void setPlatforms(const QList<PosDeliveryPlatform> &platforms);
    double valueAt(int row) const;
    Q_INVOKABLE void setPrice(int row, double value);
    // The typed prices in the order they were first typed.
    const QList<QPair<QString, double>> &typed() const { return m_typed; }

Q_SIGNALS:
    void platformsChanged();

private:
    QList<PosDeliveryPlatform> m_platforms;
    QList<QPair<QString, double>> m_typed;
    double m_last = 0;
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

class RestaurantCreateMenuItemForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(QString preparationText MEMBER m_preparationText NOTIFY changed)
    Q_PROPERTY(QVariantList menuChoices READ menuChoices NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY choicesChanged)
    // Positions in the choices; -1 shows "--".
    Q_PROPERTY(int menuIndex READ menuIndex NOTIFY choicesChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY choicesChanged)
    // Which menu or category a save takes while none is chosen; empty once one is.
    Q_PROPERTY(QString menuNote READ menuNote NOTIFY choicesChanged)
    Q_PROPERTY(QString categoryNote READ categoryNote NOTIFY choicesChanged)
    Q_PROPERTY(int itemType READ itemType WRITE setItemType NOTIFY changed)
    Q_PROPERTY(QVariantList itemTypeOptions READ itemTypeOptions CONSTANT)
    Q_PROPERTY(bool isAvailable MEMBER m_isAvailable NOTIFY changed)
    Q_PROPERTY(QString imageLabel READ imageLabel NOTIFY changed)
    Q_PROPERTY(QString imagePreview READ imagePreview NOTIFY changed)
    // What the form does with a chosen picture.
    Q_PROPERTY(QString imageHint READ imageHint CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool hasVariations READ hasVariations WRITE setHasVariations NOTIFY changed)
    Q_PROPERTY(double basePrice MEMBER m_basePrice NOTIFY changed)
    Q_PROPERTY(double dineInPrice MEMBER m_dineInPrice NOTIFY changed)
    Q_PROPERTY(double pickupPrice MEMBER m_pickupPrice NOTIFY changed)
    Q_PROPERTY(RestaurantPlatformPrices *platforms READ platforms CONSTANT)
    Q_PROPERTY(RestaurantVariationCards *variations READ variations CONSTANT)

public:
    explicit RestaurantCreateMenuItemForm(QObject *parent = nullptr);
    explicit RestaurantCreateMenuItemForm(RestaurantController &controller, QObject *parent = nullptr);
    ~RestaurantCreateMenuItemForm() override;

    // The start: the platforms and taxes load without waiting; the first menu and category are
    // chosen; the first variation "Regular".
    Q_INVOKABLE void start();

    QVariantList menuChoices() const;
    QVariantList categoryChoices() const;
    int menuIndex() const;
    int categoryIndex() const;
    Q_INVOKABLE void chooseMenu(int index);
    Q_INVOKABLE void chooseCategory(int index);
    QString menuNote() const;
    QString categoryNote() const;
    const QList<quenmora::menu::MenuEntry> &menus() const { return m_menus; }
    const QList<quenmora::menu::MenuEntry> &categories() const { return m_categories; }

    int itemType() const { return int(m_itemType); }
    void setItemType(int type);
    QVariantList itemTypeOptions() const;
    Q_INVOKABLE void preparationUp();
    Q_INVOKABLE void preparationDown();

    QString imageLabel() const;
    QString imagePreview() const;
    static QString imageHint();
    // "Choose File": the platform's picture picker; a cancel changes nothing.
    Q_INVOKABLE void pickPhoto();
    QCoro::Task<> runPickPhoto();
    bool adoptPhoto(const QString &path);

    bool hasVariations() const { return m_hasVariations; }
    void setHasVariations(bool on);
    RestaurantPlatformPrices *platforms() { return &m_platforms; }
    RestaurantVariationCards *variations() { return &m_variations; }

    // "Add": false (the dialog stays) for a blank name; otherwise the category is created, and
    // chosen only when the server created it.
    Q_INVOKABLE bool quickAddCategory(const QString &name);
    QCoro::Task<bool> runQuickAdd(QString name);

    struct Built {
        std::optional<RestaurantMenuItem> item;
        QString error;
    };
    Built build() const;
    // "Save": the checks, then the controller's create; saved(name) when the server took it.
    Q_INVOKABLE void save();
    QCoro::Task<bool> runSave();
    bool saving() const { return m_saving; }

    // Local ids take this time (tests fix it).
    void setNowMs(std::function<qint64()> now) { m_now = std::move(now); }

Q_SIGNALS:
    void changed();
    void choicesChanged();
    void saved(const QString &name);

private:
    void refreshChoices();
    // The start's first menu and category, also once the lists arrive after the start.
    void chooseFirstUntouched();
    void refreshPlatforms();
    int indexOf(const QList<quenmora::menu::MenuEntry> &choices, const std::optional<QString> &selection) const;
    // The id a save sends: the chosen entry's, else the first entry's, else none.
    QString resolvedId(const QList<quenmora::menu::MenuEntry> &choices, const std::optional<QString> &selection) const;
    QString note(const QList<quenmora::menu::MenuEntry> &choices, const std::optional<QString> &selection, const char *what) const;

    RestaurantController &m_c;
    QString m_name, m_description, m_preparationText;
    QList<quenmora::menu::MenuEntry> m_menus, m_categories;
    std::optional<QString> m_menuId, m_categoryId;
    // A choice made (or cleared) by the user, or by a quick add, is kept as it is.
    bool m_menuTouched = false, m_categoryTouched = false;
    bool m_started = false;
    FoodType m_itemType = FoodType::veg;
    bool m_isAvailable = true;
    struct Photo {
        QByteArray bytes;
        QString uploadName;
        QString shownName;
        QString path;
    };
    std::optional<Photo> m_photo;
    bool m_saving = false;
    bool m_hasVariations = false;
    double m_basePrice = 0, m_dineInPrice = 0, m_pickupPrice = 0;
    RestaurantPlatformPrices m_platforms;
    RestaurantVariationCards m_variations;
    std::function<qint64()> m_now;
};
