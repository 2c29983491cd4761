#pragma once
// The base of the controller's domains (and of the controller itself): the session's
// stale-answer guard, shared by every domain of one controller, and the operation pattern of
// ControllerOperation.h carried out (success tests, banners, busy flags, undo, answers that
// arrive after a sign-out). A domain says nothing to the user itself: it reports how its work
// ended (reported(), Outcome.h) and the composition root hands the reports to the banner. A
// domain owns its fields and operations; a test of a domain builds the domain alone:
//
//   ReportsDomain reports;                       // a guard of its own
//   await(reports.fetchItemReportApi(...));
//
// Sign-out reaches every domain through the three hooks below.
#include "restaurant/controllers/Outcome.h"
#include "restaurant/controllers/common/AnswerGuard.h"
#include "restaurant/core/Json.h"
#include "restaurant/services/Reply.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class RestaurantApiService;

namespace quenmora::controller {
struct Operation;
struct Load;
struct ListLoad;
}  // namespace quenmora::controller

class DomainBase : public QObject {
    Q_OBJECT

public:
    using Json = quenmora::wire::Json;
    using Reply = quenmora::api::Reply;
    using Answers = std::shared_ptr<quenmora::controller::AnswerGuard>;
    using Outcome = quenmora::controller::Outcome;

    // answers: the guard of the session the domain belongs to; none gives the domain one of its own.
    explicit DomainBase(Answers answers = {}, QObject *parent = nullptr);
    ~DomainBase() override;

    // The guard, to share with the other domains of the same controller.
    const Answers &sharedAnswers() const { return m_sharedAnswers; }

    // Sign-out: every field a next user must not inherit back to its initial value.
    virtual void clearSessionState() {}
    // Sign-out: every running flag back to false (work of the previous user no longer counts).
    virtual void resetBusyFlags() {}
    // Start-up: the data lists the store starts from, emptied.
    virtual void clearLoadedData() {}

    // Makes sure the backend client (restored and permanent) and the payment-gateway service
    // are registered; a failure of the restore reaches the caller.
    static QCoro::Task<> ensureApiServiceRegistered();
    // The same for the backend client alone (the session operations).
    static QCoro::Task<> ensureApiClientRegistered();

    // A request gives its reply with the HTTP status of its answer (services/Reply.h).
    using Request = std::function<QCoro::Task<Reply>(RestaurantApiService &)>;
    using OnAccepted = std::function<QCoro::Task<>(const Json &)>;
    using Apply = std::function<void(const Json &)>;
    using AsyncApply = std::function<QCoro::Task<>(const Reply &)>;
    // An operation that calls the backend once, with the success test, banners, undo and busy
    // flag its description names. The callables stay alive until the operation ends. While it
    // runs, another start of the same operation for the same target gives false at once and
    // sends nothing (WriteGate.h).
    QCoro::Task<bool> runOperation(const quenmora::controller::Operation &op, Request request,
                                    OnAccepted onAccepted = {});
    // A load: busy flag, registration, request; apply(reply) decides what it takes; an exception
    // is logged. Never throws.
    QCoro::Task<> runLoad(const quenmora::controller::Load &load, Request request, Apply apply);
    // The same where applying the answer awaits more (a fallback request, a stored session part).
    QCoro::Task<> runLoadAsync(const quenmora::controller::Load &load, Request request, AsyncApply apply);

    // A list's load, for a screen that shows how its loads went: as runLoad, where take(reply)
    // says whether it took the answer, and the list's load record (ListLoad.h) then says it was
    // taken now, or why not: no answer, a refusal (with the answer's status and message, else
    // failureText), an error. Build the record, request and take as named locals before a
    // co_await (the compiler pitfall of ControllerOperation.h).
    struct ListLoadRecord {
        std::function<const quenmora::controller::ListLoad &()> get;
        std::function<void(const quenmora::controller::ListLoad &)> set;
        QString failureText;
    };
    using Take = std::function<bool(const Json &)>;
    using AsyncTake = std::function<QCoro::Task<bool>(const Json &)>;
    QCoro::Task<> runListLoad(const quenmora::controller::Load &load, ListLoadRecord record, Request request, Take take);
    QCoro::Task<> runListLoadAsync(const quenmora::controller::Load &load, ListLoadRecord record, Request request,
                                   AsyncTake take);
    // Cancel on a screen that waits for a write: every write in flight ends at once as a failure
    // that says the server may still have acted on it (RestaurantApiService::abandonWrites).
    static void abandonWrites();

    // Starts a task without waiting: it runs on and an exception is logged under the name.
    static void startDetached(QCoro::Task<> task, const char *name);
    static void startDetached(QCoro::Task<bool> task, const char *name);
    // Starts a task and waits for it until the deadline at most (an operation's whole wait):
    // true when it ended by then. One still running then runs on as startDetached's do.
    static QCoro::Task<bool> awaitUntil(QCoro::Task<> task, QDeadlineTimer deadline, const char *name);

    // Tells whoever follows this domain how something ended (the banner, in the app).
    void report(const Outcome &outcome) { Q_EMIT reported(outcome); }
    void reportSuccess(const QString &text) { report(Outcome::success(text)); }
    void reportError(const QString &text) { report(Outcome::error(text)); }
    void reportInfo(const QString &text) { report(Outcome::info(text)); }
    void reportWarning(const QString &text) { report(Outcome::warning(text)); }

Q_SIGNALS:
    void reported(const quenmora::controller::Outcome &outcome);

private:
    Answers m_sharedAnswers;

protected:
    // The one stale-answer rule: session and request order (AnswerGuard.h).
    quenmora::controller::AnswerGuard &m_answers;
};
