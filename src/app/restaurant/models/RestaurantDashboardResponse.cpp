#include "restaurant/models/RestaurantDashboardResponse.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/models/RestaurantOrder.h"

#include <algorithm>
#include <climits>
#include <string>

using namespace quenmora::wire;

namespace {

// _toDouble: absent or malformed gives 0; a text is parsed as a real number.
double toDouble(const Json &obj, Keys keys)
{
    return real(obj, keys, 0.0);
}

// _toInt: absent or malformed gives 0; a real is truncated; a text must be a whole number.
qint64 toInteger(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    return v ? truncatedIntegerOf(*v).value_or(0) : 0;
}

// _toInt for the counters, which are ints.
int toInt(const Json &obj, Keys keys)
{
    return int(std::clamp<qint64>(toInteger(obj, keys), INT_MIN, INT_MAX));
}

// Section rule: an absent section is an empty object; a present one must be an object.
const Json &section(const Json &obj, std::string_view key)
{
    static const Json empty = Json::object();
    const Json *v = present(obj, key);
    if (!v)
        return empty;
    if (!v->is_object())
        throw ParseError("dashboard: \"" + std::string(key) + "\" is not an object");
    return *v;
}

// List rule: absent gives none; a present list's entries must all be objects.
template <typename T>
QList<T> recordList(const Json &obj, std::string_view key)
{
    QList<T> out;
    const Json *list = requiredListOrAbsent(obj, {key});
    if (!list)
        return out;
    out.reserve(qsizetype(list->size()));
    for (const Json &entry : *list) {
        if (!entry.is_object())
            throw ParseError("dashboard: an entry of \"" + std::string(key) + "\" is not an object");
        out.append(T::fromJson(entry));
    }
    return out;
}

bool isPaidFlag(const Json &obj, std::string_view key)
{
    return flag(obj, {key}, FlagTrue | FlagOne | FlagOneReal);
}

}  // namespace

DashboardHeaderBadges DashboardHeaderBadges::fromJson(const Json &json)
{
    DashboardHeaderBadges b;
    b.todayOrdersCount = toInt(json, {"today_orders_count"});
    b.todayReservationsCount = toInt(json, {"today_reservations_count"});
    b.activeWaiterRequestsCount = toInt(json, {"active_waiter_requests_count"});
    return b;
}

StatOrderInfo StatOrderInfo::fromJson(const Json &json)
{
    StatOrderInfo s;
    s.count = toInt(json, {"count"});
    s.percentChange = toDouble(json, {"percent_change"});
    return s;
}

StatCustomerInfo StatCustomerInfo::fromJson(const Json &json)
{
    StatCustomerInfo s;
    s.count = toInt(json, {"count"});
    s.percentChange = toDouble(json, {"percent_change"});
    return s;
}

StatEarningsInfo StatEarningsInfo::fromJson(const Json &json)
{
    StatEarningsInfo s;
    s.amount = toDouble(json, {"amount"});
    s.percentChange = toDouble(json, {"percent_change"});
    s.formattedAmount = text(json, {"formatted_amount"}, s.formattedAmount);
    return s;
}

StatAvgEarningsInfo StatAvgEarningsInfo::fromJson(const Json &json)
{
    StatAvgEarningsInfo s;
    s.monthName = text(json, {"month_name"}, s.monthName);
    s.amount = toDouble(json, {"amount"});
    s.percentChange = toDouble(json, {"percent_change"});
    s.formattedAmount = text(json, {"formatted_amount"}, s.formattedAmount);
    return s;
}

DashboardStatistics DashboardStatistics::fromJson(const Json &json)
{
    DashboardStatistics s;
    s.todayOrders = StatOrderInfo::fromJson(section(json, "today_orders"));
    s.todayEarnings = StatEarningsInfo::fromJson(section(json, "today_earnings"));
    s.todayCustomers = StatCustomerInfo::fromJson(section(json, "today_customers"));
    s.averageDailyEarnings = StatAvgEarningsInfo::fromJson(section(json, "average_daily_earnings"));
    return s;
}

DailySalesItem DailySalesItem::fromJson(const Json &json)
{
    DailySalesItem d;
    d.date = text(json, {"date"});
    d.day = text(json, {"day"});
    d.formattedDate = text(json, {"formatted_date"});
    d.totalSales = toDouble(json, {"total_sales"});
    return d;
}

