// The WhatsApp billing link: its state, restart and disconnection of the server's client, and a
// test message.
#include "restaurant/controllers/admin/AdminDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <memory>

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::textForm;

namespace {
// Shared by the exception log and by the refused reply below, so both kinds of failed status read
// start alike in the log.
const QString kStatusLog = QStringLiteral("❌ [WHATSAPP STATUS ERROR] fetchWhatsAppStatusLiveApi: ");
}

// Reads the state of the link into the properties the screens show. A silent read raises no busy
// flag and reports no error to the user, though failures are still logged. Restart and logout use
// it after their own message, so that a failed refresh does not follow a success with an error.
QCoro::Task<> AdminDomain::fetchWhatsAppStatusLiveApi(bool silent)
{
    // Stays an empty function for a silent read; only a read the user asked for gets a setter that
    // switches the loading flag.
    BusyFlag::Setter busy;
    if (!silent)
        busy = [this](bool on) { setIsWhatsAppStatusLoading(on); };
    const Load load{.name = "fetchWhatsAppStatusLiveApi",
                    .busy = busy,
                    .exceptionLog = kStatusLog,
                    .onException =
                        [this, silent](const QString &error) {
                            if (!silent)
                                reportError(QStringLiteral("Failed to get WhatsApp status: ") + error);
                        }};
    const Request request = [](RestaurantApiService &api) { return api.getWhatsAppStatusApi(); };
    const std::function<void(const Json &)> apply = [this, silent](const Json &reply) {
        // The state is read only from a text "status"; anything else (a refusal, a dropped
        // connection) keeps the state shown and says so.
        const Json *status = present(reply, "status");
        if (!status || !status->is_string()) {
            const QString text = refusalText(reply, Chain::message, QStringLiteral("Failed to get WhatsApp status"));
            logLine(kStatusLog + text);
            if (!silent)
                reportError(text);
            return;
        }
        // Kept as the server wrote it. isWhatsAppConnected trims and lowers the case when it reads
        // the state, but the "qr_ready" comparison below is exact.
        const QString state = textForm(*status);
        setWhatsAppStatus(state);
        // A code in the reply replaces the one held. Without one, "qr_ready" keeps the held code,
        // since it is still waiting to be scanned, and any other state clears it: "connected"
        // without a "qr" leaves no code on the screen.
        if (const Json *qr = present(reply, "qr"))
            setWhatsAppQr(textForm(*qr));
        else if (state != QLatin1String("qr_ready"))
            setWhatsAppQr(QString());
        // A reply without a name keeps the one already shown.
        if (const Json *name = present(reply, "name"))
            setWhatsAppAccountName(textForm(*name));
        // Replaced on every readable reply. A missing "info" or one that is not an object becomes
        // an empty object, so readers can rely on getting an object.
        const Json *info = present(reply, "info");
        setWhatsAppInfo(info && info->is_object() ? *info : Json::object());
    };
    co_await runLoad(load, request, apply);
}

// Four words count as connected, whatever their case or outer spaces; anything else, an empty
// state included, does not. The logout's read-back tests for the same four, so a word added here
// belongs there too.
bool AdminDomain::isWhatsAppConnected() const
{
    const QString state = m_whatsAppStatus.trimmed().toLower();
    return state == QLatin1String("connected") || state == QLatin1String("ready")
           || state == QLatin1String("authenticated") || state == QLatin1String("open");
}

