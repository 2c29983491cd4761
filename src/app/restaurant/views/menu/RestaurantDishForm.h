#pragma once
// The dish form: adding a dish (on the menus page, or in the menu screen's side panel) and
// editing one (in the panel). Name, description, preparation time, menu and category, food type,
// availability, the photo, the variations, the checks and the dish handed to the controller on
// saving are kept here once; what only the page shows (the pricing card, the choice notes, the
// quick category add) and what only the panel shows (the typed price, the variation rows, the tax
// box) sit beside them. The panel keeps one form; each opening starts it afresh, and what an
// earlier opening still runs (a save, a photo pick) does not reach a later one.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/menu/RestaurantDishPricing.h"
#include "restaurant/views/menu/RestaurantMenuRules.h"
#include "restaurant/views/common/RowPositionsModel.h"

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class AdminDomain;

class RestaurantDishForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The menus page's form (set before it starts); the panel's otherwise.
    Q_PROPERTY(bool page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(QString preparationText MEMBER m_preparationText NOTIFY changed)
    Q_PROPERTY(QVariantList menuOptions READ menuOptions NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY choicesChanged)
    Q_PROPERTY(QString selectedMenuId READ selectedMenuId WRITE setSelectedMenuId NOTIFY choicesChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId WRITE setSelectedCategoryId NOTIFY choicesChanged)
    // Positions in the options; -1 while none is chosen (the page shows "--").
    Q_PROPERTY(int selectedMenuIndex READ selectedMenuIndex NOTIFY choicesChanged)
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex NOTIFY choicesChanged)
    // The page: which menu or category a save takes while none is chosen; empty once one is.
    Q_PROPERTY(QString menuNote READ menuNote NOTIFY choicesChanged)
    Q_PROPERTY(QString categoryNote READ categoryNote NOTIFY choicesChanged)
    Q_PROPERTY(int foodType READ foodType WRITE setFoodType NOTIFY changed)
    Q_PROPERTY(QVariantList foodTypeOptions READ foodTypeOptions NOTIFY changed)
    Q_PROPERTY(bool inStock MEMBER m_inStock NOTIFY changed)
    Q_PROPERTY(bool showOnCustomerSite MEMBER m_showOnCustomerSite NOTIFY changed)
    Q_PROPERTY(bool variationsOn READ variationsOn WRITE setVariationsOn NOTIFY changed)
    Q_PROPERTY(QString photoPreview READ photoPreview NOTIFY changed)
    Q_PROPERTY(bool canRemovePhoto READ canRemovePhoto NOTIFY changed)
    // The page: the chosen file's name, and what the form does with a chosen picture.
    Q_PROPERTY(QString imageLabel READ imageLabel NOTIFY changed)
    Q_PROPERTY(QString imageHint READ imageHint CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // The panel's price and variation rows. The rows ("row": {name, price, own, ownCount}) are
    // drawn anew only when a row is added or removed or the panel opens: typing in a row keeps
    // its field (and what it holds) as it is.
    Q_PROPERTY(QString priceText MEMBER m_priceText NOTIFY changed)
    Q_PROPERTY(RowPositionsModel *variationRowModel READ variationRowModel CONSTANT)
    // The edit panel: the dish's own prices, one row per order type and per other price it holds
    // ({label, text}); an empty row charges the base price. Typing does not redraw the rows.
    Q_PROPERTY(QVariantList ownPriceRows READ ownPriceRows NOTIFY rowsChanged)
    // What an empty own price row charges: "Same as base (₹340)".
    Q_PROPERTY(QString ownPricePlaceholder READ ownPricePlaceholder NOTIFY changed)
    // The own prices that a changed price leaves as they were, said while typing; empty when none.
    Q_PROPERTY(QString priceNote READ priceNote NOTIFY changed)
    // Asked on "Update Item" while the note applies; empty otherwise. priceFollowText names the
    // choice that moves the own prices that matched the old price along with it (empty: none did).
    Q_PROPERTY(QString priceQuestion READ priceQuestion NOTIFY changed)
    Q_PROPERTY(QString priceFollowText READ priceFollowText NOTIFY changed)
    // What the question's choices do.
    Q_PROPERTY(QString priceQuestionHint READ priceQuestionHint NOTIFY changed)
    // The page's pricing card.
    Q_PROPERTY(double basePrice MEMBER m_basePrice NOTIFY changed)
    Q_PROPERTY(double dineInPrice MEMBER m_dineInPrice NOTIFY changed)
    Q_PROPERTY(double pickupPrice MEMBER m_pickupPrice NOTIFY changed)
    Q_PROPERTY(RestaurantPlatformPrices *platforms READ platforms CONSTANT)
    Q_PROPERTY(RestaurantVariationCards *variations READ variations CONSTANT)
    // The edit panel's tax box.
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY taxesChanged)
    Q_PROPERTY(QString taxBadge READ taxBadge NOTIFY taxesChanged)
    Q_PROPERTY(bool taxBadgeSelected READ taxBadgeSelected NOTIFY taxesChanged)
    // "loading", "empty" or "rows".
    Q_PROPERTY(QString taxListState READ taxListState NOTIFY taxesChanged)

