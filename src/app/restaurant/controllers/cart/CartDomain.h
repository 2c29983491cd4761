#pragma once
// The cart: the order being built at the POS, its lines and the bill figures derived from them,
// and the small edits of that order (order type, customer, table, table merge and status), all in
// CartAndBill.cpp.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/cart/BillFigures.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <optional>

class RestaurantCartItem;
class RestaurantMenuItem;
class RestaurantMenuItemVariation;
class RestaurantModifierItem;
class PosTax;
class PosWaiter;
struct RestaurantOrder;
struct RestaurantTable;
struct RestaurantCustomer;
struct RestaurantDeliveryExecutive;
struct RestaurantTaxRecord;

class CartDomain : public DomainBase {
    Q_OBJECT

public:
    // The warning when a line of an order being edited would go below what was ordered.
    static inline const QString belowOrderedText = QStringLiteral("Cannot decrease below originally ordered quantity");

    // What the cart needs of other domains: the tax lists name and rate the taxes of the bill
    // (the POS taxes are the catalogue's, the tax records the administration's), the floor's
    // tables are freed by a merge and take a status. A domain built alone has none: taxes are
    // named by their ids at 0 %, table edits change nothing.
    struct Neighbours {
        std::function<const RecordList<PosTax> *()> posTaxes;
        std::function<const RecordList<RestaurantTaxRecord> *()> taxRecords;
        std::function<RecordList<RestaurantTable> *()> tables;
        // Reloads the POS tables after a merge the server accepted.
        std::function<QCoro::Task<>()> fetchPosTables;
        // Reloads the order lists after a merge the server accepted (the merged order holds the
        // other tables' bills now).
        std::function<void()> reloadOrders;
    };

    explicit CartDomain(Neighbours neighbours = {}, Answers answers = {}, QObject *parent = nullptr);
    void setNeighbours(Neighbours neighbours) { m_neighbours = std::move(neighbours); }
    ~CartDomain() override;

    // The busy flag of a submission or a draft load.
    QM_OBSERVABLE(bool, isOrderProcessing, setIsOrderProcessing) = false;
    QM_RECORD(PosWaiter, selectedWaiter, setSelectedWaiter);
    // Screens change the order type through setOrderType; assignOrderType only assigns the field.
    QM_OBSERVABLE(RestaurantEnums::OrderType, orderType, assignOrderType) = RestaurantEnums::OrderType::dineIn;
    QM_OBSERVABLE(QString, deliveryPlatform, setDeliveryPlatform) = QStringLiteral("Default");
    QM_OPTIONAL(qint64, deliveryPlatformId, setDeliveryPlatformId);
    QM_RECORD(RestaurantDeliveryExecutive, selectedDeliveryExecutive, setSelectedDeliveryExecutive);
    QM_SELECTION(bool, showOrderTypeModal, setShowOrderTypeModal) = true;
    QM_RECORD(RestaurantTable, selectedTable, setSelectedTable);
    QM_RECORD(RestaurantCustomer, selectedCustomer, setSelectedCustomer);
    QM_OBSERVABLE(QString, customerName, setCustomerName) = QStringLiteral("Walk-in Guest");
    QM_OBSERVABLE(QString, customerPhone, setCustomerPhone);
    QM_OBSERVABLE(QString, customerEmail, setCustomerEmail);
    QM_OBSERVABLE(QString, orderNote, setOrderNote);
    QM_SELECTION(int, paxCount, setPaxCount) = 3;
    QM_OBSERVABLE(double, discountValue, setDiscountValue) = 0.0;
    QM_OBSERVABLE(QString, discountType, setDiscountType) = QStringLiteral("percent");
    QM_SELECTION(double, deliveryFee, setDeliveryFee) = 0.0;
    QM_OBSERVABLE(double, combinedTaxRate, setCombinedTaxRate) = 0.0;
    QM_OBSERVABLE(double, additionalCharge, setAdditionalCharge) = 0.0;
    QM_SELECTION(QStringList, mergeTableIds, setMergeTableIds);
    QM_LIST(RestaurantCartItem, cartItems);
    QM_PLAIN(std::optional<qint64>, draftOrderId, setDraftOrderId);
    QM_RECORD(RestaurantOrder, editingOrder, setEditingOrder);

public:
    // Plain: the lines of the order being extended as loaded (already sent to the kitchen); the
    // cart's lines carry what each of them has sent.
    RecordList<RestaurantCartItem> &editingOrderOriginalItems() { return m_editingOrderOriginalItems; }
    const RecordList<RestaurantCartItem> &editingOrderOriginalItems() const { return m_editingOrderOriginalItems; }

private:
    RecordList<RestaurantCartItem> m_editingOrderOriginalItems{this};

public:
    // ---- Bill figures ----
    // The figures come from running totals that each change of a line updates by its difference;
    // lines are priced at orderType.
    Q_PROPERTY(double subtotal READ subtotal NOTIFY cartTotalsChanged)
    Q_PROPERTY(double discountAmount READ discountAmount NOTIFY cartTotalsChanged)
    Q_PROPERTY(double discountedSubtotal READ discountedSubtotal NOTIFY cartTotalsChanged)
    Q_PROPERTY(QVariantList taxBreakdown READ taxBreakdownVariant NOTIFY cartTotalsChanged)
    Q_PROPERTY(double tax READ tax NOTIFY cartTotalsChanged)
    Q_PROPERTY(double cartTotal READ cartTotal NOTIFY cartTotalsChanged)
    Q_PROPERTY(double totalAmount READ totalAmount NOTIFY cartTotalsChanged)
    Q_PROPERTY(int cartCount READ cartCount NOTIFY cartTotalsChanged)
    Q_PROPERTY(double effectiveTaxRate READ effectiveTaxRate NOTIFY combinedTaxRateChanged)
    // After every change of the cart or of a value the figures read (the owner relays changes
    // of the tax lists).
    Q_SIGNAL void cartTotalsChanged();