// Reduces a number as typed to bare digits. Exactly ten digits get the prefix 91: "12345-67890"
// becomes "911234567890". Any other length stays as it is, so "+91 12345 67890", already twelve
// digits, gets no second prefix, and text without digits gives an empty string.
QString AdminDomain::whatsAppPhoneDigits(const QString &phone)
{
    QString digits;
    for (QChar c : phone) {
        // Compares with '0' to '9' because QChar::isDigit also accepts the digits of other
        // scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.size() == 10)
        digits.prepend(QStringLiteral("91"));
    return digits;
}

QCoro::Task<bool> AdminDomain::restartWhatsAppClientLiveApi()
{
    // No read-back is set, as the status alone cannot show whether a restart took place. When the
    // answer is lost, the unsettled words send the user to check it instead. The banner is off
    // because the step below reports the result itself.
    const Operation op{.name = "restartWhatsAppClientLiveApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::none,
                       .refusal = Chain::errorMessage,
                       .failureText = QStringLiteral("Failed to restart WhatsApp client"),
                       .exceptionPrefix = QStringLiteral("Error restarting WhatsApp client: "),
                       .busy = [this](bool on) { setIsWhatsAppRestarting(on); },
                       .unsettledWords = QStringLiteral("the WhatsApp client may have been restarted. Check its "
                                                        "status before you try again.")};
    const Request request = [](RestaurantApiService &api) { return api.restartWhatsAppApi(); };
    const OnAccepted reread = [this](const Json &reply) -> QCoro::Task<> {
        reportInfo(serverText(reply, QStringLiteral("WhatsApp client restarted. Refreshing QR...")));
        // The server's client settles before its state is read again.
        co_await QCoro::sleepFor(std::chrono::milliseconds(m_whatsAppSettleMs));
        co_await fetchWhatsAppStatusLiveApi(true);
    };
    co_return co_await runOperation(op, request, reread);
}

QCoro::Task<bool> AdminDomain::logoutWhatsAppClientLiveApi()
{
    // The link read back: disconnected once its state is no longer a connected one.
    const RecordRead link = []() -> QCoro::Task<RecordState> {
        quenmora::api::Reply reply;
        try {
            reply = co_await RestaurantApiService::to().getWhatsAppStatusApi();
        } catch (...) {
            co_return RecordState{};
        }
        const Json *state = present(reply, "status");
        // Both the HTTP code and a text "status" are required. An error reply might carry a status
        // such as "error", which is none of the connected words and would otherwise pass for a
        // finished disconnection.
        if (reply.httpStatus() < 200 || reply.httpStatus() > 299 || !state || !state->is_string())
            co_return RecordState{};
        co_return RecordState{RecordState::Found::present, reply};
    };
    // The read above hands on only replies with a text "status", so at() finds it here.
    const Match disconnected = [](const Json &held) {
        const QString state = textForm(held.at("status")).trimmed().toLower();
        return state != QLatin1String("connected") && state != QLatin1String("ready")
               && state != QLatin1String("authenticated") && state != QLatin1String("open");
    };
    const Operation op{.name = "logoutWhatsAppClientLiveApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::none,
                       .refusal = Chain::errorMessage,
                       .failureText = QStringLiteral("Failed to disconnect WhatsApp client"),
                       .exceptionPrefix = QStringLiteral("Error disconnecting WhatsApp: "),
                       .busy = [this](bool on) { setIsWhatsAppLoggingOut(on); },
                       .readBack = changed(link, disconnected, ReadBack::Kind::action),
                       .subject = QStringLiteral("The WhatsApp link")};
    // A disconnection read back after a lost answer was said by the read-back.
    auto outcome = std::make_shared<quenmora::api::WriteOutcome>(quenmora::api::WriteOutcome::refused);
    // The request notes in the shared outcome how the write ended, judged by the same test the
    // operation uses. The step below reads it from there, as it is given only the reply.
    const Request request =
        notingOutcome([](RestaurantApiService &api) { return api.logoutWhatsAppApi(); }, op.test, outcome);
    const OnAccepted reread = [this, outcome](const Json &reply) -> QCoro::Task<> {
        if (*outcome == quenmora::api::WriteOutcome::confirmed)
            reportInfo(serverText(reply, QStringLiteral("WhatsApp disconnected successfully.")));
        // Set at once so the screens do not show a live link during the wait. The read that
        // follows replaces it if it brings a text status; if that read fails, "disconnected"
        // stays.
        setWhatsAppStatus(QStringLiteral("disconnected"));
        setWhatsAppInfo(Json::object());
        co_await QCoro::sleepFor(std::chrono::milliseconds(m_whatsAppSettleMs));
        co_await fetchWhatsAppStatusLiveApi(true);
    };
    co_return co_await runOperation(op, request, reread);
}

// Returns the outcome instead of a bool, so the caller can tell a refused message from one whose
// fate is unknown and avoid sending it twice.
QCoro::Task<quenmora::api::WriteOutcome> AdminDomain::sendWhatsAppTestMessageLiveApi(QString message, QString phone)
{
    using quenmora::api::WriteOutcome;
    // The messages and the request use these same digits, so the user is told the number the
    // message really went to, prefix included.
    const QString digits = whatsAppPhoneDigits(phone);
    // A message that went out is not read back: its answer alone says whether it went.
    const Operation op{.name = "sendWhatsAppTestMessageLiveApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successText = QStringLiteral("Test message sent to +") + digits + QStringLiteral(" successfully!"),
                       .refusal = Chain::errorMessage,
                       .failureText = QStringLiteral("Failed to dispatch test WhatsApp message"),
                       .exceptionPrefix = QStringLiteral("Error sending test WhatsApp: "),
                       .busy = [this](bool on) { setIsWhatsAppTestSending(on); },
                       .unsettledWords = QStringLiteral("the test message to +") + digits
                                         + QStringLiteral(" may have been sent. Check the phone before you send it "
                                                          "again.")};
    // Starts as refused, which is what the caller gets if the request notes nothing.
    auto outcome = std::make_shared<WriteOutcome>(WriteOutcome::refused);
    const Request request = notingOutcome(
        [message, digits](RestaurantApiService &api) { return api.sendWhatsAppMessageApi(message, digits); }, op.test,
        outcome);
    const bool sent = co_await runOperation(op, request);
    // Success is confirmed by the operation itself; otherwise the noted outcome says how it ended.
    co_return sent ? WriteOutcome::confirmed : *outcome;
}
