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
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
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

ParseError tooManyEntries()
{
    return ParseError("the answer has a list or object of more than " + std::to_string(RestaurantDashboardText::mostEntries)
                      + " entries");
}

// Reads a dashboard text into the answer's tree, the object entries of today's orders into their
// records as each ends (its tree dropped at once), in one pass of the parser and in time linear in
// the text: each value goes where it belongs in constant time (a key of a large object is found
// through an index of its own). listDepth 1: the text is the answer, its "today_orders_list" the
// list of orders; 0: the text is a piece of that list (its nesting depthOffset levels less than in
// the answer). A list or object of more than mostEntries entries is refused as it is read, and
// the read gives up when stop says so.
class DashboardReader {
public:
    DashboardReader(RestaurantDashboardText &out, int listDepth, int depthOffset, bool (*stop)())
        : m_out(out), m_listDepth(listDepth), m_depthOffset(depthOffset), m_stop(stop)
    {
    }

    bool failed() const { return m_failed; }
    Json takeRoot() { return std::move(m_root); }

    bool null() { return value(Json(nullptr)); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t &) { return value(Json(v)); }
    bool string(Json::string_t &v) { return value(Json(std::move(v))); }
    bool binary(Json::binary_t &v) { return value(Json::binary(std::move(v))); }

    bool start_object(std::size_t)
    {
        if (isOrdersList()) {
            // An order: read apart, into its record when it ends.
            count();
            m_entry = Json::object();
            m_frames.push_back(Frame{&m_entry, Frame::Kind::order});
            return true;
        }
        return open(Json::object(), Frame::Kind::other);
    }

    bool key(Json::string_t &name)
    {
        Frame &f = m_frames.back();
        step();
        if (++f.entries > RestaurantDashboardText::mostEntries)
            throw tooManyEntries();
        if (m_listDepth == 1 && m_frames.size() == 1) {
            m_topKey = name;
            // A repeated key replaces the earlier value, as in the JSON tree.
            if (m_topKey == ordersKey)
                m_out.todayOrders.clear();
        }
        auto &pairs = static_cast<Json::object_t::Container &>(*f.value->get_ptr<Json::object_t *>());
        if (f.index) {
            const auto [at, added] = f.index->try_emplace(name, pairs.size());
            if (!added) {
                m_slot = &pairs[at->second].second;
                *m_slot = nullptr;
                return true;
            }
        } else {
            for (auto &pair : pairs) {
                if (pair.first == name) {
                    m_slot = &pair.second;
                    *m_slot = nullptr;
                    return true;
                }
            }
            if (pairs.size() + 1 >= kIndexedFrom) {
                f.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                for (std::size_t i = 0; i < pairs.size(); ++i)
                    f.index->emplace(pairs[i].first, i);
                f.index->emplace(name, pairs.size());
            }
        }
        pairs.emplace_back(std::move(name), Json());
        m_slot = &pairs.back().second;
        return true;
    }

    bool end_object()
    {
        const Frame::Kind kind = m_frames.back().kind;
        m_frames.pop_back();
        if (kind == Frame::Kind::order) {
            m_out.todayOrders.append(DashboardOrderListItem::fromJson(m_entry));
            m_entry = Json();
        }
        return true;
    }

    bool start_array(std::size_t)
    {
        const bool orders = (m_listDepth == 0 && m_frames.empty())
                            || (m_listDepth == 1 && m_frames.size() == 1 && m_topKey == ordersKey
                                && m_frames.back().value->is_object());
        return open(Json::array(), orders ? Frame::Kind::orders : Frame::Kind::other);
    }

    bool end_array()
    {
        m_frames.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const Json::exception &)
    {
        m_failed = true;
        return false;
    }

private:
    static constexpr std::string_view ordersKey = "today_orders_list";
    // Objects of this many keys or more find theirs through an index.
    static constexpr std::size_t kIndexedFrom = 32;
    // The stop is asked after this many values.
    static constexpr unsigned kStopEvery = 4096;

