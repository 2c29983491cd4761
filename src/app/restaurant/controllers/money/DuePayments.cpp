// Due payments: the unpaid or part-paid order balances of the active branch and their total.
#include "restaurant/controllers/money/MoneyDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;

// The load is put together from parts and run by runListLoad at the end. The take step answers
// whether the reply was usable; a refused reply leaves it before m_duePayments is replaced, so the
// records held until then stay.
QCoro::Task<> MoneyDomain::fetchDuePaymentsApi()
{
    // A second call while a load runs is dropped.
    if (m_isDuePaymentsLoading)
        co_return;
    const Load load{.name = "fetchDuePaymentsApi",
                    .registration = Registration::none,
                    .busy = [this](bool on) { setIsDuePaymentsLoading(on); },
                    .logException = false,
                    .onException = [this](const QString &) {
                        reportError(QStringLiteral("Could not fetch due payments. Check connection."));
                    }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return duePaymentsLoad(); },
                                .set = [this](const ListLoad &l) { setDuePaymentsLoad(l); },
                                .failureText = QStringLiteral("Failed to load due payments.")};
    const Request request = [](RestaurantApiService &api) { return api.getDuePayments(); };
    const Take take = [this](const Json &reply) {
        if (!passes(reply, SuccessTest::statusOrSuccess)) {
            reportError(refusalText(reply, Chain::message, QStringLiteral("Failed to load due payments.")));
            return false;
        }
        // The entries may stand in "data" itself or one level deeper, in "data.data". With any
        // other shape the list stays empty, and a passing reply then empties the held records.
        Json list = Json::array();
        if (const Json *data = present(reply, "data")) {
            if (data->is_array())
                list = *data;
            else if (const Json *inner = data->is_object() ? present(*data, "data") : nullptr; inner && inner->is_array())
                list = *inner;
        }
        // The branch is read when the answer arrives: a switch meanwhile filters by the new one.
        const std::optional<qint64> branch = m_currentBranchId ? m_currentBranchId() : std::nullopt;
        // Record ids are text, so the branch number is compared as text. Without a branch there is
        // no key and nothing is filtered out.
        const std::optional<QString> branchKey = branch ? std::optional<QString>(QString::number(*branch)) : std::nullopt;
        QList<RestaurantDuePaymentRecord> kept;
        for (const Json &entry : list) {
            if (!entry.is_object())
                continue;
            RestaurantDuePaymentRecord record = RestaurantDuePaymentRecord::fromJson(entry);
            // A record that names no branch is kept for every branch. With branch 7, the ids "7",
            // "" and "null" stay and "8" is skipped.
            if (branchKey && !record.restaurantId.isEmpty() && record.restaurantId != QLatin1String("null")
                && record.restaurantId != *branchKey)
                continue;
            kept.append(std::move(record));
        }
        m_duePayments.replace(kept);
        return true;
    };
    co_await runListLoad(load, record, request, take);
}

double MoneyDomain::totalDueAmount() const
{
    double total = 0;
    for (const RestaurantDuePaymentRecord &r : m_duePayments) {
        // Paid records add nothing: 120 unpaid, 80 paid and 30.5 unpaid give 150.5. An empty list
        // gives 0.
        if (!r.isPaid)
            total += r.dueAmount;
    }
    return total;
}
