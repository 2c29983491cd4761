// A search keystroke on the POS screen over 20,000 dishes, end to end: the filter, the grid
// model's change and the tiles the grid then creates, rebinds or lets go (its layout pass, and
// the tiles it deletes), with the menu panel's own QML at the width it has beside the cart on a
// 1440 x 900 window. Each query is one keystroke from the query before it, measured on its own
// (no match, one match, a few, from none to many, every dish, and backspaces); "tiles_created"
// counts the tiles made anew per keystroke and "paint_ms" the frame drawn afterwards (software,
// the same work either way, outside the measured time). "_Reset" is the way it was, side by side
// in the same run: the grid read again whole on every keystroke, its tiles made anew (a change
// of the dishes, which resets the grid, is signalled before each keystroke, and the grid keeps
// no tiles for reuse). "x_goal" holds the time against 4 ms.
#include "ScreenBenchMain.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"

#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>


#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kDishes = 20000;

QList<RestaurantMenuItem> dishes()
{
    QList<RestaurantMenuItem> out;
    out.reserve(kDishes);
    for (int i = 1; i <= kDishes; ++i) {
        const QString id = QString::number(i);
        out.append(RestaurantMenuItem(id, QStringLiteral("Dish ") + id, QString::number(1 + i % 40),
                                      QStringLiteral("Slow cooked, house spices"), FoodType(i % 3), QString(),
                                      80 + i % 400, {.categoryName = QStringLiteral("Category %1").arg(i % 40)}));
    }
    return out;
}

// The menu panel in a window, over the registered controller's catalogue.
struct Screen {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> panel;
    QQuickItem *grid = nullptr;
    PosMenuPanelModel *model = nullptr;

    Screen()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Quenmora\nPosMenuPanel { width: 1020; height: 820 }\n",
                          QUrl(QStringLiteral("qrc:/bench/PosSearch.qml")));
        panel.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!panel)
            qFatal("%s", qPrintable(component.errorString()));
        window.resize(1040, 860);
        panel->setParentItem(window.contentItem());
        window.show();
        grid = panel->findChild<QQuickItem *>(QStringLiteral("posDishGrid"));
        model = qobject_cast<PosMenuPanelModel *>(panel->property("model").value<QObject *>());
        if (!grid || !model)
            qFatal("the menu panel has no grid or model");
        settle();
    }
    // The grid's layout and the tiles it let go.
    void layout()
    {
        grid->ensurePolished();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void settle()
    {
        layout();
        QCoreApplication::processEvents();
        layout();
    }
    QSet<QQuickItem *> tiles() const
    {
        const QList<QQuickItem *> items =
            qobject_cast<QQuickItem *>(grid->property("contentItem").value<QObject *>())->childItems();
        return QSet<QQuickItem *>(items.cbegin(), items.cend());
    }
};

Screen &screen()
{
    static Screen *s = [] {
        RestaurantController::create(nullptr, nullptr)->catalogue().menuItems().replace(dishes());
        return new Screen;
    }();
    return *s;
}

struct Keystroke {
    const char *from;
    const char *to;
};
constexpr Keystroke keystrokes[] = {
    {"dish 1", "dish 1x"},        // no match
    {"dish 1234", "dish 12345"},  // one match
    {"dish", "dish 7"},           // a few (1,111)
    {"dish 1x", "dish 1"},        // backspace: from none to 11,111
    {"", "d"},                    // every dish, as before
    {"dish 7", "dish "},          // backspace: every dish again
    {"dish 12345", "dish 1234"},  // backspace: from one to eleven
};

template <bool Reset>
void keystroke(benchmark::State &state)
{
    Screen &s = screen();
    const Keystroke k = keystrokes[state.range(0)];
    RestaurantController *c = RestaurantController::create(nullptr, nullptr);
    RestaurantListModel *catalogue = c->catalogue().menuItemsModel();
    s.grid->setProperty("reuseItems", !Reset);
    double created = 0;
    double seconds = 0;
    double painting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.model->setSearchText(QString::fromLatin1(k.from));
        s.settle();
        if (Reset)
            Q_EMIT catalogue->dataChanged(QModelIndex(), QModelIndex());
        const QSet<QQuickItem *> before = s.tiles();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        s.model->setSearchText(QString::fromLatin1(k.to));
        s.layout();
        const auto laidOut = std::chrono::steady_clock::now();
        state.PauseTiming();
        seconds += std::chrono::duration<double>(laidOut - start).count();
        for (QQuickItem *tile : s.tiles())
            created += before.contains(tile) ? 0 : 1;
        const auto paintStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s.window.grabWindow());
        painting += std::chrono::duration<double>(std::chrono::steady_clock::now() - paintStart).count();
        s.settle();
        state.ResumeTiming();
    }
    if (s.grid->property("count").toInt() != int(c->catalogue().filteredMenuPositions().size()))
        state.SkipWithError("the grid does not show the filtered dishes");
    const double n = double(state.iterations());
    state.counters["tiles_created"] = created / n;
    state.counters["paint_ms"] = painting / n * 1e3;
    state.counters["x_goal"] = seconds / n / 4e-3;
    state.SetLabel(std::string("\"") + k.from + "\" -> \"" + k.to + "\"");
}

// A search typed key by key and taken back key by key ("dish 12345", one more key that matches
// nothing, then backspaces to the empty field), each keystroke laid out before the next:
// "worst_ms" is the slowest keystroke, "tiles_created" the tiles made anew over the whole run.
template <bool Reset>
void typing(benchmark::State &state)
{
    Screen &s = screen();
    RestaurantController *c = RestaurantController::create(nullptr, nullptr);
    RestaurantListModel *catalogue = c->catalogue().menuItemsModel();
    s.grid->setProperty("reuseItems", !Reset);
    const QString word = QStringLiteral("dish 12345x");
    QStringList texts;
    for (qsizetype n = 1; n <= word.size(); ++n)
        texts.append(word.left(n));
    for (qsizetype n = word.size() - 1; n >= 0; --n)
        texts.append(word.left(n));
    double worst = 0;
    double created = 0;
    s.model->setSearchText(QString());
    s.settle();
    for (auto _ : state) {
        for (const QString &text : std::as_const(texts)) {
            state.PauseTiming();
            if (Reset)
                Q_EMIT catalogue->dataChanged(QModelIndex(), QModelIndex());
            const QSet<QQuickItem *> before = s.tiles();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            s.model->setSearchText(text);
            s.layout();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            worst = std::max(worst, took);
            for (QQuickItem *tile : s.tiles())
                created += before.contains(tile) ? 0 : 1;
            // A frame between keystrokes.
            benchmark::DoNotOptimize(s.window.grabWindow());
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    const double n = double(state.iterations());
    state.counters["keystrokes"] = double(texts.size());
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["tiles_created"] = created / n;
}

void BM_PosSearchTyping(benchmark::State &state) { typing<false>(state); }
void BM_PosSearchTyping_Reset(benchmark::State &state) { typing<true>(state); }
BENCHMARK(BM_PosSearchTyping)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PosSearchTyping_Reset)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PosSearchKeystroke(benchmark::State &state) { keystroke<false>(state); }
void BM_PosSearchKeystroke_Reset(benchmark::State &state) { keystroke<true>(state); }
BENCHMARK(BM_PosSearchKeystroke)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PosSearchKeystroke_Reset)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return runScreenBenchmarks(argc, argv, true); }
