// The search keystroke of the list and report screens the other benchmarks leave out, each over
// 5,000 rows: the orders register, the kitchen display, the waiter calls, the areas, the expense
// categories, the removed-ticket-items, expense and tax reports, and the POS's ongoing-orders and
// table sheets. Each query is measured on its own (no match, one match, every row), typed in turns
// with the query one letter shorter; the figure is per keystroke (one per iteration).
#include "ScreenBenchMain.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/areas/RestaurantAreasScreen.h"
#include "restaurant/views/common/RowPositionsModel.h"
#include "restaurant/views/expenses/RestaurantExpenseCategoriesModel.h"
#include "restaurant/views/orders/RestaurantKotBoard.h"
#include "restaurant/views/orders/RestaurantOrdersRegister.h"
#include "restaurant/views/pos/PosOrderSheetModels.h"
#include "restaurant/views/pos/PosTableDialogModel.h"
#include "restaurant/views/reports/RestaurantExpenseReportModel.h"
#include "restaurant/views/reports/RestaurantRemovedKotItemsReportModel.h"
#include "restaurant/views/reports/RestaurantTaxReportModel.h"
#include "restaurant/views/waiter_requests/RestaurantWaiterBoard.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

using Json = quenmora::wire::Json;

namespace {

constexpr int kListRows = 5000;

// Serves the benchmarks whose models are built without a controller argument (the three reports
// and the two POS sheets). The other benchmarks build a RestaurantController of their own and pass
// it in. The rows put here outlive the benchmark that set them, so each user calls replace() on
// its list and a repeated run starts from the same 5,000 rows.
RestaurantController &shared() { return *RestaurantController::create(nullptr, nullptr); }

// The three queries of a screen: none matches, one matches, every row matches.
struct Queries {
    // The order matches the benchmark argument 0, 1, 2 and the label array in typeQuery; the three
    // have to change together.
    QString none, one, all;
    // Whatever is neither 0 nor 1 gives the full-match query, while the label array in typeQuery
    // has no such fallback, so the argument has to stay within 0 to 2.
    QString at(int which) const { return which == 0 ? none : which == 1 ? one : all; }
};

// Types the query and the one a letter shorter in turns, one keystroke per iteration.
template <class Type, class Count>
void typeQuery(benchmark::State &state, const Queries &queries, Type type, Count count)
{
    // The argument comes from DenseRange(0, 2) on each registration, so every screen is measured
    // three times, once per query.
    const QString query = queries.at(int(state.range(0)));
    // The shorter text can match more rows than the query itself. "ORD-4321" becomes "ORD-432",
    // which is part of eleven order numbers: 432 and 4320 to 4329. The time reported for "one
    // match" is therefore the mean of going to one row and going back to the wider result.
    const QString before = query.chopped(1);
    // Sets the starting text before the clock runs. The first timed key then goes from the shorter
    // text to the full query, like every later forward key, and the work of the first search on a
    // fresh model stays out of the figure.
    type(before);
    bool forth = true;
    for (auto _ : state) {
        // Going back and forth means that no iteration sets the text already there, so every one
        // of them is a real change of the query.
        type(forth ? query : before);
        // The result is read after every key, as a view would, and handed to DoNotOptimize so that
        // the compiler can't drop the read.
        benchmark::DoNotOptimize(count());
        forth = !forth;
    }
    // The argument picks the words and the query is added, giving for example "one match:
    // ORD-4321".
    state.SetLabel(std::array{"no match", "one match", "all match"}[state.range(0)] + std::string(": ") + query.toStdString());
}

// Builds the orders for both the register and the ongoing-orders sheet, the latter through
// listOrdersWithLines(). Numbers run from 1 to 5,000, so "ORD-4321" is in one order only: a longer
// number with the same beginning would need five digits.
QList<RestaurantOrder> listOrders()
{
    QList<RestaurantOrder> out;
    // The integer division in i / 3 * 60 below puts orders in the same minute: 1 and 2 get the
    // start itself, while 3, 4 and 5 all get the start plus 60 seconds.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 1; i <= kListRows; ++i) {
        RestaurantOrder o;
        o.id = QString::number(i);
        o.orderNumber = QStringLiteral("ORD-%1").arg(i);
        // Every third order is a takeaway, 1,666 of the 5,000.
        o.orderType = i % 3 == 0 ? OrderType::takeaway : OrderType::dineIn;
        // Takeaways keep an empty table code; the dine-in orders share the codes T0 to T39.
        if (o.orderType == OrderType::dineIn)
            o.tableCode = QStringLiteral("T%1").arg(i % 40);
        // 700 names over 5,000 orders, so each guest comes back seven or eight times.
        o.customerName = QStringLiteral("Guest %1").arg(i % 700);
        // The number is padded with zeros to eight digits, so all phones have ten: order 42 gets
        // 9800000042.
        o.customerPhone = QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'));
        o.total = 100 + i % 900;
        o.status = i % 4 == 0 ? OrderStatus::served : OrderStatus::inKitchen;
        // Several orders a minute: equal times are ordered by id.
        o.createdAt = start.addSecs(i / 3 * 60);
        out.append(o);
    }
    return out;
}

