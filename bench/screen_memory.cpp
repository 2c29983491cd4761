// Memory given back when a screen is left: the program's own window, signed in to the stand-in
// backend whose first branch has a catalogue of 20,000 dishes, opens the POS (the reference: its
// resident size with the catalogue loaded), then walks the sidebar's screens one after the other,
// pass after pass, back to the POS after each pass. Two walks, each in a process of its own, side
// by side in one run: "released" as the program runs, "kept" with the release after a screen is
// left switched off. Reported for each: the resident size with the POS loaded, after the first
// pass and after the last; "x_pos", the resident size after the last pass over the POS-loaded one
// (goal at most 1.25); "growth_kb", the resident growth per pass after the first (goal about 0);
// and the heap in use (malloc's own count: what is still held, not what the allocator keeps).
// Each figure is taken once the POS's catalogue reload has ended (the grid shows the dishes held
// meanwhile) and, in the released walk, the release after it has run. Each pass's figures go to
// standard error, with the bytes free in the heap (kept by malloc, resident or not); the
// requests' log lines do not.
// Run from the folder that holds the stand-in `quenmora-backend`, under a display:
//   xvfb-run -a -s "-screen 0 1440x900x24" build-release/bin/bench_screen_memory
// QUENMORA_WALK_PASSES (6) and QUENMORA_WALK_DWELL_MS (1500, the time each screen stays open)
// change the walk. With QUENMORA_WALK_QUICK_EXIT a walk's process ends right after its last pass,
// nothing torn down, so that what a heap profiler finds never freed is what the walk held then;
// a walk run under one by itself:
//   QUENMORA_WALK_QUICK_EXIT=1 heaptrack bench_screen_memory --walk released
// and the same with more passes tell what each pass adds.
#include "BenchMain.h"
#include "MainWindow.h"
#include "SessionBus.h"
#include "restaurant/core/Clock.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/utils/RestaurantScreenMemory.h"
#include "restaurant/views/auth/RestaurantAuthForms.h"
#include "restaurant/views/shell/RestaurantShellModel.h"
#include "restaurant/views/shell/RestaurantShellRules.h"

#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kDishes = 20000;
constexpr int posEntry = 1;  // "POS Terminal" in the sidebar

struct Footprint {
    double residentMb = 0;
    double heapMb = 0;
    double freeMb = 0;  // free in malloc's arenas (resident or not)
};

Footprint footprint()
{
    Footprint f;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0, resident = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &resident) == 2)
            f.residentMb = double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
        std::fclose(statm);
    }
    const struct mallinfo2 info = mallinfo2();
    f.heapMb = double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    f.freeMb = double(info.fordblks) / (1024.0 * 1024.0);
    return f;
}

// Runs an event loop until done() holds or the time is up. (A loop of its own: objects deleted
// later, as a Loader deletes the screen it leaves, are deleted only by a running loop.)
bool waitFor(const std::function<bool()> &done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(10);
    loop.exec();
    return done();
}

void dwell(int ms)
{
    waitFor([] { return false; }, ms);
}

// A user's action: run by the next event loop, as a tap is.
void act(const std::function<void()> &action)
{
    QTimer::singleShot(0, QCoreApplication::instance(), action);
}

// The first branch's catalogue grown to kDishes dishes, each with variations, an add-on group,
// order-type prices and taxes, written straight into the stand-in's database while it is stopped.
QString seedDishes(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open the database");
    }
    const QByteArray sql = QStringLiteral(R"(
BEGIN;
CREATE TEMP TABLE walk_branch AS SELECT id AS b, restaurant_id AS r FROM branches ORDER BY id LIMIT 1;
CREATE TEMP TABLE walk_menus AS SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS k, id FROM menus WHERE branch_id = (SELECT b FROM walk_branch);
CREATE TEMP TABLE walk_cats AS SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS k, id FROM item_categories WHERE branch_id = (SELECT b FROM walk_branch);
CREATE TEMP TABLE walk_seq (n INTEGER PRIMARY KEY);
WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n + 1 < %1 - (SELECT COUNT(*) FROM menu_items WHERE branch_id = (SELECT b FROM walk_branch)))
INSERT INTO walk_seq SELECT n FROM s;
WITH RECURSIVE g(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM g WHERE i < 19)
INSERT INTO modifier_groups (branch_id, title, description) SELECT (SELECT b FROM walk_branch), 'Add-ons ' || i, '' FROM g;
CREATE TEMP TABLE walk_groups AS SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS k, id FROM (SELECT id FROM modifier_groups ORDER BY id DESC LIMIT 20);
INSERT INTO modifier_options (group_id, name, price) SELECT g.id, 'Extra ' || o.k, 10.0 * (o.k + 1) FROM walk_groups g, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) o;
CREATE TEMP TABLE walk_first AS SELECT COALESCE(MAX(id), 0) + 1 AS f FROM menu_items;
INSERT INTO menu_items (id, branch_id, menu_id, category_id, item_name, description, type, price, image, preparation_time, created_at, updated_at)
SELECT (SELECT f FROM walk_first) + n, (SELECT b FROM walk_branch),
       (SELECT id FROM walk_menus WHERE k = n % (SELECT COUNT(*) FROM walk_menus)),
       (SELECT id FROM walk_cats WHERE k = n % (SELECT COUNT(*) FROM walk_cats)),
       'Dish ' || n, 'House special number ' || n || ', cooked to order with fresh spices', 'veg', 80.0 + n % 400,
       'dish-' || n || '.jpg', 5 + n % 30, (SELECT MAX(created_at) FROM menu_items), (SELECT MAX(updated_at) FROM menu_items)
