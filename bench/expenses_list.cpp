// The expenses screen over 5,000 vouchers: a search keystroke and a method filter change
// rebuild the shown positions; the row texts of a screenful are read; the header totals.
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/views/expenses/ExpenseRules.h"
#include "restaurant/views/expenses/RestaurantExpensesModel.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kVouchers = 5000;

// The list is built once, on the first call, and later calls return copies that share its data
// until one is changed. The benchmarks below make their call before the timed loop, so building
// the vouchers is not measured.
QList<RestaurantExpense> vouchers()
{
    static const QList<RestaurantExpense> list = [] {
        // The spellings are mixed on purpose of variety: the records hold "bank_transfer" and
        // "cash", while the method filter below is set to "Bank Transfer" and "Cash". Each of the
        // five falls to 1,000 vouchers.
        static const QStringList methods{"cash", "upi", "bank_transfer", "Credit Card", "cheque"};
        QList<RestaurantExpense> out;
        out.reserve(kVouchers);
        for (int i = 1; i <= kVouchers; ++i) {
            RestaurantExpense e;
            e.id = QString::number(i);
            e.title = QStringLiteral("Voucher %1 for the kitchen").arg(i);
            e.categoryName = QStringLiteral("Category %1").arg(i % 25);
            e.amount = 100 + i % 900 + 0.5;
            // Every third voucher is pending: 1,666 of them, against 3,334 paid.
            e.paymentStatus = i % 3 ? QStringLiteral("paid") : QStringLiteral("pending");
            e.paymentMethod = methods.at(i % methods.size());
            // The payees run from Vendor 0 to Vendor 199, 25 vouchers each. "Vendor 1" begins 111
            // of these names (1, 10 to 19, 100 to 199), so 2,775 vouchers; "Vendor 12" begins 11
            // of them, so 275. The search below switches between a wide and a narrow text.
            e.paidTo = QStringLiteral("Vendor %1").arg(i % 200);
            // 2024 has 366 days, so the offsets 0 to 364 run from 1 January to 30 December.
            e.expenseDate = QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(10, 0));
            out.append(e);
        }
        return out;
    }();
    return list;
}

void BM_ExpenseFilter_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    // The vouchers are in place before the model is made, so the loop times the filter and not the
    // list's arrival.
    c.money().expenses().replace(vouchers());
    RestaurantExpensesModel m(c);
    int i = 0;
    for (auto _ : state) {
        // The text differs from the one before on every pass, starting with "vendor 12" at i = 0,
        // so the setter is never given the value it already has.
        m.setSearchText(i++ % 2 ? QStringLiteral("vendor 1") : QStringLiteral("vendor 12"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_ExpenseFilter_SearchKeystroke);

void BM_ExpenseFilter_MethodChange(benchmark::State &state)
{
    RestaurantController c;
    c.money().expenses().replace(vouchers());
    RestaurantExpensesModel m(c);
    int i = 0;
    for (auto _ : state) {
        // Alternates for the same reason as the search text, starting with "Cash".
        m.setSelectedMethod(i++ % 2 ? QStringLiteral("Bank Transfer") : QStringLiteral("Cash"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_ExpenseFilter_MethodChange);

// The texts of 30 rows, as a screenful of delegates reads them.
void BM_ExpenseRows_Screenful(benchmark::State &state)
{
    RestaurantController c;
    c.money().expenses().replace(vouchers());
    RestaurantExpensesModel m(c);
    for (auto _ : state) {
        for (int row = 0; row < 30; ++row) {
            const QModelIndex index = m.index(row);
            // Walks the roles by their integer values, so it needs them to be consecutive. A role
            // added between these two is measured as well; one added after PaidToRole is not.
            for (int role = RestaurantExpensesModel::TitleRole; role <= RestaurantExpensesModel::PaidToRole; ++role)
                benchmark::DoNotOptimize(m.data(index, role));
        }
    }
}
BENCHMARK(BM_ExpenseRows_Screenful);

void BM_ExpenseTotals(benchmark::State &state)
{
    const QList<RestaurantExpense> list = vouchers();
    // An object without keys offers no ready figures, which leaves the list as the source of the
    // total.
    const quenmora::wire::Json meta = quenmora::wire::Json::object();
    for (auto _ : state)
        benchmark::DoNotOptimize(quenmora::expenses::totalsOf(meta, list).total);
}
BENCHMARK(BM_ExpenseTotals);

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
