#pragma once
// The dashboard answer: header counters, statistic cards, the month's sales, the breakdowns
// and today's orders. Numbers read leniently (missing or malformed gives 0). The takings (today's
// and the daily average's earnings, the month's sales, the breakdowns) are report data: for a
// role that may not see them the server marks each such section "withheld": true and leaves its
// figures out, and the section says withheld here (its figures stay at their zeros, never shown).
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantCartItem.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>
#include <string_view>

struct RestaurantOrder;

struct DashboardHeaderBadges {
    Q_GADGET
    Q_PROPERTY(int todayOrdersCount MEMBER todayOrdersCount)
    Q_PROPERTY(int todayReservationsCount MEMBER todayReservationsCount)
    Q_PROPERTY(int activeWaiterRequestsCount MEMBER activeWaiterRequestsCount)
public:
    int todayOrdersCount = 0;
    int todayReservationsCount = 0;
    int activeWaiterRequestsCount = 0;

    static DashboardHeaderBadges fromJson(const quenmora::wire::Json &json);
    bool operator==(const DashboardHeaderBadges &) const = default;
};

struct StatOrderInfo {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(double percentChange MEMBER percentChange)
public:
    int count = 0;
    double percentChange = 0.0;

    static StatOrderInfo fromJson(const quenmora::wire::Json &json);
    bool operator==(const StatOrderInfo &) const = default;
};

struct StatCustomerInfo {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(double percentChange MEMBER percentChange)
public:
    int count = 0;
    double percentChange = 0.0;

    static StatCustomerInfo fromJson(const quenmora::wire::Json &json);
    bool operator==(const StatCustomerInfo &) const = default;
};

struct StatEarningsInfo {
    Q_GADGET
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double percentChange MEMBER percentChange)
    Q_PROPERTY(QString formattedAmount MEMBER formattedAmount)
    Q_PROPERTY(bool withheld MEMBER withheld)
public:
    double amount = 0.0;
    double percentChange = 0.0;
    QString formattedAmount = QStringLiteral("₹0.00");
    bool withheld = false;

    static StatEarningsInfo fromJson(const quenmora::wire::Json &json);
    bool operator==(const StatEarningsInfo &) const = default;
};

struct StatAvgEarningsInfo {
    Q_GADGET
    Q_PROPERTY(QString monthName MEMBER monthName)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double percentChange MEMBER percentChange)
    Q_PROPERTY(QString formattedAmount MEMBER formattedAmount)
    Q_PROPERTY(bool withheld MEMBER withheld)
public:
    QString monthName = QStringLiteral("Current Month");
    double amount = 0.0;
    double percentChange = 0.0;
    QString formattedAmount = QStringLiteral("₹0.00");
    bool withheld = false;

    static StatAvgEarningsInfo fromJson(const quenmora::wire::Json &json);
    bool operator==(const StatAvgEarningsInfo &) const = default;
};

struct DashboardStatistics {
    Q_GADGET
    Q_PROPERTY(StatOrderInfo todayOrders MEMBER todayOrders)
    Q_PROPERTY(StatEarningsInfo todayEarnings MEMBER todayEarnings)
    Q_PROPERTY(StatCustomerInfo todayCustomers MEMBER todayCustomers)
    Q_PROPERTY(StatAvgEarningsInfo averageDailyEarnings MEMBER averageDailyEarnings)
public:
    StatOrderInfo todayOrders;
    StatEarningsInfo todayEarnings;
    StatCustomerInfo todayCustomers;
    StatAvgEarningsInfo averageDailyEarnings;

    static DashboardStatistics fromJson(const quenmora::wire::Json &json);
    bool operator==(const DashboardStatistics &) const = default;
};

struct DailySalesItem {
    Q_GADGET
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(QString formattedDate MEMBER formattedDate)
    Q_PROPERTY(double totalSales MEMBER totalSales)
public:
    QString date;
    QString day;
    QString formattedDate;
    double totalSales = 0.0;

    static DailySalesItem fromJson(const quenmora::wire::Json &json);
    bool operator==(const DailySalesItem &) const = default;
};

struct DashboardSalesChart {
    Q_GADGET
    Q_PROPERTY(double monthlyEarnings MEMBER monthlyEarnings)
    Q_PROPERTY(QString monthlyEarningsFormatted MEMBER monthlyEarningsFormatted)
    Q_PROPERTY(double monthlyPercentChange MEMBER monthlyPercentChange)
    Q_PROPERTY(QList<DailySalesItem> dailySalesData MEMBER dailySalesData)
    Q_PROPERTY(bool withheld MEMBER withheld)
public:
    double monthlyEarnings = 0.0;
    QString monthlyEarningsFormatted = QStringLiteral("₹0.00");
    double monthlyPercentChange = 0.0;
    QList<DailySalesItem> dailySalesData;
    bool withheld = false;

    static DashboardSalesChart fromJson(const quenmora::wire::Json &json);
    bool operator==(const DashboardSalesChart &) const = default;
};

struct PaymentMethodBreakdown {
    Q_GADGET
    Q_PROPERTY(QString paymentMethod MEMBER paymentMethod)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString formattedTotalAmount MEMBER formattedTotalAmount)
public:
    QString paymentMethod = QStringLiteral("Unknown");
    double amount = 0.0;
    QString formattedTotalAmount;

    static PaymentMethodBreakdown fromJson(const quenmora::wire::Json &json);
    bool operator==(const PaymentMethodBreakdown &) const = default;
};

struct TopMenuItemBreakdown {
    Q_GADGET
    Q_PROPERTY(QString itemName MEMBER itemName)
    Q_PROPERTY(double totalEarnings MEMBER totalEarnings)
public:
    QString itemName;
    double totalEarnings = 0.0;
    std::optional<QString> imageUrl;
    std::optional<QString> itemPhotoUrl;