    double subtotal() const;
    double cartSubtotal() const { return subtotal(); }
    // Discount in rupees: a percentage of the subtotal, or the amount limited to the subtotal.
    double discountAmount() const;
    // Subtotal after the discount, never below 0.
    double discountedSubtotal() const;
    // One {"id", "name", "percent", "amount"} per tax the cart's dishes name, in order of first
    // appearance; the discount reduces every tax in proportion.
    Json taxBreakdown() const;
    QVariantList taxBreakdownVariant() const;
    double tax() const;
    // The customer-facing display's total (the raw discount, neither limited nor raised).
    double cartTotal() const;
    // What an order carries as "total": discounted subtotal, tax, delivery fee, extra charge.
    double totalAmount() const;
    int cartCount() const;
    double effectiveTaxRate() const { return m_combinedTaxRate; }
    // Every figure of the cart's bill at once (BillFigures.h), and what they are worked out from.
    quenmora::controller::BillFigures bill() const;
    quenmora::controller::BillInput billInput() const;
    // The names and rates of the taxes the bill's dishes name.
    quenmora::controller::TaxTables taxTables() const;
    // The guests an order carries: the guest count (at least 1) for dine-in; a takeaway or
    // delivery order is for one, whatever was counted for a table.
    int guestCount() const;

    // ---- Lines ----
    // Whether a unit of the dish needs its portion chosen first (a dish with portions is never
    // added plain: the kitchen must know which one, and the price is the portion's).
    static bool needsPortionChoice(const RestaurantMenuItem &dish);
    // One plain unit of the dish (a plain line of the dish grows, else a line is appended).
    void addToCart(const RestaurantMenuItem &dish);
    void addToCart(const QVariant &dish);
    // Empties the cart and the note, removes the discount.
    void clearCart();
    void removeDiscount();
    // Units of the dish over all its lines.
    int getItemQuantity(const QString &dishId) const;
    // Makes the dish's units total newTotal: a rise goes to its first line, a fall is taken
    // from its last lines first, never below the quantities an ongoing order already sent.
    void updateQuantity(const QString &dishId, int newTotal);
    // The quantity of the line the kitchen already has, while an ongoing order is edited (each
    // of the order's lines keeps its own); none otherwise, and none for a line added here.
    std::optional<int> sentQuantity(const RestaurantCartItem &line) const;
    // Units in the cart the kitchen does not have: every unit of a new order, what was added
    // to an ongoing order being extended.
    int unsentUnits() const;
    bool canDecreaseCartItemQuantity(const RestaurantCartItem &line) const;
    bool canDecreaseCartItemQuantity(const QVariant &line) const;
    bool canDecreaseAnyCartItem(const QString &dishId) const;
    // A changed dish: the cart lines that hold it take the new record.
    void refreshDish(const RestaurantMenuItem &dish);

    // ---- Order type, line edits, customer and table ----
    // platform and platformId are optional (an invalid or null QVariant leaves them); any type
    // but delivery drops the fee, the executive and the platform id.
    void setOrderType(RestaurantEnums::OrderType type, const QVariant &platform = QVariant(),
                      const QVariant &platformId = QVariant());
    void removeCartItemAt(int index);
    void updateCartItemQuantityAt(int index, int quantity);
    // An invalid or null note clears it.
    void updateCartItemNoteAt(int index, const QVariant &note);
    // variation: none for the plain dish.
    void addCartItemWithCustomization(const RestaurantMenuItem &item, const QList<RestaurantModifierItem> &addOns,
                                      int quantity, const RestaurantMenuItemVariation *variation);
    // QML: addOns a list of RestaurantModifierItem values, variation one or null.
    void addCartItemWithCustomization(const QVariant &item, const QVariantList &addOns, int quantity,
                                      const QVariant &variation);
    void setCustomer(const RestaurantCustomer &customer);
    void setCustomer(const QVariant &customer);
    void clearCustomer();
    // null: no table.
    void setTable(const RestaurantTable *table);
    void setTable(const QVariant &table);
    // The selected table as the floor's tables have it now (a reload brings its running order);
    // a table the floor no longer lists stays as it was. The owner calls it on every change of
    // the floor's tables.
    void followFloorTables();
    // Frees the listed tables locally (not the selected one) and clears the merge selection.
    void mergeSelectedTables(const QStringList &tableIds);
    QCoro::Task<bool> mergePosTablesApi(qint64 targetTableId, QList<qint64> sourceTableIds);
    // The customer an order loaded into the cart brings (a resumed draft, an ongoing order): the
    // customer of that id, or none; the name and phone are the order's. Nothing of the customer
    // chosen before stays.
    void takeOrderCustomer(const std::optional<QString> &customerId, const QString &name, const QString &phone);
    // An order was placed or paid: the next one starts with an empty cart and no customer.
    void clearPlacedOrder();
    // Local only; available also zeroes the running bill.
    void setTableStatus(const QString &tableId, RestaurantEnums::TableStatus status);

    void clearSessionState() override;
    void resetBusyFlags() override;

    // The running figures of the cart (CartAndBill.cpp).
    struct CartTotals;

private:
    // Kept in step with the cart's rows: a changed line adds its difference.
    const CartTotals &_totals() const;
    std::shared_ptr<CartTotals> m_cartTotals;
    Neighbours m_neighbours;
};
