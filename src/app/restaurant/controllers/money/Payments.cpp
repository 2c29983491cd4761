// The payment list.
#include "restaurant/controllers/money/MoneyDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/services/RestaurantApiService.h"

#include <utility>

using namespace quenmora::controller;

QCoro::Task<> MoneyDomain::fetchPaymentsApi(bool reportFailure)
{
    // A second load never runs beside the first.
    if (isPaymentsLoading())
        co_return;
    const AnswerGuard::Ticket asked = m_answers.ticket();
    {
        BusyFlag busy([this](bool on) { setIsPaymentsLoading(on); }, true, &m_answers);
        const auto failed = [this, reportFailure](const ListLoad &load) {
            setPaymentsLoad(load);
            if (reportFailure)
                reportError(load.reason);
        };
        try {
            // The registered client only: a missing one ends in the exception path.
            const quenmora::api::Reply reply = co_await RestaurantApiService::to().getPayments();
            const int status = reply.httpStatus();
            if (!asked.current())
                co_return;
            if (!passes(reply, SuccessTest::statusOrSuccess)) {
                failed(paymentsLoad().notTaken(reply, status, QStringLiteral("Failed to load payments.")));
            } else {
                setPaymentsLoad(paymentsLoad().taken());
                const Json *data = quenmora::wire::present(reply, "data");
                if (data && data->is_object())
                    data = quenmora::wire::present(*data, "data");
                QList<RestaurantPayment> loaded;
                if (data && data->is_array()) {
                    for (const Json &entry : *data) {
                        if (entry.is_object())
                            loaded.append(RestaurantPayment::fromJson(entry));
                    }
                }
                m_payments.replace(std::move(loaded));
            }
        } catch (...) {
            logFailure("fetchPaymentsApi", errorText(std::current_exception()));
            if (asked.current())
                failed(paymentsLoad().erred(QStringLiteral("Could not fetch payments. Check connection.")));
        }
    }
    // A payment recorded while this load ran may be missing from its answer.
    if (asked.current() && std::exchange(m_paymentsReloadPending, false))
        startDetached(fetchPaymentsApi(false), "fetchPaymentsApi");
}

void MoneyDomain::paymentRecorded(const RestaurantPayment &payment)
{
    m_payments.prepend(payment);
    // The local bill of a cart names no server order: the server's list cannot hold it.
    if (!payment.orderId)
        return;
    if (isPaymentsLoading())
        m_paymentsReloadPending = true;
    else
        startDetached(fetchPaymentsApi(false), "fetchPaymentsApi");
}