DashboardSalesChart DashboardSalesChart::fromJson(const Json &json)
{
    DashboardSalesChart c;
    c.monthlyEarnings = toDouble(json, {"monthly_earnings"});
    c.monthlyEarningsFormatted = text(json, {"monthly_earnings_formatted"}, c.monthlyEarningsFormatted);
    c.monthlyPercentChange = toDouble(json, {"monthly_percent_change"});
    c.dailySalesData = recordList<DailySalesItem>(json, "daily_sales_data");
    return c;
}

PaymentMethodBreakdown PaymentMethodBreakdown::fromJson(const Json &json)
{
    PaymentMethodBreakdown p;
    p.paymentMethod = text(json, {"payment_method"}, p.paymentMethod);
    p.amount = toDouble(json, {"numeric_total_amount", "total_amount"});
    p.formattedTotalAmount = text(json, {"formatted_total_amount"});
    return p;
}

TopMenuItemBreakdown TopMenuItemBreakdown::fromJson(const Json &json)
{
    TopMenuItemBreakdown t;
    t.itemName = text(json, {"item_name"});
    t.totalEarnings = toDouble(json, {"total_earnings"});
    t.imageUrl = optText(json, {"image_url", "image"});
    t.itemPhotoUrl = optText(json, {"item_photo_url"});
    return t;
}

TopTableBreakdown TopTableBreakdown::fromJson(const Json &json)
{
    TopTableBreakdown t;
    t.tableCode = text(json, {"table_code"}, t.tableCode);
    t.totalPrice = toDouble(json, {"total_price"});
    return t;
}

DashboardBreakdowns DashboardBreakdowns::fromJson(const Json &json)
{
    DashboardBreakdowns b;
    b.paymentMethods = recordList<PaymentMethodBreakdown>(json, "payment_methods");
    b.topMenuItems = recordList<TopMenuItemBreakdown>(json, "top_menu_items");
    b.topTables = recordList<TopTableBreakdown>(json, "top_tables");
    return b;
}

DashboardOrderListItem DashboardOrderListItem::fromJson(const Json &json)
{
    DashboardOrderListItem o;
    o.id = toInteger(json, {"id"});
    o.formattedOrderNumber = quenmora::orders::displayOrderNumber(optText(json, {"formatted_order_number"}),
                                                                  text(json, {"order_number", "id"}));
    o.dateTime = optText(json, {"date_time"});
    o.formattedTime = optText(json, {"formatted_time"});
    o.status = text(json, {"status"}, o.status);
    o.orderStatus = optText(json, {"order_status"});

    // Tax and subtotal rule: a missing tax is total - subtotal when both are real, and a
    // missing subtotal is the total.
    o.total = toDouble(json, {"total"});
    o.subtotal = toDouble(json, {"sub_total", "subtotal"});
    o.tax = toDouble(json, {"total_tax_amount", "tax"});
    o.tax = RestaurantOrder::statedTax(o.tax, o.total, o.subtotal);
    if (!(o.subtotal > 0))
        o.subtotal = o.total;

    o.itemsCount = toInt(json, {"items_count"});
    if (present(json, "number_of_pax"))
        o.numberOfPax = toInt(json, {"number_of_pax"});
    o.tableCode = optText(json, {"table_code"});
    o.waiterName = optText(json, {"waiter_name"});
    o.customerName = text(json, {"customer_name"}, o.customerName);
    o.orderType = text(json, {"order_type"}, o.orderType);
    o.allKotNumbers = optText(json, {"all_kot_numbers"});
    o.items = quenmora::orders::linesFromJson(present(json, "items"), quenmora::orders::LineShape::dashboard);

    // Paid: the flags as 1 or true (not as texts), or a "paid" status word.
    o.isPaid = isPaidFlag(json, "is_paid") || isPaidFlag(json, "payment_status")
               || quenmora::words::order(text(json, {"status"}), quenmora::words::Says::paid)
               || quenmora::words::order(text(json, {"order_status"}), quenmora::words::Says::paid);
    o.paymentMethod = quenmora::orders::paymentMethodFromJson(json);
    return o;
}