FROM walk_seq ORDER BY n;
INSERT INTO menu_item_variations (menu_item_id, variation, price)
SELECT (SELECT f FROM walk_first) + n, CASE v.k WHEN 0 THEN 'Half' WHEN 1 THEN 'Full' ELSE 'Family' END, 100.0 + 50.0 * v.k
FROM walk_seq, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) v WHERE v.k < n % 4;
INSERT INTO menu_item_modifier_groups (menu_item_id, group_id)
SELECT (SELECT f FROM walk_first) + n, (SELECT id FROM walk_groups WHERE k = n % 20) FROM walk_seq;
INSERT INTO menu_item_prices (menu_item_id, order_type_id, price)
SELECT (SELECT f FROM walk_first) + n, t.id, 90.0 + 10.0 * (t.id % 5) + n % 50
FROM walk_seq, (SELECT id FROM order_types WHERE branch_id = (SELECT b FROM walk_branch)) t;
INSERT INTO menu_item_taxes (menu_item_id, tax_id)
SELECT (SELECT f FROM walk_first) + n, t.id
FROM walk_seq, (SELECT id FROM taxes WHERE restaurant_id = (SELECT r FROM walk_branch) ORDER BY id LIMIT 2) t;
COMMIT;
)").arg(kDishes).toUtf8();
    char *error = nullptr;
    QString out;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        out = QString::fromUtf8(error ? error : "the seeding failed");
    sqlite3_free(error);
    sqlite3_close(db);
    return out;
}

// The stand-in on a free port with its database in a file; the origin once it is ready.
class StandIn {
public:
    QString start(const QString &program, const QString &database)
    {
        m_process.setProgram(program);
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), database,
                                QStringLiteral("--exit-on-stdin-close")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        QString origin;
        waitFor([&] {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const qsizetype at = line.indexOf(QLatin1String("http://"));
                if (line.contains(QLatin1String("ready")) && at >= 0)
                    origin = line.mid(at);
            }
            return !origin.isEmpty() || m_process.state() == QProcess::NotRunning;
        }, 120000);
        return origin;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    ~StandIn() { stop(); }

private:
    QProcess m_process;
};

