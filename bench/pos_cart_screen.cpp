// A tap that adds a dish on the POS screen with 50 to 800 lines in the cart: the controller's add
// and the re-reads of the screen's own models, as their views make them (a probe reads, for every
// change a model signals, the rows a view shows: 12 cart cards, 40 dish tiles, and every property
// of the screen and cart objects). "_AfterRemoval" takes a line off before each add, outside the
// measured time ("removal_us" is what the removal and its re-reads took).
// "_Previous" adds, by hand, the work the screen did before (see previousWork), side by side in
// the same run. "x_goal" holds the figure against 20 µs.
#include "ScreenBenchMain.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/pos/PosCartModel.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosScreenModel.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QGuiApplication>


#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kDishes = 2000;

// Reads what a view of a list model reads after each change, over the rows it shows.
class ViewProbe : public QObject {
public:
    ViewProbe(QAbstractItemModel *model, int shown) : m_model(model), m_shown(shown)
    {
        const auto roles = model->roleNames();
        m_roles = QList<int>(roles.keyBegin(), roles.keyEnd());
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    read(from.row(), to.row(), roles.isEmpty() ? m_roles : roles);
                });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { read(first, last, m_roles); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { read(0, m_shown - 1, m_roles); });
    }
    void read(int first, int last, const QList<int> &roles) const
    {
        last = std::min({last, m_shown - 1, m_model->rowCount() - 1});
        for (int row = std::max(first, 0); row <= last; ++row) {
            for (int role : roles)
                benchmark::DoNotOptimize(m_model->data(m_model->index(row, 0), role));
        }
    }

private:
    QAbstractItemModel *m_model;
    int m_shown;
    QList<int> m_roles;
};

// Reads every property of an object when it signals a change.
template <class Model>
void probeProperties(Model *object, void (Model::*signal)())
{
    QObject::connect(object, signal, object, [object] {
        const QMetaObject *meta = object->metaObject();
        for (int p = meta->propertyOffset(); p < meta->propertyCount(); ++p)
            benchmark::DoNotOptimize(meta->property(p).read(object));
    });
}

const QList<RestaurantMenuItem> &dishes()
{
    static const QList<RestaurantMenuItem> out = [] {
        QList<RestaurantMenuItem> list;
        for (int i = 1; i <= kDishes; ++i) {
            const QString id = QString::number(i);
            list.append(RestaurantMenuItem(id, QStringLiteral("Dish ") + id, QString::number(1 + i % 40), QString(),
                                           FoodType::veg, QString(), 80 + i % 400));
        }
        return list;
    }();
    return out;
}

struct Screen {
    RestaurantController &c = *RestaurantController::create(nullptr, nullptr);
    PosScreenModel screen;
    PosCartModel cart;
    PosMenuPanelModel menu;
    ViewProbe cards{cart.lines(), 12};
    ViewProbe tiles{menu.grid(), 40};

    explicit Screen(int lines)
    {
        c.cart().cartItems().clear();
        c.catalogue().menuItems().replace(dishes());
        probeProperties(&screen, &PosScreenModel::changed);
        probeProperties(&cart, &PosCartModel::changed);
        for (int i = 0; i < lines; ++i)
            c.cart().addToCart(dishes().at(i));
    }
};

// The work the screen did before, by hand: after a removal the cart's key index built again;
// every shown card read again (the cards were reset on each change); every shown tile's counts
// read again, "minus" of each by a pass over every line (every tile was told of each change).
void previousWork(const RestaurantController &c, bool afterRemoval, const PosCartLinesModel &cards)
{
    const QList<RestaurantCartItem> &lines = c.cart().cartItems();
    if (afterRemoval) {
        QHash<QString, qsizetype> keys;
        for (qsizetype i = 0; i < lines.size(); ++i)
            keys.insert(lines.at(i).cartKey(), std::min(keys.value(lines.at(i).cartKey(), i), i));
        benchmark::DoNotOptimize(keys);
    }
    const auto roles = cards.roleNames();
    for (int row = 0; row < 12 && row < cards.rowCount(); ++row) {
        for (auto role = roles.keyBegin(); role != roles.keyEnd(); ++role)
            benchmark::DoNotOptimize(cards.data(cards.index(row), *role));
    }
    for (int t = 0; t < 40; ++t) {
        const QString id = dishes().at(t).id;
        benchmark::DoNotOptimize(c.cart().getItemQuantity(id));
        benchmark::DoNotOptimize(c.cart().getItemQuantity(id) > 0);
        bool canDecrease = false;
        for (const RestaurantCartItem &line : lines)
            canDecrease = canDecrease || (line.menuItem.id == id && c.cart().canDecreaseCartItemQuantity(line));
        benchmark::DoNotOptimize(canDecrease);
    }
}

template <bool AfterRemoval, bool Previous>
void addDish(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Screen s(lines);
    int next = lines;
    double seconds = 0.0;
    double removing = 0.0;
    for (auto _ : state) {
        if (AfterRemoval) {
            state.PauseTiming();
            const auto removal = std::chrono::steady_clock::now();
            s.c.cart().removeCartItemAt(0);
            removing += std::chrono::duration<double>(std::chrono::steady_clock::now() - removal).count();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        // After a removal a new line is appended; else the first dish's line grows.
        s.c.cart().addToCart(dishes().at(AfterRemoval ? next++ % kDishes : 0));
        if (Previous)
            previousWork(s.c, AfterRemoval, *s.cart.lines());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (s.c.cart().cartItems().size() != lines)
        state.SkipWithError("the cart changed its number of lines");
    state.counters["x_goal"] = seconds / double(state.iterations()) / 20e-6;
    if (AfterRemoval)
        state.counters["removal_us"] = removing / double(state.iterations()) * 1e6;
}

void BM_PosAddDish(benchmark::State &state) { addDish<false, false>(state); }
void BM_PosAddDish_Previous(benchmark::State &state) { addDish<false, true>(state); }
void BM_PosAddDish_AfterRemoval(benchmark::State &state) { addDish<true, false>(state); }
void BM_PosAddDish_AfterRemoval_Previous(benchmark::State &state) { addDish<true, true>(state); }
BENCHMARK(BM_PosAddDish)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosAddDish_Previous)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosAddDish_AfterRemoval)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosAddDish_AfterRemoval_Previous)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return runScreenBenchmarks(argc, argv); }
