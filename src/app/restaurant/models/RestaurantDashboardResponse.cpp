#include "restaurant/models/RestaurantDashboardResponse.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/models/RestaurantOrder.h"

#include <algorithm>
#include <climits>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// The section's figures are withheld from this role: "withheld" true (or 1, "true").
bool withheldSection(const Json &obj)
{
    return flag(obj, {"withheld"}, FlagTrue | FlagOne | FlagOneReal | FlagTextTrue);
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
    s.withheld = withheldSection(json);
    return s;
}

StatAvgEarningsInfo StatAvgEarningsInfo::fromJson(const Json &json)
{
    StatAvgEarningsInfo s;
    s.monthName = text(json, {"month_name"}, s.monthName);
    s.amount = toDouble(json, {"amount"});
    s.percentChange = toDouble(json, {"percent_change"});
    s.formattedAmount = text(json, {"formatted_amount"}, s.formattedAmount);
    s.withheld = withheldSection(json);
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
    c.withheld = withheldSection(json);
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
    b.withheld = withheldSection(json);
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

namespace {

// Where the entries of the answer's one "today_orders_list" list lie in its text: the list's
// brackets and the commas between its entries. Found by a scan of the text's structure that
// checks nothing the parser checks; none for a text of another shape (not an object, the key
// written twice or with an escape, the value not a list, the list empty).
struct OrdersSpan {
    std::size_t open = 0, close = 0;
    std::vector<std::size_t> commas;
};

std::optional<OrdersSpan> ordersSpan(std::string_view text)
{
    constexpr std::string_view wanted = "today_orders_list";
    std::optional<OrdersSpan> span;
    int depth = 0;
    bool inOrders = false, afterKey = false;
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || text[i] != '{')
        return std::nullopt;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i + 1;
            bool escaped = false;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    escaped = true;
                    ++i;
                }
            }
            if (i >= text.size())
                return std::nullopt;
            if (depth == 1 && !afterKey) {
                const std::string_view key = text.substr(start, i - start);
                if (escaped)
                    return std::nullopt;  // possibly the key, spelled with escapes
                if (key == wanted) {
                    if (span)
                        return std::nullopt;  // the key twice: the parser keeps the last
                    const std::size_t value = text.find_first_not_of(" \t\r\n:", i + 1);
                    if (value == std::string_view::npos || text[value] != '[')
                        return std::nullopt;
                    span.emplace().open = value;
                }
            }
            continue;
        }
        if (c == '{' || c == '[') {
            if (++depth == 2)
                inOrders = span && i == span->open;
        } else if (c == '}' || c == ']') {
            if (depth == 2 && inOrders) {
                span->close = i;
                inOrders = false;
            }
            --depth;
        } else if (c == ',' && depth == 2 && inOrders) {
            span->commas.push_back(i);
        }
        // At the top level a text is a key until its colon, a value after it.
        if (depth == 1 && (c == ':' || c == ','))
            afterKey = c == ':';
    }
    if (!span || span->close <= span->open || text.find_first_not_of(" \t\r\n", span->open + 1) == span->close)
        return std::nullopt;
    return span;
}

// One parse of text, the object entries of today's orders read into records as the parser ends
// them: listDepth 1, the answer's "today_orders_list"; 0, the text is a piece of that list (its
// nesting depthOffset levels less than in the answer).
RestaurantDashboardText parseDashboard(std::string_view text, int listDepth, int depthOffset)
{
    RestaurantDashboardText out;
    // The answer's key being read, and whether the parser is inside its list of today's orders.
    std::string topKey;
    bool inOrders = false;
    const auto keep = [&](int depth, Json::parse_event_t event, Json &parsed) {
        using Event = Json::parse_event_t;
        if (depth + depthOffset > maxJsonDepth)
            throw ParseError("the JSON nests lists or objects deeper than " + std::to_string(maxJsonDepth) + " levels");
        if (listDepth == 0 && depth == 0 && event == Event::array_start) {
            inOrders = true;
        } else if (listDepth == 1 && depth == 1 && event == Event::key) {
            topKey = parsed.get<std::string>();
            inOrders = false;
            // A repeated key replaces the earlier value, as in the JSON tree.
            if (topKey == "today_orders_list")
                out.todayOrders.clear();
        } else if (listDepth == 1 && depth == 1 && event == Event::array_start) {
            inOrders = topKey == "today_orders_list";
        } else if (depth == listDepth && event == Event::array_end) {
            inOrders = false;
        } else if (depth == listDepth + 1 && event == Event::object_end && inOrders) {
            out.todayOrders.append(DashboardOrderListItem::fromJson(parsed));
            return false;  // read: its tree is dropped
        }
        return true;
    };
    out.json = Json::parse(text, keep, false);
    if (out.json.is_discarded())
        out.todayOrders.clear();
    return out;
}

}  // namespace

