// The staff directory over 5,000 members: the search and role filter as typed, and reading every
// row's texts as a list view does. Reports members/s.
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/views/staff/RestaurantStaffDirectoryModel.h"
#include "restaurant/views/staff/RestaurantStaffRules.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kMembers = 5000;

QList<RestaurantStaff> members()
{
    static const char *first[] = {"Asha", "Ravi", "Meena", "Arjun", "Priya", "Kiran", "Joseph", "Fatima", "Vikram", "Neha"};
    static const char *last[] = {"Rao", "Kumar", "Iyer", "Mehta", "Nair", "Shah", "Dsouza", "Khan", "Singh", "Gupta"};
    static const char *roles[] = {"Waiter", "Head Chef", "Chef", "Cashier", "Delivery Executive", "Floor Manager",
                                  "Branch Head", "Head Waiter", "Admin", "Shift Lead"};
    std::mt19937 rng(20240611);
    QList<RestaurantStaff> out;
    out.reserve(kMembers);
    for (int i = 0; i < kMembers; ++i) {
        RestaurantStaff s;
        s.id = QString::number(i + 1);
        s.name = QString::fromLatin1(first[rng() % 10]) + QLatin1Char(' ') + QString::fromLatin1(last[rng() % 10]);
        s.email = s.name.toLower().replace(QLatin1Char(' '), QLatin1Char('.')) + QString::number(i) + QStringLiteral("@spice.in");
        s.phone = QString::number(9000000000LL + qint64(rng() % 999999999));
        s.roleName = QString::fromLatin1(roles[rng() % 10]);
        out.append(s);
    }
    return out;
}

RestaurantController &controller()
{
    static RestaurantController *c = [] {
        auto *made = new RestaurantController();
        made->people().staffMembers().replace(members());
        return made;
    }();
    return *c;
}

void BM_FilterAsTyped(benchmark::State &state)
{
    RestaurantStaffDirectoryModel vm(controller());
    const QStringList keystrokes{QStringLiteral("a"), QStringLiteral("as"), QStringLiteral("ash"), QStringLiteral("asha"),
                                 QStringLiteral("asha r"), QString()};
    for (auto _ : state) {
        for (const QString &text : keystrokes) {
            vm.setSearchText(text);
            benchmark::DoNotOptimize(vm.rows()->count());
        }
        vm.setSelectedRole(vm.selectedRole() == QLatin1String("All") ? QStringLiteral("Waiter") : QStringLiteral("All"));
    }
    state.SetItemsProcessed(state.iterations() * kMembers * (keystrokes.size() + 1));
}
BENCHMARK(BM_FilterAsTyped)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRow(benchmark::State &state)
{
    RestaurantStaffDirectoryModel vm(controller());
    RestaurantStaffRows *rows = vm.rows();
    const QList<int> roles{RestaurantStaffRows::NameRole, RestaurantStaffRows::EmailTextRole,
                           RestaurantStaffRows::PhoneTextRole, RestaurantStaffRows::InitialRole,
                           RestaurantStaffRows::RoleColorRole, RestaurantStaffRows::RoleBackgroundRole,
                           RestaurantStaffRows::CanDeleteRole};
    for (auto _ : state) {
        for (int r = 0; r < rows->count(); ++r) {
            const QModelIndex index = rows->index(r);
            for (int role : roles)
                benchmark::DoNotOptimize(rows->data(index, role));
        }
    }
    state.SetItemsProcessed(state.iterations() * rows->count());
}
BENCHMARK(BM_ReadEveryRow)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RestaurantStaffRules::csv(controller().people().staffMembers().items()));
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