void BM_OrdersRegister_SearchKeystroke(benchmark::State &state)
{
    // The orders are put in before the register is constructed, so the model starts over the full
    // list and filling it is not part of the measured time.
    RestaurantController c;
    c.orders().orders().replace(listOrders());
    RestaurantOrdersRegister m(c);
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("ORD-4321"), QStringLiteral("ORD-")},
              [&](const QString &q) { m.setSearchQuery(q); }, [&] { return m.rowCount(); });
}
BENCHMARK(BM_OrdersRegister_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_KitchenDisplay_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    QList<RestaurantKOT> tickets;
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 1; i <= kListRows; ++i) {
        RestaurantKOT t;
        t.id = QString::number(i);
        t.kotNumber = QStringLiteral("KOT-%1").arg(i);
        // The order number holds the same digits as the ticket number. The queries carry the
        // "KOT-" prefix, so they can't match through this field.
        t.orderNumber = QStringLiteral("ORD-%1").arg(i);
        t.tableCode = QStringLiteral("T%1").arg(i % 40);
        // Odd tickets are new and even ones are being prepared, which splits the board into two
        // halves of 2,500.
        t.status = i % 2 ? KotStatus::newKot : KotStatus::preparing;
        t.createdAt = start.addSecs(i * 20);
        // One default item per ticket, so that no ticket has an empty item list.
        t.items.append(RestaurantKOTItem{});
        tickets.append(t);
    }
    c.kitchen().kots().replace(tickets);
    RestaurantKotBoard m(c);
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("KOT-4321"), QStringLiteral("KOT-")},
              [&](const QString &q) { m.setSearchQuery(q); }, [&] { return m.rowCount(); });
}
BENCHMARK(BM_KitchenDisplay_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_WaiterCalls_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    QList<RestaurantWaiterRequest> calls;
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 1; i <= kListRows; ++i) {
        RestaurantWaiterRequest r;
        r.id = QString::number(i);
        // The code is unique per call here, unlike the i % 40 codes of the orders and tickets,
        // because "T4321" has to match a single row.
        r.tableCode = QStringLiteral("T%1").arg(i);
        r.areaName = QStringLiteral("Area %1").arg(i % 12);
        r.requestType = i % 2 ? QStringLiteral("Call Waiter") : QStringLiteral("Request Bill");
        r.requestedAt = start.addSecs(i * 15);
        r.isResolved = i % 3 == 0;
        calls.append(r);
    }
    c.floor().waiterRequests().replace(calls);
    RestaurantWaiterBoard m(c);
    // Every third call is resolved, and the full match is meant to take in those 1,666 as well, so
    // the status filter is opened to "all" before the typing starts.
    m.setStatusFilter(QStringLiteral("all"));
    // The full-match query is in lower case while the rows hold "Area 0" to "Area 11", so it
    // counts on a search that ignores case.
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("T4321"), QStringLiteral("area")},
              [&](const QString &q) { m.setSearchQuery(q); }, [&] { return m.rowCount(); });
}
BENCHMARK(BM_WaiterCalls_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Areas_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    QList<RestaurantArea> areas;
    for (int i = 1; i <= kListRows; ++i) {
        RestaurantArea a;
        a.id = QString::number(i);
        a.name = QStringLiteral("Hall %1").arg(i);
        areas.append(a);
    }
    c.floor().areas().replace(areas);
    RestaurantAreasScreen m(c);
    // "Hall" without a number is in every name; with 4321 it is in one, and its shorter form "Hall
    // 432" is in eleven.
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("Hall 4321"), QStringLiteral("Hall")},
              [&](const QString &q) { m.setSearchText(q); }, [&] { return m.rowCount(); });
}
BENCHMARK(BM_Areas_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ExpenseCategories_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    QList<RestaurantExpenseCategoryRecord> categories;
    for (int i = 1; i <= kListRows; ++i) {
        RestaurantExpenseCategoryRecord r;
        r.id = QString::number(i);
        r.name = QStringLiteral("Supplies %1").arg(i);
        categories.append(r);
    }
    c.money().expenseCategories().replace(categories);
    RestaurantExpenseCategoriesModel m(&c);
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("Supplies 4321"), QStringLiteral("Supplies")},
              [&](const QString &q) { m.setSearchText(q); }, [&] { return m.count(); });
}
BENCHMARK(BM_ExpenseCategories_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_RemovedItemsReport_SearchKeystroke(benchmark::State &state)
{
    QList<Json> rows;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 1; i <= kListRows; ++i) {
        // Rows go back one minute each, the last one 5,000 minutes or about three and a half days.
        // The same text is used for the created and updated times.
        const std::string when = now.addSecs(-qint64(i) * 60).toString(Qt::ISODate).toStdString();
        // The ticket, order and table are nested, so the number the queries look for sits one
        // level down, under "kot", and the table code three levels down.
        rows.append(Json{{"kot", {{"kot_number", "KOT-" + std::to_string(i)},
                                  {"order", {{"order_number", "ORD-" + std::to_string(i)},
                                             {"table", {{"table_code", "T" + std::to_string(i % 40)}}}}}}},
                         {"item_name", "Dish " + std::to_string(i % 300)},
                         {"quantity", 1 + i % 3},
                         {"price", 120.0},
                         {"cancel_reason", "Reason " + std::to_string(i % 12)},
                         {"created_at", when},
                         {"updated_at", when}});
    }
    shared().reports().removedKotItemsReportItems().replace(rows);
    RestaurantRemovedKotItemsReportModel m;
    // The range is chosen before typeQuery, so the work it causes is not timed with the
    // keystrokes.
    m.chooseDateRangeType(QStringLiteral("Current Year"));
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("KOT-4321"), QStringLiteral("KOT-")},
              [&](const QString &q) { m.setSearchQuery(q); }, [&] { return m.rows()->count(); });
}
BENCHMARK(BM_RemovedItemsReport_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ExpenseReport_SearchKeystroke(benchmark::State &state)
{
    QList<Json> rows;
    // Expense dates reach back up to 299 days from today and can fall in the previous year, which
    // is why this report is set to "All Time" below and not to the current year.
    const QDate today = QDate::currentDate();
    for (int i = 1; i <= kListRows; ++i) {
        rows.append(Json{{"id", i},
                         {"expense_title", "Purchase " + std::to_string(i)},
                         {"category", {{"name", "Category " + std::to_string(i % 20)}}},
                         {"amount", 100.0 + i % 900},
                         {"expense_date", today.addDays(-(i % 300)).toString(Qt::ISODate).toStdString()},
                         {"paid_to", "Vendor " + std::to_string(i % 90)},
                         {"payment_method", "cash"},
                         {"payment_status", i % 4 ? "paid" : "pending"}});
    }
    shared().reports().expenseReportItems().replace(rows);
    RestaurantExpenseReportModel m;
    m.chooseDateRangeType(QStringLiteral("All Time"));
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("Purchase 4321"), QStringLiteral("Purchase")},
              [&](const QString &q) { m.setSearchQuery(q); }, [&] { return m.rows()->count(); });
}
BENCHMARK(BM_ExpenseReport_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_TaxReportByOrder_SearchKeystroke(benchmark::State &state)
{
    QList<Json> rows;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 1; i <= kListRows; ++i) {
        // The amounts agree with each other in every row: 2.5 and 2.5 make the tax of 5, and with
        // the subtotal of 100 the total of 105.
        rows.append(Json{{"formatted_order_number", "ORD-" + std::to_string(i)},
                         {"date_time", now.addSecs(-qint64(i) * 60).toString(Qt::ISODate).toStdString()},
                         {"subtotal", 100.0},
                         {"cgst", 2.5},
                         {"sgst", 2.5},
                         {"total_tax", 5.0},
                         {"total_amount", 105.0}});
    }
    shared().reports().taxReportByOrder().replace(rows);
    RestaurantTaxReportModel m;
    // Selects the tab that belongs to the list filled above; the queries look for its order
    // numbers.
    m.chooseTab(QStringLiteral("byOrder"));
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("ORD-4321"), QStringLiteral("ORD-")},
              [&](const QString &q) { m.setSearchQuery(q); }, [&] { return m.rows()->count(); });
}
BENCHMARK(BM_TaxReportByOrder_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// What a list view on screen reads of a model: each row it shows (the first `shown`) after a
// reset, and those among them that come in or change; every field of the row as its delegate binds it.
class ShownRows {
public:
    // The model is only pointed to, not owned, and has to outlive this object. The connections
    // capture this object's address, so it must stay where it was built and be alive whenever the
    // model signals.
    ShownRows(QAbstractItemModel *model, int shown, QStringList fields) : m_model(model), m_shown(shown), m_fields(std::move(fields))
    {
        // The slots run directly inside the emitting call, so what a keystroke makes the view read
        // is timed together with that keystroke.
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { read(0, m_shown - 1); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int first, int last) { read(first, last); });
        // The list of changed roles is not taken, because a row comes as one map: a change to one
        // field means reading the whole row again.
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &from, const QModelIndex &to) { read(from.row(), to.row()); });
        // The first screenful is read at construction, before typeQuery starts its loop.
        read(0, m_shown - 1);
    }
    // A running total over all reads, not the size of what is shown now. Returning it from the
    // count callback makes the text reads count as used.
    qsizetype characters() const { return m_characters; }