public:
    explicit RestaurantDishForm(QObject *parent = nullptr);
    RestaurantDishForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    ~RestaurantDishForm() override;

    // The menus page's add form: the platforms and taxes load without waiting; the first menu and
    // category are chosen, also once the lists arrive later; the first variation "Regular".
    Q_INVOKABLE void start();
    // The add panel's defaults; the taxes reload without waiting.
    Q_INVOKABLE void openForAdd();
    // The edit panel over a dish (a RestaurantMenuItem); the taxes reload without waiting.
    Q_INVOKABLE void openForEdit(const QVariant &item);
    void openForEdit(const RestaurantMenuItem &item);
    // The panel closed: the opening ends.
    Q_INVOKABLE void closed();

    bool page() const { return m_page; }
    void setPage(bool page);
    bool isEdit() const { return m_isEdit; }

    QVariantList menuOptions() const;
    QVariantList categoryOptions() const;
    QString selectedMenuId() const { return m_menuId.value_or(QString()); }
    QString selectedCategoryId() const { return m_categoryId.value_or(QString()); }
    void setSelectedMenuId(const QString &id);
    void setSelectedCategoryId(const QString &id);
    int selectedMenuIndex() const;
    int selectedCategoryIndex() const;
    // The page's boxes: a position in the options, -1 for "--" (kept cleared).
    Q_INVOKABLE void chooseMenu(int index);
    Q_INVOKABLE void chooseCategory(int index);
    QString menuNote() const;
    QString categoryNote() const;

    int foodType() const { return int(m_foodType); }
    Q_INVOKABLE void setFoodType(int type);
    QVariantList foodTypeOptions() const;
    Q_INVOKABLE void preparationUp();
    Q_INVOKABLE void preparationDown();

    bool variationsOn() const { return m_variationsOn; }
    void setVariationsOn(bool on);
    // The rows as the panel shows them.
    QVariantList variationRows() const;
    RowPositionsModel *variationRowModel() { return &m_rowModel; }
    Q_INVOKABLE void addVariationRow();
    Q_INVOKABLE void removeVariationRow(int row);
    Q_INVOKABLE void setVariationName(int row, const QString &text);
    Q_INVOKABLE void setVariationPrice(int row, const QString &text);
    // A variation's own price for an order type (its "own" rows), as typed.
    Q_INVOKABLE void setVariationOwnPrice(int row, int priceRow, const QString &text);

    QVariantList ownPriceRows() const;
    Q_INVOKABLE void setOwnPrice(int row, const QString &text);
    QString ownPricePlaceholder() const;
    QString priceNote() const;
    QString priceQuestion() const { return m_priceQuestion; }
    QString priceFollowText() const;
    QString priceQuestionHint() const;
    // The answer to the price question: 0 goes back to the form; 1 saves with the own prices as
    // they are; 2 moves the own prices that matched the old price to the new one, then saves.
    Q_INVOKABLE void answerPriceQuestion(int choice);
    RestaurantPlatformPrices *platforms() { return &m_platforms; }
    RestaurantVariationCards *variations() { return &m_variations; }

    QString photoPreview() const;
    bool canRemovePhoto() const { return m_photo.has_value(); }
    QString imageLabel() const;
    static QString imageHint();
    // "Upload Image" / "Upload New" / "Choose File": the platform's picture picker; a cancel
    // changes nothing.
    Q_INVOKABLE void pickPhoto();
    QCoro::Task<> runPickPhoto();
    // Keeps a picked picture (scaled for upload); false when it cannot be read.
    bool adoptPhoto(const QString &path);
    Q_INVOKABLE void removePhoto();

    QVariantList taxRows() const;
    QString taxBadge() const;
    bool taxBadgeSelected() const { return !m_taxIds.isEmpty(); }
    QString taxListState() const;
    const QList<qint64> &selectedTaxIds() const { return m_taxIds; }
    // A tap on a row: removes the id when it was drawn selected, else appends it.
    Q_INVOKABLE void tapTax(qint64 id, bool wasSelected);
    // The check box: ticked appends unless present; unticked removes the first occurrence.
    Q_INVOKABLE void setTaxChecked(qint64 id, bool checked);

    // The page's "Add" of the quick category dialog: false (the dialog stays) for a blank name;
    // otherwise the category is created, and chosen only when the server created it.
    Q_INVOKABLE bool quickAddCategory(const QString &name);
    QCoro::Task<bool> runQuickAdd(QString name);

    // The dish the save would send, or the error banner text that refuses it.
    struct Built {
        std::optional<RestaurantMenuItem> item;
        QString error;
    };
    Built build() const;
    // "Save" / "Save Menu Item" / "Update Item": the checks, then the controller's create or
    // update; saved(name) and closeRequested when the server took the dish. A refused save leaves
    // everything as typed and the save button enabled again.
    Q_INVOKABLE void save();
    QCoro::Task<bool> runSave();
    // Sending, or saved and closing: the save button takes no tap.
    bool saving() const { return m_submission.busy(); }

    // Local ids take this time (tests fix it).
    void setNowMs(std::function<qint64()> now) { m_now = std::move(now); }

