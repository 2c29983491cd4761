#pragma once
// The customer-facing display's state: the mode (cart or payment view) and the lines and bill
// figures it shows: the POS cart while it has lines, else the fixed sample order.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include "restaurant/models/RestaurantEnums.h"
#include "restaurant/views/common/ViewDomains.h"

class CartDomain;
class RestaurantCartItem;

namespace quenmora::customer_display {

struct DisplayLine {
    QString quantityText;  // "2x"
    QString name;
    QString variation;     // empty: no tag
    QStringList addOns;    // "+ Extra Butter"
    QString note;          // empty: no note line
    QString total;         // "₹560.00"
    QString each;          // "₹280.00 each"
    bool operator==(const DisplayLine &) const = default;
};

// A cart line as the display shows it, priced at the cart's order type.
DisplayLine liveLine(const RestaurantCartItem &line, OrderType type);
QList<DisplayLine> sampleLines();

struct Figures {
    double subtotal = 0;
    std::optional<double> discount;  // the sample order's only
    double tax = 0;
    double total = 0;
};
Figures sampleFigures();
// "₹1,340.00", grouped as every other screen writes money; the discount "-₹100.00"; a tax half "+₹31.00".
QString money(double amount);
QString discountText(double amount);
QString taxHalfText(double tax);
// The cart card and the summary stand side by side from 760 wide.
inline bool sideBySide(double width) { return width >= 760; }
// The payment view's amount: the sample order's, whatever the cart holds.
inline double amountDue() { return 1302; }

}  // namespace quenmora::customer_display

class RestaurantCustomerDisplayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "cart" or "billed".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY cartChanged)
    Q_PROPERTY(QString headerChip READ headerChip NOTIFY cartChanged)
    Q_PROPERTY(QString orderTypeChip READ orderTypeChip NOTIFY cartChanged)
    Q_PROPERTY(QVariantList lines READ linesVariant NOTIFY cartChanged)
    Q_PROPERTY(QString subtotal READ subtotalText NOTIFY cartChanged)
    Q_PROPERTY(QString discount READ discountValueText NOTIFY cartChanged)
    Q_PROPERTY(QString cgst READ taxHalf NOTIFY cartChanged)
    Q_PROPERTY(QString sgst READ taxHalf NOTIFY cartChanged)
    Q_PROPERTY(QString total READ totalText NOTIFY cartChanged)
    Q_PROPERTY(QString amountDue READ amountDueText CONSTANT)

public:
    explicit RestaurantCustomerDisplayModel(QObject *parent = nullptr);
    // Tests hand in their own controller.
    RestaurantCustomerDisplayModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    bool isLive() const;
    QString headerChip() const;
    QString orderTypeChip() const;
    QList<quenmora::customer_display::DisplayLine> lines() const;
    QVariantList linesVariant() const;
    quenmora::customer_display::Figures figures() const;
    QString subtotalText() const;
    // Empty when there is no discount row.
    QString discountValueText() const;
    QString taxHalf() const;
    QString totalText() const;
    static QString amountDueText() { return quenmora::customer_display::money(quenmora::customer_display::amountDue()); }
    Q_INVOKABLE static bool sideBySide(double width) { return quenmora::customer_display::sideBySide(width); }

Q_SIGNALS:
    void modeChanged();
    void cartChanged();

private:
    CartDomain &m_cart;
    QString m_mode = QStringLiteral("cart");
};