private:
    void read(int first, int last)
    {
        // The last row is cut to the rows shown and the rows there are. With one match, read(0, 7)
        // stops at row 0; with none the limit is -1 and nothing is read; rows inserted from 20 on
        // are skipped when eight are shown.
        for (int row = first; row <= std::min(last, std::min(m_shown, m_model->rowCount()) - 1); ++row) {
            const QVariantMap fields = m_model->data(m_model->index(row, 0), RowPositionsModel::RowRole).toMap();
            for (const QString &field : m_fields) {
                const QVariant value = fields.value(field);
                // String lists are joined into one text before their length is taken, so the cost
                // of joining is included. A field missing from the map gives an invalid value,
                // which turns into an empty string and adds nothing.
                m_characters += value.typeId() == QMetaType::QStringList ? value.toStringList().join(u"  ·  ").size()
                                                                           : value.toString().size();
            }
        }
    }
    QAbstractItemModel *m_model;
    int m_shown;
    QStringList m_fields;
    qsizetype m_characters = 0;
};

// A sheet of 900 pixels shows about eight cards, the view's cache included.
constexpr int kCardsShown = 8;

// The orders of listOrders() with two to four lines each, as running orders have.
QList<RestaurantOrder> listOrdersWithLines()
{
    QList<RestaurantOrder> out = listOrders();
    for (qsizetype i = 0; i < out.size(); ++i) {
        // The second order (i = 1) gets three lines: dishes 101, 102 and 103 at 180, 200 and 220,
        // in quantities 1, 2 and 3. With at most four neighbouring ids out of 300, no dish appears
        // twice in an order.
        for (qsizetype l = 0; l < 2 + i % 3; ++l) {
            RestaurantMenuItem dish;
            dish.id = QString::number(100 + (i + l) % 300);
            dish.name = QStringLiteral("Paneer Butter Masala %1").arg((i + l) % 300);
            dish.price = 180 + 20 * double(l);
            out[i].items.append(RestaurantCartItem(dish, int(1 + l)));
        }
    }
    return out;
}

