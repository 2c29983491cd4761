// The POS grid and the cart at scale: the filtered dish grid over a catalogue of 20,000 dishes
// for a search keystroke, finding dishes by id, and add-to-cart and the bill figures with a cart
// of 200 lines.
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantTaxRecord.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kDishes = 20000;
constexpr int kCartLines = 200;

QList<RestaurantMenuItem> catalogue()
{
    static const QList<RestaurantMenuItem> items = [] {
        QList<RestaurantMenuItem> out;
        out.reserve(kDishes);
        for (int i = 1; i <= kDishes; ++i) {
            const QString id = QString::number(i);
            out.append(RestaurantMenuItem(
                id, QStringLiteral("Dish ") + id, QString::number(1 + i % 40),
                QStringLiteral("House special number %1, cooked to order with fresh spices").arg(i), FoodType::veg,
                QString(), 80 + i % 400,
                {.categoryName = QStringLiteral("Category %1").arg(i % 40),
                 .menuId = QString::number(1 + i % 5),
                 .orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Dine In"), 100.0 + i % 50},
                                                              {QStringLiteral("Pickup"), 90.0 + i % 50},
                                                              {QStringLiteral("Delivery"), 120.0 + i % 50}},
                 .taxIds = QList<qint64>{1 + i % 3, 4}}));
        }
        return out;
    }();
    return items;
}

void useTaxes(RestaurantController &c)
{
    QList<PosTax> taxes;
    for (qint64 id = 1; id <= 4; ++id) {
        PosTax t;
        t.id = id;
        t.name = QStringLiteral("Tax %1").arg(id);
        t.percent = 2.5;
        taxes.append(t);
    }
    c.catalogue().posTaxes().replace(taxes);
    c.admin().taxRecords().replace({RestaurantTaxRecord(5, QStringLiteral("Cess"), 1)});
}

// A keystroke in the POS search box: the grid is filtered again (the dish index stays built).
void BM_FilteredMenuItems_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(catalogue());
    const QStringList keystrokes{QStringLiteral("dish 1"), QStringLiteral("dish 12"), QStringLiteral("dish 123"),
                                 QStringLiteral("dish 12"), QStringLiteral("spices"), QStringLiteral("")};
    qsizetype k = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        c.catalogue().setMenuSearchQuery(keystrokes.at(k++ % keystrokes.size()));
        const QList<RestaurantMenuItem> shown = c.catalogue().filteredMenuItems();
        found += std::size_t(shown.size());
        benchmark::DoNotOptimize(shown);
    }
    state.counters["dishes/keystroke"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_FilteredMenuItems_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// The same with a menu and a category chosen as well.
void BM_FilteredMenuItems_SearchMenuAndCategory(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(catalogue());
    c.catalogue().setSelectedMenuId(QStringLiteral("3"));
    c.catalogue().setSelectedCategoryId(QStringLiteral("12"));
    const QStringList keystrokes{QStringLiteral("dish 1"), QStringLiteral("dish 12")};
    qsizetype k = 0;
    for (auto _ : state) {
        c.catalogue().setMenuSearchQuery(keystrokes.at(k++ % keystrokes.size()));
        benchmark::DoNotOptimize(c.catalogue().filteredMenuItems());
    }
}
BENCHMARK(BM_FilteredMenuItems_SearchMenuAndCategory)->Unit(benchmark::kMicrosecond);

// A keystroke as the POS grid sees it: the filtered model over the catalogue is reset and its
// rows counted (the grid then reads only the tiles it shows). Held against a 60 Hz frame
// (16.7 ms, "x_frame") and the goal of an eighth of one (2 ms, "x_goal"), whatever the number
// of matches (the keystrokes match from none to every dish).
void BM_FilteredMenuModel_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(catalogue());
    const QStringList keystrokes{QStringLiteral("dish 1"), QStringLiteral("dish 12"), QStringLiteral("dish 123"),
                                 QStringLiteral("dish 12"), QStringLiteral("spices"), QStringLiteral(""),
                                 QStringLiteral("zzz")};
    const RestaurantListModel *grid = c.catalogue().filteredMenuModel();
    c.catalogue().filteredMenuItems();  // the dish index is built by the first keystroke after a load
    qsizetype k = 0;
    std::size_t rows = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.catalogue().setMenuSearchQuery(keystrokes.at(k++ % keystrokes.size()));
        rows += std::size_t(grid->count());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perKeystroke = seconds / double(state.iterations());
    state.counters["rows/keystroke"] = benchmark::Counter(double(rows) / double(state.iterations()));
    state.counters["x_frame"] = perKeystroke / (1.0 / 60.0);
    state.counters["x_goal"] = perKeystroke / (1.0 / 60.0 / 8.0);
}
BENCHMARK(BM_FilteredMenuModel_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// The first keystroke after a catalogue load: the dish index is built too.
void BM_FilteredMenuItems_FirstAfterReload(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(catalogue());
    c.catalogue().setMenuSearchQuery(QStringLiteral("dish 12"));
    for (auto _ : state) {
        state.PauseTiming();
        RestaurantMenuItem changed = c.catalogue().menuItems().at(0);
        c.catalogue().menuItems().update(0, changed);  // any change drops the index
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.catalogue().filteredMenuItems());
    }
}
BENCHMARK(BM_FilteredMenuItems_FirstAfterReload)->Unit(benchmark::kMillisecond);

