// The payment list.
#include "restaurant/controllers/money/MoneyPart.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/RestaurantSnackbar.h"

using namespace quenmora::controller;

QCoro::Task<> MoneyPart::fetchPaymentsApi()
{
    // A second load never runs beside the first.
    if (isPaymentsLoading())
        co_return;
    BusyFlag busy([this](bool on) { setIsPaymentsLoading(on); }, true, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.ticket();
    try {
        // The registered client only: a missing one ends in the exception path.
        const Json reply = co_await RestaurantApiService::to().getPayments();
        if (!asked.current())
            co_return;
        if (!passes(reply, SuccessTest::statusOrSuccess)) {
            const QString text = refusalText(reply, Chain::message, QStringLiteral("Failed to load payments."));
            setPaymentsLoadError(text);
            RestaurantSnackbar::error(text);
            co_return;
        }
        setPaymentsLoadError({});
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
    } catch (...) {
        logFailure("fetchPaymentsApi", errorText(std::current_exception()));
        setPaymentsLoadError(QStringLiteral("Could not fetch payments. Check connection."));
        RestaurantSnackbar::error(QStringLiteral("Could not fetch payments. Check connection."));
    }
}