// The sheet's count and the cards on screen are read again after each key, as the sheet does.
void BM_PosOngoingOrders_SearchKeystroke(benchmark::State &state)
{
    shared().orders().orders().replace(listOrdersWithLines());
    PosOngoingOrdersModel m;
    // begin() comes after the orders are in place and before the probe attaches, so neither its
    // work nor the first read of the cards is timed.
    m.begin();
    const ShownRows cards(m.cards(), kCardsShown,
                          {QStringLiteral("number"), QStringLiteral("table"), QStringLiteral("kot"), QStringLiteral("type"),
                           QStringLiteral("customer"), QStringLiteral("itemsText"), QStringLiteral("lines"),
                           QStringLiteral("totalText")});
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("ORD-4321"), QStringLiteral("ORD-")},
              [&](const QString &q) { m.setSearchText(q); }, [&] { return cards.characters() + m.countText().size(); });
}
BENCHMARK(BM_PosOngoingOrders_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_PosTables_SearchKeystroke(benchmark::State &state)
{
    QList<RestaurantTable> tables;
    for (int i = 1; i <= kListRows; ++i) {
        RestaurantTable t;
        t.id = QString::number(i);
        t.tableCode = QStringLiteral("T%1").arg(i);
        t.areaName = QStringLiteral("Area %1").arg(i % 12);
        // Tables whose number divides by three are occupied, 1,666 of them; the rest are
        // available.
        t.status = i % 3 ? TableStatus::available : TableStatus::occupied;
        tables.append(t);
    }
    shared().floor().tables().replace(tables);
    PosTableDialogModel m;
    m.begin();
    const ShownRows cards(m.cards(), kCardsShown,
                          {QStringLiteral("area"), QStringLiteral("capacity"), QStringLiteral("code"), QStringLiteral("badgeText"),
                           QStringLiteral("badgeColor")});
    // "T4321" is a single table code, while "Area" is in the area name of every table. The count
    // callback adds the row count to the characters read, so both the cards and the count are
    // used.
    typeQuery(state, {QStringLiteral("zzz"), QStringLiteral("T4321"), QStringLiteral("Area")},
              [&](const QString &q) { m.setSearchText(q); }, [&] { return cards.characters() + m.cards()->count(); });
}
BENCHMARK(BM_PosTables_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return runScreenBenchmarks(argc, argv); }
