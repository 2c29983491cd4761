// The customers, payments, due payments and riders screens over 5,000 records: a search
// keystroke rebuilds the shown positions (dues also sort by urgency); the row texts of a
// screenful are read.
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/views/customers/RestaurantCustomersModel.h"
#include "restaurant/views/delivery/RestaurantDeliveryModel.h"
#include "restaurant/views/payments/RestaurantDuePaymentsModel.h"
#include "restaurant/views/payments/RestaurantPaymentsModel.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 5000;

// Built anew on each call, but the benchmarks call it before their loops, so the cost isn't
// measured.
QList<RestaurantCustomer> customers()
{
    QList<RestaurantCustomer> out;
    for (int i = 1; i <= kRows; ++i) {
        RestaurantCustomer c;
        c.id = QString::number(i);
        c.name = QStringLiteral("Guest %1 Rao").arg(i);
        // Padded to eight digits after the 98, so customer 7 gets 9800000007.
        c.phone = QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'));
        c.email = QStringLiteral("guest%1@example.com").arg(i);
        c.totalOrders = i % 40;
        c.totalSpent = i * 13.5;
        out.append(c);
    }
    return out;
}

QList<RestaurantPayment> payments()
{
    static const QStringList methods{"cash", "upi", "card", "razorpay"};
    QList<RestaurantPayment> out;
    for (int i = 1; i <= kRows; ++i) {
        RestaurantPayment p;
        p.orderId = i;
        p.orderNumber = QStringLiteral("ORD-%1").arg(i);
        p.amount = 100 + i % 900;
        // The four methods take turns by remainder: payment 1 is "upi" and payment 4 is "cash".
        p.paymentMethod = methods.at(i % methods.size());
        // Only odd payments carry a transaction id, so half of the records can't match the "txn"
        // searches.
        if (i % 2)
            p.transactionId = QStringLiteral("TXN%1").arg(i * 7919);
        // Fixed dates from 1 January to 30 December 2024, all at 12:30, so these records are the
        // same on whatever day the benchmark runs.
        p.createdAt = QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(12, 30));
        out.append(p);
    }
    return out;
}

QList<RestaurantDuePaymentRecord> dues()
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<RestaurantDuePaymentRecord> out;
    for (int i = 1; i <= kRows; ++i) {
        RestaurantDuePaymentRecord r;
        r.orderId = QString::number(i);
        r.orderNumber = QStringLiteral("ORD-%1").arg(i);
        r.customerName = QStringLiteral("Guest %1").arg(i % 700);
        r.customerPhone = QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'));
        r.orderTotal = 500 + i % 300;
        // Every ninth record owes nothing, which makes 555 paid ones; isPaid is derived from the
        // amount on the next line, so the two can't disagree.
        r.dueAmount = i % 9 ? r.orderTotal : 0;
        r.isPaid = r.dueAmount <= 0;
        // Spreads the times in whole hours around now: record 100 is at now, record 340 is 240
        // hours or ten days back, and remainders below 100 lie ahead of now, by up to 100 hours.
        // This gives the urgency order a wide range to sort.
        r.createdAt = now.addSecs(qint64(i % 400 - 100) * -3600);
        out.append(r);
    }
    return out;
}

QList<RestaurantDeliveryExecutive> riders()
{
    static const QStringList statuses{"available", "on_delivery", "inactive", "busy"};
    QList<RestaurantDeliveryExecutive> out;
    for (int i = 1; i <= kRows; ++i) {
        RestaurantDeliveryExecutive r;
        r.id = QString::number(i);
        r.name = QStringLiteral("Rider %1").arg(i);
        r.phone = QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'));
        // Each status falls to 1,250 riders; rider 1 is "on_delivery" and rider 4 is "available".
        r.status = statuses.at(i % statuses.size());
        r.ordersCount = i % 30;
        out.append(r);
    }
    return out;
}

// Reads the first 20 rows, or fewer if the model has fewer, in every role the model names. A role
// added to roleNames() is therefore measured without a change here.
template <class Model>
void readScreenful(const Model &m, benchmark::State &state)
{
    // Fetched once before the loop, so that building the hash isn't counted. Only the keys are
    // used, and their order doesn't matter since all of them are read.
    const QHash<int, QByteArray> roles = m.roleNames();
    for (auto _ : state) {
        for (int row = 0; row < 20 && row < m.rowCount(); ++row) {
            for (auto it = roles.begin(); it != roles.end(); ++it)
                benchmark::DoNotOptimize(m.data(m.index(row, 0), it.key()));
        }
    }
}

void BM_Customers_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.people().customers().replace(customers());
    RestaurantCustomersModel m(c);
    int i = 0;
    for (auto _ : state) {
        // Starts with "guest 1", held by 1,111 names, then "guest 12", held by 111. The space
        // keeps the e-mail addresses, which have none, from matching.
        m.setSearchText(i++ % 2 ? QStringLiteral("guest 12") : QStringLiteral("guest 1"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_Customers_SearchKeystroke);

void BM_Customers_RowTexts(benchmark::State &state)
{
    RestaurantController c;
    c.people().customers().replace(customers());
    RestaurantCustomersModel m(c);
    readScreenful(m, state);
}
BENCHMARK(BM_Customers_RowTexts);

void BM_Payments_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.money().payments().replace(payments());
    RestaurantPaymentsModel m(c);
    int i = 0;
    for (auto _ : state) {
        // "txn" is in all 2,500 transaction ids. "txn1" leaves those whose number begins with 1,
        // such as payment 13 with 13 * 7919 = 102947.
        m.setSearchText(i++ % 2 ? QStringLiteral("txn1") : QStringLiteral("txn"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_Payments_SearchKeystroke);

void BM_Payments_RowTexts(benchmark::State &state)
{
    RestaurantController c;
    c.money().payments().replace(payments());
    RestaurantPaymentsModel m(c);
    readScreenful(m, state);
}
BENCHMARK(BM_Payments_RowTexts);

void BM_Dues_SearchKeystrokeWithUrgencyOrder(benchmark::State &state)
{
    RestaurantController c;
    c.money().duePayments().replace(dues());
    RestaurantDuePaymentsModel m(c);
    int i = 0;
    for (auto _ : state) {
        // "guest" is in every name, so the first key leaves the widest set to put in order. "guest
        // 1" is in 789 of the records, as the 700 names repeat.
        m.setSearchText(i++ % 2 ? QStringLiteral("guest 1") : QStringLiteral("guest"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_Dues_SearchKeystrokeWithUrgencyOrder);

void BM_Dues_RowTexts(benchmark::State &state)
{
    RestaurantController c;
    c.money().duePayments().replace(dues());
    RestaurantDuePaymentsModel m(c);
    // No search text is set here, so the rows read are the first 20 in the model's own order.
    readScreenful(m, state);
}
BENCHMARK(BM_Dues_RowTexts);

void BM_Riders_SearchKeystroke(benchmark::State &state)
{
    RestaurantController c;
    c.people().deliveryExecutives().replace(riders());
    RestaurantDeliveryModel m(c);
    int i = 0;
    for (auto _ : state) {
        // Alternates between "rider 12", in 111 names, and "rider 1", in 1,111.
        m.setSearchText(i++ % 2 ? QStringLiteral("rider 1") : QStringLiteral("rider 12"));
        benchmark::DoNotOptimize(m.count());
    }
}
BENCHMARK(BM_Riders_SearchKeystroke);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