Q_SIGNALS:
    void changed();
    void choicesChanged();
    void rowsChanged();
    void taxesChanged();
    void saved(const QString &name);
    void closeRequested();

private:
    // A price of the dish (or of a portion) for an order type or a delivery platform.
    struct OwnPrice {
        QString key;        // the name sent: the order type's or the platform's
        QString label;
        bool orderType = false;  // charged by the till for that order type
        QString opened;     // the text at opening
        QString text;
    };
    struct Row {
        QString name;
        QString price;
        QList<OwnPrice> own;
        std::optional<double> openedPrice;  // the portion's price at opening; none for a new row
        bool hadOwn = false;                // the portion had own prices at opening
    };
    QList<OwnPrice> ownPricesOf(const std::optional<RestaurantOrderTypePrices> &prices) const;
    // The prices to send from the rows: none when there were none and none was typed; an empty
    // list removes them all. The refusal text of a row that does not read goes into problem.
    std::optional<RestaurantOrderTypePrices> ownPricesToSend(const QList<OwnPrice> &rows, bool hadAny,
                                                             const QString &subject, QString &problem) const;
    // The own order-type prices that stay as they were while the price they stood beside changed
    // from opened to now: "Dine In ₹320".
    static QStringList keptOwnPrices(const QList<OwnPrice> &rows, std::optional<double> opened,
                                     std::optional<double> now, bool *someMatched = nullptr);
    // The base price the dish saves as typed now (its own when the field is empty); none when it
    // does not read.
    std::optional<double> typedDishPrice() const;
    // The edited dish's base price as the server stores it (0 for one priced by its portions
    // only, which the catalogue shows at its lowest portion's price).
    double openedPrice() const;
    struct Photo {
        QByteArray bytes;
        QString fileName;
        QString path;
        // The panel's preview copy; the page shows the picked file itself.
        QString previewFile;
    };
    void reset();
    // The rows were added, removed or filled anew: the panel draws them again.
    void rowsRedrawn();
    QVariantMap variationRowFields(qsizetype row) const;
    // The page's options follow the lists; the start's first menu and category are chosen also
    // once the lists arrive after the start.
    void refreshPageChoices();
    void chooseFirstUntouched();
    void refreshPlatforms();
    int indexOf(const QList<quenmora::menu::MenuEntry> &options, const std::optional<QString> &selection) const;
    // The id a page save sends: the chosen entry's, else the first entry's, else none.
    QString resolvedId(const QList<quenmora::menu::MenuEntry> &options, const std::optional<QString> &selection) const;
    QString note(const QList<quenmora::menu::MenuEntry> &options, const std::optional<QString> &selection,
                 const char *what) const;
    Built buildPageDish(const QString &name) const;
    Built buildPanelDish(const QString &name) const;

    CatalogueDomain &m_catalogue;
    AdminDomain &m_admin;
    bool m_page = false;
    // Counts the openings and closings: a task started in one opening ends quietly in another.
    int m_opening = 0;
    bool m_isEdit = false;
    bool m_started = false;
    std::optional<RestaurantMenuItem> m_item;
    QString m_name, m_description, m_preparationText;
    QList<quenmora::menu::MenuEntry> m_menus, m_categories;
    std::optional<QString> m_menuId, m_categoryId;
    // A page choice made (or cleared) by the user, or by a quick add, is kept as it is.
    bool m_menuTouched = false, m_categoryTouched = false;
    FoodType m_foodType = FoodType::veg;
    bool m_inStock = true;
    bool m_showOnCustomerSite = true;
    bool m_variationsOn = false;
    QString m_priceText;
    QList<Row> m_rows;
    RowPositionsModel m_rowModel;
    QList<OwnPrice> m_ownPrices;
    bool m_hadOwnPrices = false;
    QString m_priceQuestion;
    bool m_pricesConfirmed = false;
    double m_basePrice = 0, m_dineInPrice = 0, m_pickupPrice = 0;
    RestaurantPlatformPrices m_platforms;
    RestaurantVariationCards m_variations;
    std::optional<Photo> m_photo;
    std::unique_ptr<QTemporaryDir> m_previewDir;
    int m_pickCount = 0;
    quenmora::controller::FormSubmission m_submission;
    QList<qint64> m_taxIds;
    std::function<qint64()> m_now;
};
