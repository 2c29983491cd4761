#pragma once
// The add and edit panels of a dish: their form state, the variation rows, the photo picked in
// the panel, the tax selection box, the checks and the dish handed to the controller on saving.
// The panel keeps one form; each opening starts it afresh, and what an earlier opening still runs
// (a save, a photo pick) does not reach a later one.
#include "restaurant/views/menu/RestaurantMenuRules.h"
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <memory>

class RestaurantController;

class RestaurantMenuItemForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY changed)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString priceText MEMBER m_priceText NOTIFY changed)
    Q_PROPERTY(QString preparationText MEMBER m_preparationText NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(QVariantList menuOptions READ menuOptions NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY changed)
    Q_PROPERTY(QString selectedMenuId MEMBER m_selectedMenuId NOTIFY changed)
    Q_PROPERTY(QString selectedCategoryId MEMBER m_selectedCategoryId NOTIFY changed)
    Q_PROPERTY(int selectedMenuIndex READ selectedMenuIndex NOTIFY changed)
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex NOTIFY changed)
    Q_PROPERTY(RestaurantEnums::FoodType foodType MEMBER m_foodType NOTIFY changed)
    Q_PROPERTY(QVariantList foodTypeOptions READ foodTypeOptions NOTIFY changed)
    Q_PROPERTY(bool variationsOn READ variationsOn WRITE setVariationsOn NOTIFY changed)
    Q_PROPERTY(QVariantList variationRows READ variationRows NOTIFY rowsChanged)
    Q_PROPERTY(bool inStock MEMBER m_inStock NOTIFY changed)
    Q_PROPERTY(bool showOnCustomerSite MEMBER m_showOnCustomerSite NOTIFY changed)
    Q_PROPERTY(QString photoPreview READ photoPreview NOTIFY changed)
    Q_PROPERTY(bool canRemovePhoto READ canRemovePhoto NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY taxesChanged)
    Q_PROPERTY(QString taxBadge READ taxBadge NOTIFY taxesChanged)
    Q_PROPERTY(bool taxBadgeSelected READ taxBadgeSelected NOTIFY taxesChanged)
    // "loading", "empty" or "rows".
    Q_PROPERTY(QString taxListState READ taxListState NOTIFY taxesChanged)

public:
    explicit RestaurantMenuItemForm(QObject *parent = nullptr);
    RestaurantMenuItemForm(RestaurantController &controller, QObject *parent = nullptr);
    ~RestaurantMenuItemForm() override;

    // The add panel's defaults; the taxes reload without waiting.
    Q_INVOKABLE void openForAdd();
    // The edit panel over a dish (a RestaurantMenuItem); the taxes reload without waiting.
    Q_INVOKABLE void openForEdit(const QVariant &item);
    void openForEdit(const RestaurantMenuItem &item);
    // The panel closed: the opening ends.
    Q_INVOKABLE void closed();

    bool isEdit() const { return m_isEdit; }
    QVariantList menuOptions() const;
    QVariantList categoryOptions() const;
    int selectedMenuIndex() const;
    int selectedCategoryIndex() const;
    QVariantList foodTypeOptions() const;
    Q_INVOKABLE void setFoodType(int type);
    bool variationsOn() const { return m_variationsOn; }
    void setVariationsOn(bool on);
    QVariantList variationRows() const;
    Q_INVOKABLE void addVariationRow();
    Q_INVOKABLE void removeVariationRow(int row);
    Q_INVOKABLE void setVariationName(int row, const QString &text);
    Q_INVOKABLE void setVariationPrice(int row, const QString &text);

    QString photoPreview() const;
    bool canRemovePhoto() const { return m_photo.has_value(); }
    // "Upload Image" / "Upload New": the platform's picture picker; a cancel changes nothing.
    Q_INVOKABLE void pickPhoto();
    QCoro::Task<> runPickPhoto();
    // Keeps a picked picture (scaled for upload); false when it cannot be read.
    bool adoptPhoto(const QString &path);
    Q_INVOKABLE void removePhoto();

    bool saving() const { return m_saving; }
    QVariantList taxRows() const;
    QString taxBadge() const;
    bool taxBadgeSelected() const { return !m_taxIds.isEmpty(); }
    QString taxListState() const;
    const QList<qint64> &selectedTaxIds() const { return m_taxIds; }
    // A tap on a row: removes the id when it was drawn selected, else appends it.
    Q_INVOKABLE void tapTax(qint64 id, bool wasSelected);
    // The check box: ticked appends unless present; unticked removes the first occurrence.
    Q_INVOKABLE void setTaxChecked(qint64 id, bool checked);

    // The dish the save would send, or the error banner text that refuses it.
    struct Built {
        std::optional<RestaurantMenuItem> item;
        QString error;
    };
    Built build() const;
    // "Save Menu Item" / "Update Item": checks, then the controller's create or update; the panel
    // closes (closeRequested) when the server took the dish. A refused save leaves everything as
    // typed and the save button enabled again.
    Q_INVOKABLE void save();
    QCoro::Task<bool> runSave();

    // Local ids of the add panel take this time (tests fix it).
    void setNowMs(std::function<qint64()> now) { m_now = std::move(now); }

Q_SIGNALS:
    void changed();
    void rowsChanged();
    void taxesChanged();
    void closeRequested();

private:
    struct Row {
        QString name;
        QString price;
    };
    struct Photo {
        QByteArray bytes;
        QString fileName;
        QString path;
        QString previewFile;
    };
    void reset();
    RestaurantController &m_c;
    // Counts the openings and closings: a task started in one opening ends quietly in another.
    int m_opening = 0;
    bool m_isEdit = false;
    std::optional<RestaurantMenuItem> m_item;
    QString m_name, m_priceText, m_preparationText, m_description;
    QList<quenmora::menu::MenuEntry> m_menus, m_categories;
    QString m_selectedMenuId, m_selectedCategoryId;
    FoodType m_foodType = FoodType::veg;
    bool m_variationsOn = false;
    QList<Row> m_rows;
    bool m_inStock = true;
    bool m_showOnCustomerSite = true;
    std::optional<Photo> m_photo;
    std::unique_ptr<QTemporaryDir> m_previewDir;
    bool m_saving = false;
    QList<qint64> m_taxIds;
    std::function<qint64()> m_now;
    int m_pickCount = 0;
};