QQuickItem *findItem(QQuickWindow &window, const char *name)
{
    return window.contentItem()->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// The screen of the content area is built and shown.
bool contentShown(QQuickWindow &window)
{
    for (const char *name : {"fillingContent", "scrolledContent"}) {
        QQuickItem *loader = findItem(window, name);
        if (loader && loader->property("active").toBool())
            return loader->property("item").value<QObject *>() && loader->property("status").toInt() == 1;
    }
    return false;
}

void printFootprint(const char *what, const Footprint &f)
{
    std::fprintf(stderr, "%-14s resident %7.1f MB, heap in use %7.1f MB, free in the heap %7.1f MB\n", what, f.residentMb,
                 f.heapMb, f.freeMb);
    std::fflush(stderr);
}

// One walk in this process; its figures on standard output as "figures" and eight numbers.
int walk(bool keep)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString backend = folder + QStringLiteral("/quenmora-backend");
    const int passes = qEnvironmentVariableIsSet("QUENMORA_WALK_PASSES") ? qEnvironmentVariableIntValue("QUENMORA_WALK_PASSES") : 6;
    const int dwellMs = qEnvironmentVariableIsSet("QUENMORA_WALK_DWELL_MS") ? qEnvironmentVariableIntValue("QUENMORA_WALK_DWELL_MS") : 1500;
    auto fail = [](const char *why) {
        std::fprintf(stderr, "walk: %s\n", why);
        return 1;
    };
    QTemporaryDir data;
    const QString database = data.filePath(QStringLiteral("demo.sqlite"));
    StandIn standIn;
    {
        StandIn seeding;  // seeds the demo restaurant, then stops
        if (seeding.start(backend, database).isEmpty())
            return fail("the stand-in did not start");
    }
    const QString seeded = seedDishes(database);
    if (!seeded.isEmpty())
        return fail(qPrintable(seeded));
    const QString origin = standIn.start(backend, database);
    if (origin.isEmpty())
        return fail("the stand-in did not start on the seeded database");

    quenmora::DependencyContainer::put(new RestaurantApiService(origin), true);
    quenmora::host::HostOptions options;
    options.preferencesFile = data.filePath(QStringLiteral("preferences.ini"));
    options.secureStoreMemoryOnly = true;
    auto window = std::make_unique<quenmora::host::MainWindow>(options);
    const int type = qmlTypeId("Quenmora", 1, 0, "RestaurantScreenMemory");
    auto *memory = window->engine()->singletonInstance<RestaurantScreenMemory *>(type);
    if (!memory)
        return fail("no screen memory singleton");
    if (keep)
        memory->setReleasing(false);
    window->show();
    RestaurantNavigationService *navigation = RestaurantNavigationService::instance();
    if (!waitFor([&] { return navigation->topPage() == RestaurantNavigationService::loginScreen; }, 60000))
        return fail("no sign-in screen");
    RestaurantLoginForm form;
    act([&form] {
        form.fillDemoCredentials();
        form.setRememberMe(false);
        form.submit();
    });
    RestaurantShellModel *shell = RestaurantShellModel::instance();
    if (!waitFor([&] { return navigation->topPage() == RestaurantNavigationService::desktopShell && shell->isLoggedIn(); },
                 60000))
        return fail("the sign-in did not reach the shell");
    dwell(dwellMs);

    const int entries = int(RestaurantShellRules::sidebarEntries().size());
    auto openPos = [&] {
        act([shell] { shell->selectSidebarEntry(posEntry); });
        const bool filled = waitFor([&] {
            QQuickItem *grid = findItem(*window, "posDishGrid");
            return grid && grid->isVisible() && grid->property("count").toInt() >= kDishes;
        }, 120000);
        dwell(dwellMs);
        // The catalogue's reload has ended (the grid shows the dishes held meanwhile), and what
        // it replaced is given back when the walk releases.
        waitFor([&] { return !memory->releasePending() && !memory->workRunning(); }, 60000);
        return filled;
    };
    if (!openPos())
        return fail("the POS grid did not fill with the catalogue");
    const Footprint pos = footprint();
    printFootprint("POS loaded", pos);
    Footprint first, last;
    for (int pass = 1; pass <= passes; ++pass) {
        for (int entry = 0; entry < entries; ++entry) {
            if (entry == posEntry)
                continue;
            act([shell, entry] { shell->selectSidebarEntry(entry); });
            dwell(50);
            waitFor([&] { return contentShown(*window); }, 60000);
            dwell(dwellMs);
        }
        openPos();
        const Footprint after = footprint();
        char what[32];
        std::snprintf(what, sizeof what, "after pass %d", pass);
        printFootprint(what, after);
        if (pass == 1)
            first = after;
        last = after;
    }
    const double growth = passes > 1 ? 1024.0 / (passes - 1) : 0.0;
    std::printf("figures %f %f %f %f %f %f %f %f\n", pos.residentMb, first.residentMb, last.residentMb,
                last.residentMb / pos.residentMb, (last.residentMb - first.residentMb) * growth, pos.heapMb, last.heapMb,
                (last.heapMb - first.heapMb) * growth);
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("QUENMORA_WALK_QUICK_EXIT")) {
        std::fflush(stderr);
        _exit(0);
    }
    window.reset();
    return 0;
}

std::string self;

// Runs a walk in a process of its own; its figures, or none.
std::optional<std::array<double, 8>> walkInProcess(const char *mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::fprintf(stderr, "-- %s\n", mode);
    child.start(QString::fromStdString(self), {QStringLiteral("--walk"), QString::fromLatin1(mode)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        std::array<double, 8> f{};
        if (std::sscanf(line.constData(), "figures %lf %lf %lf %lf %lf %lf %lf %lf", &f[0], &f[1], &f[2], &f[3], &f[4],
                        &f[5], &f[6], &f[7]) == 8)
            return f;
    }
    return std::nullopt;
}

void screenMemory(benchmark::State &state)
{
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/quenmora-backend")).isExecutable()) {
        state.SkipWithError("the stand-in quenmora-backend is not beside the benchmark");
        return;
    }
    std::optional<std::array<double, 8>> kept, released;
    for (auto _ : state) {
        kept = walkInProcess("kept");
        released = walkInProcess("released");
    }
    if (!kept || !released) {
        state.SkipWithError("a walk failed (its reason is on standard error)");
        return;
    }
    const char *names[8] = {"pos_mb", "pass1_mb", "last_mb", "x_pos", "growth_kb", "heap_pos_mb", "heap_last_mb",
                            "heap_growth_kb"};
    for (int i = 0; i < 8; ++i) {
        state.counters[std::string("kept_") + names[i]] = (*kept)[i];
        state.counters[std::string("released_") + names[i]] = (*released)[i];
    }
}
BENCHMARK(screenMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    quenmora::host::avoidSessionBusAutolaunch();
    if (argc > 2 && std::strcmp(argv[1], "--walk") == 0) {
        // The walk's figures without the requests' log lines; warnings still show.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
        QApplication app(argc, argv);
        return walk(std::strcmp(argv[2], "kept") == 0);
    }
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    self.assign(path, n > 0 ? std::size_t(n) : 0);
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
