// The menu screens over 5,000 rows: a search keystroke in the dish catalogue and in the item
// categories rebuilds the shown positions; a screenful of rows is read; a sort drop moves one
// category of 5,000.
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/menu/RestaurantCategoriesModel.h"
#include "restaurant/views/menu/RestaurantMenuCatalogue.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 5000;

// The list is built once, on the first call, and returned by value. The copies share their data
// until one of them is changed, so calling this in each benchmark is cheap.
QList<RestaurantMenuItem> dishes()
{
    static const QList<RestaurantMenuItem> list = [] {
        QList<RestaurantMenuItem> out;
        out.reserve(kRows);
        // Dish 45, for example, is "Dish 45 Masala" in category 5 and menu 1, with food type value
        // 3 and a price of 145.
        for (int i = 1; i <= kRows; ++i)
            out.append(RestaurantMenuItem(QString::number(i), QStringLiteral("Dish %1 Masala").arg(i),
                                          QString::number(i % 40), QStringLiteral("Slow cooked, house spices"),
                                          static_cast<FoodType>(i % 6), QString(), 100 + i % 400,
                                          {.categoryName = QStringLiteral("Category %1").arg(i % 40),
                                           .menuId = QString::number(i % 4)}));
        return out;
    }();
    return list;
}

// Kept in a static like dishes(). A benchmark that reorders its controller's list works on its own
// copy and leaves this one as it is.
QList<RestaurantItemCategoryRecord> categories()
{
    static const QList<RestaurantItemCategoryRecord> list = [] {
        QList<RestaurantItemCategoryRecord> out;
        out.reserve(kRows);
        for (int i = 1; i <= kRows; ++i) {
            RestaurantItemCategoryRecord r;
            r.id = QString::number(i);
            r.name = QStringLiteral("Category %1 Specials").arg(i);
            r.itemCount = i % 30;
            out.append(r);
        }
        return out;
    }();
    return list;
}

void BM_DishFilter_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(dishes());
    RestaurantMenuCatalogue m(c);
    int i = 0;
    for (auto _ : state) {
        // The first key sets "dish 12" and the next "dish 1". The names hold them 111 and 1,111
        // times, so the keystrokes widen and narrow the result in turns. The rows say "Dish", so a
        // match needs a search that ignores case.
        m.setSearchText(i++ % 2 ? QStringLiteral("dish 1") : QStringLiteral("dish 12"));
        benchmark::DoNotOptimize(m.rowCount());
    }
}
BENCHMARK(BM_DishFilter_SearchKeystroke);

void BM_DishRows_Screenful(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().menuItems().replace(dishes());
    RestaurantMenuCatalogue m(c);
    for (auto _ : state) {
        // No search text is set, so all 5,000 rows are there and the 30 rows need no check against
        // the row count.
        for (int row = 0; row < 30; ++row) {
            const QModelIndex index = m.index(row);
            // Walks the roles as plain numbers, which needs them to be consecutive. A role added
            // after AvailableRole is not read until this bound is moved.
            for (int role = RestaurantMenuCatalogue::IdRole; role <= RestaurantMenuCatalogue::AvailableRole; ++role)
                benchmark::DoNotOptimize(m.data(index, role));
        }
    }
}
BENCHMARK(BM_DishRows_Screenful);

void BM_CategoryFilter_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().itemCategories().replace(categories());
    RestaurantCategoriesModel m(c);
    int i = 0;
    for (auto _ : state) {
        // As with the dishes, the names hold these texts 111 and 1,111 times.
        m.setSearchText(i++ % 2 ? QStringLiteral("category 1") : QStringLiteral("category 12"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_CategoryFilter_SearchKeystroke);

void BM_CategoryRows_Screenful(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().itemCategories().replace(categories());
    RestaurantCategoriesModel m(c);
    for (auto _ : state) {
        for (int row = 0; row < 30; ++row) {
            const QModelIndex index = m.index(row);
            // The same walk over consecutive roles, here ending at CountTextRole.
            for (int role = RestaurantCategoriesModel::CategoryIdRole; role <= RestaurantCategoriesModel::CountTextRole; ++role)
                benchmark::DoNotOptimize(m.data(index, role));
        }
    }
}
BENCHMARK(BM_CategoryRows_Screenful);

// A drop in the sort dialog: the list and the screen's filtered rows follow it.
void BM_CategorySortDrop(benchmark::State &state)
{
    RestaurantController c;
    c.catalogue().itemCategories().replace(categories());
    RestaurantCategoriesModel m(c);
    int i = 0;
    for (auto _ : state) {
        // Last to first, then first to last.
        const bool odd = i++ % 2;
        // The target is a gap between rows, so kRows, one past the last index, means the end. Even
        // turns move row 4,999 to the front and odd turns move row 0 back to the end, so every
        // second drop restores the order and the list doesn't drift over a long run.
        c.catalogue().reorderItemCategories(odd ? 0 : kRows - 1, odd ? kRows : 0);
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_CategorySortDrop);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    QCoreApplication app(argc, argv);
    // Takes the flags it knows out of argv; whatever is left is reported next and ends the program
    // with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