// A dish by id (the draft and ongoing-order loads look up every line this way).
void BM_MenuItemById(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(catalogue());
    int i = 0;
    for (auto _ : state) {
        i = i % kDishes + 7919 % kDishes;
        benchmark::DoNotOptimize(c.catalogue().menuItemById(QString::number(1 + i % kDishes)));
    }
}
BENCHMARK(BM_MenuItemById);

void fillCart(RestaurantController &c)
{
    const QList<RestaurantMenuItem> &items = catalogue();
    for (int i = 0; i < kCartLines; ++i)
        c.cart().addToCart(items.at(i * 37));
}

// A tap on a dish tile with 200 lines in the cart (the dish's plain line grows).
void BM_AddToCart_200Lines(benchmark::State &state)
{
    RestaurantController c;
    fillCart(c);
    const QList<RestaurantMenuItem> &items = catalogue();
    int i = 0;
    for (auto _ : state) {
        c.cart().addToCart(items.at((i++ % kCartLines) * 37));
    }
    if (c.cart().cartItems().size() != kCartLines)
        state.SkipWithError("the cart grew a line");
}
BENCHMARK(BM_AddToCart_200Lines)->Unit(benchmark::kMicrosecond);

void readBill(const RestaurantController &c)
{
    benchmark::DoNotOptimize(c.cart().subtotal());
    benchmark::DoNotOptimize(c.cart().discountAmount());
    benchmark::DoNotOptimize(c.cart().taxBreakdown());
    benchmark::DoNotOptimize(c.cart().tax());
    benchmark::DoNotOptimize(c.cart().totalAmount());
    benchmark::DoNotOptimize(c.cart().cartCount());
}

// A tap on a dish tile and the bill the cart panel shows after it, with n lines (the same cost
// at any n is the goal; "x_goal" holds it against 20 µs).
void BM_AddToCartAndBill(benchmark::State &state)
{
    const int lines = int(state.range(0));
    RestaurantController c;
    useTaxes(c);
    const QList<RestaurantMenuItem> &items = catalogue();
    for (int i = 0; i < lines; ++i)
        c.cart().addToCart(items.at(i * 23));
    c.cart().setDiscountValue(10);
    int i = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.cart().addToCart(items.at((i++ % lines) * 23));
        readBill(c);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (c.cart().cartItems().size() != lines)
        state.SkipWithError("the cart grew a line");
    state.counters["x_goal"] = seconds / double(state.iterations()) / 20e-6;
}
BENCHMARK(BM_AddToCartAndBill)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// A tap on a dish tile and the bill the cart panel shows after it, with 200 lines.
void BM_AddToCartAndBill_200Lines(benchmark::State &state)
{
    RestaurantController c;
    useTaxes(c);
    fillCart(c);
    c.cart().setDiscountValue(10);
    const QList<RestaurantMenuItem> &items = catalogue();
    int i = 0;
    for (auto _ : state) {
        c.cart().addToCart(items.at((i++ % kCartLines) * 37));
        readBill(c);
    }
}
BENCHMARK(BM_AddToCartAndBill_200Lines)->Unit(benchmark::kMicrosecond);

// The bill computed afresh (the discount changes between reads), with 200 lines.
void BM_BillFigures_200Lines(benchmark::State &state)
{
    RestaurantController c;
    useTaxes(c);
    fillCart(c);
    int i = 0;
    for (auto _ : state) {
        c.cart().setDiscountValue(i++ % 2 ? 10 : 5);
        readBill(c);
    }
}
BENCHMARK(BM_BillFigures_200Lines)->Unit(benchmark::kMicrosecond);

// A redraw that reads the bill again without a change in between.
void BM_BillFigures_200Lines_Unchanged(benchmark::State &state)
{
    RestaurantController c;
    useTaxes(c);
    fillCart(c);
    readBill(c);
    for (auto _ : state)
        readBill(c);
}
BENCHMARK(BM_BillFigures_200Lines_Unchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
