#pragma once
// The view model of the item customisation sheet: one dish with a chosen portion and a
// quantity, its prices in whole rupees, and the add that puts one line into the cart.
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class CartDomain;
class RestaurantMenuItem;
class RestaurantCategory;

class PosItemSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The dish (a RestaurantMenuItem record); setting it starts the sheet afresh.
    Q_PROPERTY(QVariant dish READ dishVariant WRITE setDish NOTIFY dishChanged)
    Q_PROPERTY(QString name READ name NOTIFY dishChanged)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY dishChanged)
    Q_PROPERTY(QString foodLabel READ foodLabel NOTIFY dishChanged)
    Q_PROPERTY(QColor foodColor READ foodColor NOTIFY dishChanged)
    Q_PROPERTY(bool foodMarkIsDot READ foodMarkIsDot NOTIFY dishChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY dishChanged)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY dishChanged)
    Q_PROPERTY(QString placeholderIcon READ placeholderIcon NOTIFY dishChanged)
    // Rows {name, priceText, selected}.
    Q_PROPERTY(QVariantList variations READ variations NOTIFY selectionChanged)
    Q_PROPERTY(bool hasVariations READ hasVariations NOTIFY dishChanged)
    Q_PROPERTY(int quantity READ quantity NOTIFY selectionChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY selectionChanged)
    Q_PROPERTY(QString unitPriceText READ unitPriceText NOTIFY selectionChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY selectionChanged)

public:
    explicit PosItemSheetModel(QObject *parent = nullptr);
    PosItemSheetModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    ~PosItemSheetModel() override;

    void setDish(const RestaurantMenuItem &dish);
    void setDish(const QVariant &dish);
    QVariant dishVariant() const;

    QString name() const;
    QString descriptionText() const;
    QString foodLabel() const;
    QColor foodColor() const;
    bool foodMarkIsDot() const;
    // The dish's category name; a numeric one is looked up among the menu chips.
    QString categoryName() const;
    static QString categoryName(const RestaurantMenuItem &dish, const QList<RestaurantCategory> &menuChips);
    QUrl pictureSource() const;
    QString placeholderIcon() const;
    QVariantList variations() const;
    bool hasVariations() const;
    int quantity() const { return m_quantity; }
    bool canDecrease() const { return m_quantity > 1; }
    double unitPrice() const;
    double totalPrice() const { return unitPrice() * m_quantity; }
    QString unitPriceText() const;
    // "Add  •  ₹<total>".
    QString addLabel() const;

    Q_INVOKABLE void selectVariation(int index);
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();
    // One cart line of the dish, portion and quantity; then the banner. The sheet closes on added.
    Q_INVOKABLE void add();

Q_SIGNALS:
    void dishChanged();
    void selectionChanged();
    void added();

private:
    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    std::unique_ptr<RestaurantMenuItem> m_dish;
    int m_variation = -1;  // index into the dish's variations, -1 for none
    int m_quantity = 1;
};