    struct Frame {
        enum class Kind { other, orders, order };
        Json *value = nullptr;
        Kind kind = Kind::other;
        std::size_t entries = 0;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    bool isOrdersList() const { return !m_frames.empty() && m_frames.back().kind == Frame::Kind::orders; }


    // A value begins at the current depth: counted and checked.
    void step()
    {
        if (int(m_frames.size()) + m_depthOffset > maxJsonDepth)
            throw ParseError("the JSON nests lists or objects deeper than " + std::to_string(maxJsonDepth) + " levels");
        if (m_stop && ++m_values % kStopEvery == 0 && m_stop())
            throw ParseError("the read was stopped");
    }

    // An entry of the list being read.
    void count()
    {
        step();
        if (++m_frames.back().entries > RestaurantDashboardText::mostEntries)
            throw tooManyEntries();
    }

    // Where the next value goes.
    Json *place(Json &&v)
    {
        if (m_frames.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Frame &f = m_frames.back();
        if (f.value->is_array()) {
            count();
            auto &list = *f.value->get_ptr<Json::array_t *>();
            list.push_back(std::move(v));
            return &list.back();
        }
        *m_slot = std::move(v);
        return m_slot;
    }

    bool value(Json &&v)
    {
        if (m_frames.empty())
            step();
        place(std::move(v));
        return true;
    }

    bool open(Json &&empty, Frame::Kind kind)
    {
        if (m_frames.empty())
            step();
        m_frames.push_back(Frame{place(std::move(empty)), kind});
        return true;
    }

    RestaurantDashboardText &m_out;
    const int m_listDepth;
    const int m_depthOffset;
    bool (*const m_stop)();
    Json m_root;
    Json m_entry;  // the order being read
    Json *m_slot = nullptr;  // the value of the key just read
    std::vector<Frame> m_frames;
    std::string m_topKey;
    unsigned m_values = 0;
    bool m_failed = false;
};

RestaurantDashboardText parseDashboard(std::string_view text, int listDepth, int depthOffset, bool (*stop)())
{
    RestaurantDashboardText out;
    DashboardReader reader(out, listDepth, depthOffset, stop);
    if (Json::sax_parse(text.begin(), text.end(), &reader) && !reader.failed()) {
        out.json = reader.takeRoot();
    } else {
        out.json = Json(Json::value_t::discarded);
        out.todayOrders.clear();
    }
    return out;
}

}  // namespace

RestaurantDashboardText RestaurantDashboardText::parse(std::string_view utf8, std::size_t pieceBytes, bool (*stop)())
{
    const std::optional<OrdersSpan> span = pieceBytes > 0 ? ordersSpan(utf8) : std::nullopt;
    if (!span || span->close - span->open < 2 * pieceBytes)
        return parseDashboard(utf8, 1, 0, stop);
    if (span->commas.size() >= mostEntries)
        throw tooManyEntries();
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
        return parseDashboard(utf8, 1, 0, stop);
    const auto readPiece = [utf8, stop](std::pair<std::size_t, std::size_t> piece) {
        std::string list;
        list.reserve(piece.second - piece.first + 2);
        list += '[';
        list.append(utf8.substr(piece.first, piece.second - piece.first));
        list += ']';
        // The entries sit one level deeper in the answer than in the piece.
        return parseDashboard(list, 0, 1, stop);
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
        out = parseDashboard(rest, 1, 0, stop);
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
        return parseDashboard(utf8, 1, 0, stop);
    return std::move(*out);
}

RestaurantDashboardResponse RestaurantDashboardText::response() &&
{
    // The entries left in the list are those that are not objects: fromJson refuses them.
    RestaurantDashboardResponse r = RestaurantDashboardResponse::fromJson(json);
    r.todayOrdersList = std::move(todayOrders);
    return r;
}