RestaurantDashboardText RestaurantDashboardText::parse(std::string_view utf8, std::size_t pieceBytes)
{
    const std::optional<OrdersSpan> span = pieceBytes > 0 ? ordersSpan(utf8) : std::nullopt;
    if (!span || span->close - span->open < 2 * pieceBytes)
        return parseDashboard(utf8, 1, 0);
    // The entries in pieces of about pieceBytes, one piece to a thread (this one reads the first),
    // on half the processor's threads at most: the window's and the drawing's threads keep theirs.
    const std::size_t threads = std::max(2U, std::thread::hardware_concurrency() / 2);
    pieceBytes = std::max(pieceBytes, (span->close - span->open) / threads + 1);
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    std::size_t from = span->open + 1;
    for (const std::size_t comma : span->commas) {
        if (comma - from >= pieceBytes) {
            pieces.emplace_back(from, comma);
            from = comma + 1;
        }
    }
    pieces.emplace_back(from, span->close);
    // An empty entry ("[1,,2]", "[1,]") is the parser's to refuse.
    const auto empty = [utf8](std::pair<std::size_t, std::size_t> piece) {
        return utf8.substr(piece.first, piece.second - piece.first).find_first_not_of(" \t\r\n") == std::string_view::npos;
    };
    if (std::any_of(pieces.cbegin(), pieces.cend(), empty))
        return parseDashboard(utf8, 1, 0);
    const auto readPiece = [utf8](std::pair<std::size_t, std::size_t> piece) {
        std::string list;
        list.reserve(piece.second - piece.first + 2);
        list += '[';
        list.append(utf8.substr(piece.first, piece.second - piece.first));
        list += ']';
        // The entries sit one level deeper in the answer than in the piece.
        return parseDashboard(list, 0, 1);
    };
    std::vector<std::future<RestaurantDashboardText>> others;
    for (std::size_t p = 1; p < pieces.size(); ++p)
        others.push_back(std::async(std::launch::async, readPiece, pieces[p]));
    // The rest of the answer, its list of orders empty.
    std::string rest;
    rest.reserve(utf8.size() - (span->close - span->open) + 1);
    rest.append(utf8.substr(0, span->open + 1));
    rest.append(utf8.substr(span->close));
    std::optional<RestaurantDashboardText> out;
    bool whole = true;
    try {
        out = parseDashboard(rest, 1, 0);
        RestaurantDashboardText first = readPiece(pieces.front());
        whole = !out->json.is_discarded() && first.json == Json::array();
        out->todayOrders = std::move(first.todayOrders);
    } catch (...) {
        whole = false;
    }
    for (std::future<RestaurantDashboardText> &other : others) {
        try {
            RestaurantDashboardText piece = other.get();
            whole = whole && piece.json == Json::array();
            if (whole)
                out->todayOrders.append(std::move(piece.todayOrders));
        } catch (...) {
            whole = false;
        }
    }
    // A text the pieces do not read as the whole would (a failure, an entry that is not an
    // object) is read again in one pass, for that read's result or failure.
    if (!whole)
        return parseDashboard(utf8, 1, 0);
    return std::move(*out);
}

RestaurantDashboardResponse RestaurantDashboardText::response() &&
{
    // The entries left in the list are those that are not objects: fromJson refuses them.
    RestaurantDashboardResponse r = RestaurantDashboardResponse::fromJson(json);
    r.todayOrdersList = std::move(todayOrders);
    return r;
}