RestaurantOrder DashboardOrderListItem::toRestaurantOrder() const
{
    using quenmora::words::Says;
    const auto settledWord = [](const QString &word) {
        return quenmora::words::order(word, Says::paid) || quenmora::words::order(word, Says::completed);
    };
    const QString orderStatusWord = orderStatus.value_or(QString());
    const bool paid = isPaid || settledWord(status) || settledWord(orderStatusWord);

    const QString word = !orderStatusWord.isEmpty() ? orderStatusWord : status;
    OrderStatus derived = OrderStatus::inKitchen;
    if (quenmora::words::order(word, Says::ready))
        derived = OrderStatus::ready;
    else if (quenmora::words::order(word, Says::served))
        derived = OrderStatus::served;
    else if (quenmora::words::order(word, Says::cancelled))
        derived = OrderStatus::cancelled;
    else if (quenmora::words::order(word, Says::completed))
        derived = OrderStatus::completed;

    std::optional<QDateTime> created = dateTime ? parseIsoDate(*dateTime) : std::nullopt;

    RestaurantOrder order;
    order.id = QString::number(id);
    order.orderNumber = formattedOrderNumber;
    order.orderType = quenmora::orders::orderTypeFromText(orderType);
    order.tableCode = tableCode;
    order.customerName = customerName;
    order.customerPhone = QString();
    order.items = items;
    order.subtotal = subtotal > 0 ? subtotal : total;
    order.tax = tax;
    order.discount = 0.0;
    order.total = total;
    // A paid order's method as the order list gives it, so both lists show one payment chip.
    order.paymentMethod = !paid ? QString() : paymentMethod.isEmpty() ? QStringLiteral("PAID") : paymentMethod;
    order.status = derived;
    order.createdAt = created ? *created : quenmora::Clock::now();
    order.isPaid = paid;
    order.itemsCount = !items.isEmpty() ? int(std::min<qsizetype>(items.size(), INT_MAX)) : std::max(itemsCount, 1);
    order.numberOfPax = std::max(numberOfPax, 1);
    order.waiterName = waiterName;
    order.statusText = status;
    order.orderStatusText = orderStatus;
    order.formattedTime = formattedTime;
    order.allKotNumbers = allKotNumbers;
    return order;
}

QList<RestaurantOrder> DashboardOrderListItem::toRestaurantOrders(const QList<DashboardOrderListItem> &items)
{
    QList<RestaurantOrder> out;
    out.reserve(items.size());
    for (const DashboardOrderListItem &item : items)
        out.append(item.toRestaurantOrder());
    return out;
}

RestaurantDashboardResponse RestaurantDashboardResponse::fromJson(const Json &json)
{
    RestaurantDashboardResponse r;
    r.headerBadges = DashboardHeaderBadges::fromJson(section(json, "header_badges"));
    r.statistics = DashboardStatistics::fromJson(section(json, "statistics"));
    r.salesChart = DashboardSalesChart::fromJson(section(json, "sales_chart"));
    r.breakdowns = DashboardBreakdowns::fromJson(section(json, "breakdowns"));
    r.todayOrdersList = recordList<DashboardOrderListItem>(json, "today_orders_list");
    return r;
}

RestaurantDashboardText RestaurantDashboardText::parse(std::string_view utf8)
{
    RestaurantDashboardText out;
    // The answer's key being read, and whether the parser is inside its list of today's orders.
    std::string topKey;
    bool inOrders = false;
    const auto keep = [&](int depth, Json::parse_event_t event, Json &parsed) {
        using Event = Json::parse_event_t;
        if (depth > maxJsonDepth)
            throw ParseError("the JSON nests lists or objects deeper than " + std::to_string(maxJsonDepth) + " levels");
        if (depth == 1 && event == Event::key) {
            topKey = parsed.get<std::string>();
            inOrders = false;
            // A repeated key replaces the earlier value, as in the JSON tree.
            if (topKey == "today_orders_list")
                out.todayOrders.clear();
        } else if (depth == 1 && event == Event::array_start) {
            inOrders = topKey == "today_orders_list";
        } else if (depth == 1 && event == Event::array_end) {
            inOrders = false;
        } else if (depth == 2 && event == Event::object_end && inOrders) {
            out.todayOrders.append(DashboardOrderListItem::fromJson(parsed));
            return false;  // read: its tree is dropped
        }
        return true;
    };
    out.json = Json::parse(utf8, keep, false);
    if (out.json.is_discarded())
        out.todayOrders.clear();
    return out;
}

RestaurantDashboardResponse RestaurantDashboardText::response() &&
{
    // The entries left in the list are those that are not objects: fromJson refuses them.
    RestaurantDashboardResponse r = RestaurantDashboardResponse::fromJson(json);
    r.todayOrdersList = std::move(todayOrders);
    return r;
}