    static TopMenuItemBreakdown fromJson(const quenmora::wire::Json &json);
    bool operator==(const TopMenuItemBreakdown &) const = default;
};

struct TopTableBreakdown {
    Q_GADGET
    Q_PROPERTY(QString tableCode MEMBER tableCode)
    Q_PROPERTY(double totalPrice MEMBER totalPrice)
public:
    QString tableCode = QStringLiteral("N/A");
    double totalPrice = 0.0;

    static TopTableBreakdown fromJson(const quenmora::wire::Json &json);
    bool operator==(const TopTableBreakdown &) const = default;
};

struct DashboardBreakdowns {
    Q_GADGET
    Q_PROPERTY(QList<PaymentMethodBreakdown> paymentMethods MEMBER paymentMethods)
    Q_PROPERTY(QList<TopMenuItemBreakdown> topMenuItems MEMBER topMenuItems)
    Q_PROPERTY(QList<TopTableBreakdown> topTables MEMBER topTables)
    Q_PROPERTY(bool withheld MEMBER withheld)
public:
    QList<PaymentMethodBreakdown> paymentMethods;
    QList<TopMenuItemBreakdown> topMenuItems;
    QList<TopTableBreakdown> topTables;
    bool withheld = false;

    static DashboardBreakdowns fromJson(const quenmora::wire::Json &json);
    bool operator==(const DashboardBreakdowns &) const = default;
};

// One of today's orders as the dashboard lists it.
struct DashboardOrderListItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString formattedOrderNumber MEMBER formattedOrderNumber)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(double total MEMBER total)
    Q_PROPERTY(double subtotal MEMBER subtotal)
    Q_PROPERTY(double tax MEMBER tax)
    Q_PROPERTY(int itemsCount MEMBER itemsCount)
    Q_PROPERTY(int numberOfPax MEMBER numberOfPax)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString orderType MEMBER orderType)
    Q_PROPERTY(QList<RestaurantCartItem> items MEMBER items)
    Q_PROPERTY(bool isPaid MEMBER isPaid)
public:
    qint64 id = 0;
    QString formattedOrderNumber;
    std::optional<QString> dateTime;
    std::optional<QString> formattedTime;
    QString status = QStringLiteral("pending");
    std::optional<QString> orderStatus;
    double total = 0.0;
    double subtotal = 0.0;
    double tax = 0.0;
    int itemsCount = 0;
    int numberOfPax = 1; // a 0 that is sent stays 0 here
    std::optional<QString> tableCode;
    std::optional<QString> waiterName;
    QString customerName = QStringLiteral("Walk-in Customer");
    QString orderType = QStringLiteral("Dine In");
    std::optional<QString> allKotNumbers;
    QList<RestaurantCartItem> items;
    bool isPaid = false;
    // The method the row names, read as an order's; empty when it names none.
    QString paymentMethod;

    static DashboardOrderListItem fromJson(const quenmora::wire::Json &json);
    // The shared order record, so the dashboard's cards, receipts and mark-paid work on it.
    RestaurantOrder toRestaurantOrder() const;
    // Each of a list's orders as its order record, in the list's order.
    static QList<RestaurantOrder> toRestaurantOrders(const QList<DashboardOrderListItem> &items);
    bool operator==(const DashboardOrderListItem &) const = default;
};

struct RestaurantDashboardResponse {
    Q_GADGET
    Q_PROPERTY(DashboardHeaderBadges headerBadges MEMBER headerBadges)
    Q_PROPERTY(DashboardStatistics statistics MEMBER statistics)
    Q_PROPERTY(DashboardSalesChart salesChart MEMBER salesChart)
    Q_PROPERTY(DashboardBreakdowns breakdowns MEMBER breakdowns)
    Q_PROPERTY(QList<DashboardOrderListItem> todayOrdersList MEMBER todayOrdersList)
public:
    DashboardHeaderBadges headerBadges;
    DashboardStatistics statistics;
    DashboardSalesChart salesChart;
    DashboardBreakdowns breakdowns;
    QList<DashboardOrderListItem> todayOrdersList;

    // Throws quenmora::wire::ParseError when a section is not an object, a list not a list,
    // or a list entry not an object (order lines excepted: those entries are skipped).
    static RestaurantDashboardResponse fromJson(const quenmora::wire::Json &json);
    bool operator==(const RestaurantDashboardResponse &) const = default;
};

// A dashboard answer's text parsed once, in time linear in its length: each entry of
// "today_orders_list" becomes its record as the parser ends it and its tree is dropped at once,
// so a day of orders is never held as one JSON tree beside its records.
struct RestaurantDashboardText {
    // The answer without the object entries of "today_orders_list"; discarded when the text is
    // not JSON.
    quenmora::wire::Json json;
    QList<DashboardOrderListItem> todayOrders;

    // Entries of one list or object the answer may hold (today's orders included): far more than
    // a day of any restaurant.
    static constexpr std::size_t mostEntries = 50'000;
    static constexpr std::size_t defaultPieceBytes = 2'000'000;

    // Throws quenmora::wire::ParseError for JSON nested deeper than wire::maxJsonDepth, a list or
    // object of more than mostEntries entries (as soon as the read meets it), or when stop (asked
    // every few thousand values) says the read is not wanted any more. A list of orders of more
    // than twice pieceBytes is read in pieces of about that size on as many threads, with the
    // same result; 0 reads it in one pass.
    static RestaurantDashboardText parse(std::string_view utf8, std::size_t pieceBytes = defaultPieceBytes,
                                         bool (*stop)() = nullptr);
    // The answer's records, by the rules and with the failures of RestaurantDashboardResponse::fromJson.
    RestaurantDashboardResponse response() &&;
};
