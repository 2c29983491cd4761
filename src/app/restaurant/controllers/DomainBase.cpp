/*
 * Carries out the backend operations and loads that Operation and Load describe: registers the
 * services, sends the request, judges the answer, then reports, undoes or settles the result.
 * runOperation() is the write path, and the load functions all end in runLoadAsync(). Both take a
 * ticket of the answer guard at the start and ask it again after waiting, so that an answer
 * arriving after a sign-out is dropped. Writes that could not be settled stay in a table shared by
 * all instances, which a later start of the same write consults before it sends anything.
 */
#include "restaurant/controllers/DomainBase.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/services/RestaurantRazorpayService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <coroutine>

using quenmora::DependencyContainer;

using namespace quenmora::controller;

namespace {
QCoro::Task<> registerFor(Registration registration)
{
    switch (registration) {
    case Registration::full:
        co_await DomainBase::ensureApiServiceRegistered();
        break;
    case Registration::clientOnly:
        co_await DomainBase::ensureApiClientRegistered();
        break;
    case Registration::none:
        break;
    }
}
}  // namespace

// Members are initialised in the order of their declaration, so m_sharedAnswers must be declared
// before m_answers, which refers to the object it holds.
DomainBase::DomainBase(Answers answers, QObject *parent)
    : QObject(parent), m_sharedAnswers(answers ? std::move(answers) : std::make_shared<AnswerGuard>()),
      m_answers(*m_sharedAnswers)
{
}

DomainBase::~DomainBase() = default;

QCoro::Task<> DomainBase::ensureApiClientRegistered()
{
    if (DependencyContainer::isRegistered<RestaurantApiService>())
        co_return;
    // The unique_ptr owns the client during the wait. If init() throws, or another client was
    // registered meanwhile, this one is destroyed; release() gives it up only at the moment of
    // registration. A failed init() therefore leaves nothing registered and the next call tries
    // again.
    auto client = std::make_unique<RestaurantApiService>();
    co_await client->init();
    // Another operation may have registered one while this one restored its session.
    if (!DependencyContainer::isRegistered<RestaurantApiService>())
        DependencyContainer::put(client.release(), true);
}

QCoro::Task<> DomainBase::ensureApiServiceRegistered()
{
    co_await ensureApiClientRegistered();
    if (!DependencyContainer::isRegistered<RestaurantRazorpayService>())
        DependencyContainer::put(new RestaurantRazorpayService(), true);
}

void DomainBase::abandonWrites()
{
    if (auto *api = DependencyContainer::find<RestaurantApiService>())
        api->abandonWrites();
}

void DomainBase::startDetached(QCoro::Task<> task, const char *name)
{
    // The lambda captures nothing on purpose: parameters move into the coroutine frame, whereas
    // captures would die with the temporary closure at the first suspension. Copying name into a
    // QByteArray also frees the caller from keeping it alive. A QCoro task starts at once and runs
    // on after its Task object is dropped.
    [](QCoro::Task<> t, QByteArray op) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            logFailure(op.constData(), errorText(std::current_exception()));
        }
    }(std::move(task), QByteArray(name));
}

void DomainBase::startDetached(QCoro::Task<bool> task, const char *name)
{
    // The bool is discarded: a task that ends with false leaves no line here, only an exception
    // does.
    [](QCoro::Task<bool> t, QByteArray op) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            logFailure(op.constData(), errorText(std::current_exception()));
        }
    }(std::move(task), QByteArray(name));
}

namespace {
// Whichever comes first of a task's end and its deadline resumes the coroutine waiting for it.
struct FirstOf {
    // Set by whichever side comes first; a later settle() returns at once, so the waiter is
    // resumed no more than once.
    bool settled = false;
    // Has a meaning only once settled is true: true for the task's end, false for the deadline.
    bool ended = false;
    std::coroutine_handle<> waiter;
    QPointer<QTimer> timer;

    void settle(bool byEnd)
    {
        if (settled)
            return;
        settled = true;
        ended = byEnd;
        // settle(false) runs inside the timer's own timeout signal, where deleting it directly
        // would be an error. Its deletion also drops the reference to this object that the
        // connected lambda holds.
        if (timer)
            timer->deleteLater();
        // Resumed from the event loop, never from inside the task that ended.
        if (const auto waiting = std::exchange(waiter, {}))
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
};

struct FirstOfAwaiter {
    std::shared_ptr<FirstOf> first;
    // If the task ended before the wait began, settle() found no waiter to resume; reporting ready
    // here keeps the coroutine from suspending with nobody left to wake it.
    bool await_ready() const noexcept { return first->settled; }
    void await_suspend(std::coroutine_handle<> waiting) { first->waiter = waiting; }
    bool await_resume() const { return first->ended; }
};
}  // namespace

// The deadline ends the wait, not the task: a late task runs on and its own settle(true) is
// ignored. An exception is logged and counts as an end, so true means that the task is over, not
// that it succeeded.
QCoro::Task<bool> DomainBase::awaitUntil(QCoro::Task<> task, QDeadlineTimer deadline, const char *name)
{
    auto first = std::make_shared<FirstOf>();
    [](QCoro::Task<> t, std::shared_ptr<FirstOf> f, QByteArray op) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            logFailure(op.constData(), errorText(std::current_exception()));
        }
        f->settle(true);
    }(std::move(task), first, QByteArray(name));
    // A task that finished without suspending has already settled and needs no timer. With a
    // forever deadline only the task's end resumes the waiter.
    if (!first->settled && !deadline.isForever()) {
        first->timer = new QTimer(QCoreApplication::instance());
        first->timer->setSingleShot(true);
        QObject::connect(first->timer, &QTimer::timeout, [first] { first->settle(false); });
        first->timer->start(int(std::max<qint64>(deadline.remainingTime(), 0)));
    }
    FirstOfAwaiter awaiter{first};
    const bool ended = co_await awaiter;
    co_return ended;
}

namespace {
// Writes whose outcome stayed unknown and could not be read back, by their key and subject: the
// next start of the same write in the same session reads back first.
struct Unsettled {
    // The ticket of the run that left the entry; once it is no longer current, the next start of
    // the same write drops the entry instead of reading back.
    AnswerGuard::Ticket session;
    ReadBack readBack;
};
// Built on first use and kept for the life of the process. It has no lock, so it must be used from
// one thread.
QHash<QString, Unsettled> &unsettledWrites()
{
    static QHash<QString, Unsettled> writes;
    return writes;
}

// The reply a write found done by its read-back stands for: the record the server holds.
Json readBackReply(const ReadBackResult &found)
{
    Json reply = Json::object();
    reply["status"] = true;
    // Without a record the follow-up gets {"status": true, "data": {}}, so it finds both keys in
    // either case.
    reply["data"] = found.record.value_or(Json::object());
    return reply;
}
}  // namespace

// Gives true when the answer or a read-back confirmed the write, and false for a refused start, a
// sign-out, a refusal, an unsettled outcome or an exception. The order matters: claim the key,
// settle an earlier lost write, take the note, send, then judge the answer.
QCoro::Task<bool> DomainBase::runOperation(const Operation &description, Request request,
                                                      OnAccepted onAccepted)
{
    const Operation op = description;  // the caller's description may be a temporary
    const QString key = WriteGate::key(QString::fromUtf8(op.name), op.target);
    // One write at a time for its target: a second start while the first runs sends nothing.
    WriteHold hold;
    if (!op.claimed) {
        hold = WriteGate::claim(key);
        // A refused start has to leave before the BusyFlag below exists: its destructor would
        // otherwise clear the flag while the first write is still running.
        if (!hold) {
            logLine(QStringLiteral("[") + key + QStringLiteral("] is running: a second start sends nothing"));
            co_return false;
        }
    }
    // An answer that arrives after a sign-out changes nothing of the next user's session: no
    // banner, no undo, no follow-up.
    const AnswerGuard::Ticket asked = m_answers.ticket();
    BusyFlag busy(op.busy, true, &m_answers);
    // The subject keeps lost writes apart where the target is empty: two creates for "Rent" and
    // "Gas" share one gate key but get separate entries here.
    const QString unsettledKey = key + QLatin1Char('|') + op.subject;
    std::exception_ptr failure;
    try {
        // Registration is inside the try, so a failed restore of the client takes the same undo,
        // banner and log path as a failed request.
        co_await registerFor(op.registration);
        // The same write whose answer was lost before, and not read back since: settled first.
        if (const auto earlier = unsettledWrites().constFind(unsettledKey);
            earlier != unsettledWrites().cend() && !earlier->session.current())
            unsettledWrites().remove(unsettledKey);
        if (const auto earlier = unsettledWrites().constFind(unsettledKey); earlier != unsettledWrites().cend()) {
            // Copied out of the table, because other operations may change the table during the
            // wait and an iterator into a QHash does not survive that.
            const ReadBack before = earlier->readBack;
            const ReadBackResult found = co_await before.check();
            if (!asked.current())
                co_return false;
            // The entry stays in the table and nothing is sent, so the next start reads back
            // again.
            if (found.held == Held::cannotTell) {
                reportWarning(unknownOutcomeText(before.kind, Held::cannotTell, op.subject, QString()));
                co_return false;
            }
            // The question is answered either way, so the entry goes. A write found done ends here
            // without a second send; one found not done goes on below as a fresh write.
            unsettledWrites().remove(unsettledKey);
            if (found.held == Held::done) {
                reportSuccess(unknownOutcomeText(before.kind, Held::done, op.subject, QString()));
                if (onAccepted) {
                    const Json stands = readBackReply(found);
                    co_await onAccepted(stands);
                }
                co_return true;
            }
        }
        // The note must be taken before the request: afterwards it could already show the change
        // it is meant to be compared with.
        const ReadBack readBack = op.readBack;
        if (readBack && readBack.note)
            co_await readBack.note();
        // The last check before the send: if the user signed out during the waits above, the write
        // does not go out.
        if (!asked.current())
            co_return false;
        RestaurantApiService &api = RestaurantApiService::to();
        const Reply reply = co_await request(api);
        if (!asked.current())
            co_return false;
        // Called only for its exception; the returned text is not used.
        if (op.strictMessage)
            strictMessage(reply);
        const bool accepted = passes(reply, op.test, reply.httpStatus());
        const quenmora::api::WriteOutcome outcome = quenmora::api::writeOutcomeOf(reply, accepted);
        if (outcome == quenmora::api::WriteOutcome::confirmed) {
            switch (op.successBanner) {
            case SuccessBanner::serverText:
                reportSuccess(serverText(reply, op.successText));
                break;
            case SuccessBanner::fixedText:
                reportSuccess(op.successText);
                break;
            case SuccessBanner::none:
                break;
            }
            if (onAccepted)
                co_await onAccepted(reply);
            co_return true;
        }
        // Worked out before the outcome is split, because the log line of an unknown outcome needs
        // it as well as the plain refusal.
        const QString refusal = refusalText(reply, op.refusal, op.failureText, op.fieldErrorText);
        if (outcome == quenmora::api::WriteOutcome::unknown) {
            const QString why = unconfirmedText(reply, reply.httpStatus());
            if (!readBack) {
                // undoOnRefusal is not asked when the outcome is unknown; it governs only the
                // plain refusal further down.
                if (op.undo)
                    op.undo();
                if (!op.refusalLog.isEmpty())
                    logLine(op.refusalLog + refusal);
                reportWarning(unsettledText(why, op.unsettledWords));
                co_return false;
            }
            // What the server holds now says what the write did.
            const ReadBackResult found = co_await readBack.check();
            if (!asked.current())
                co_return false;
            // The server has the change, so the optimistic one stays and undo is skipped. The
            // follow-up receives the record read back in place of the lost reply.
            if (found.held == Held::done) {
                reportSuccess(unknownOutcomeText(readBack.kind, Held::done, op.subject, why));
                if (onAccepted) {
                    const Json stands = readBackReply(found);
                    co_await onAccepted(stands);
                }
                co_return true;
            }
            if (op.undo)
                op.undo();
            if (found.held == Held::cannotTell) {
                // Only cannotTell is remembered. After notDone the server is known to lack the
                // change, so the next start may send directly.
                unsettledWrites().insert(unsettledKey, Unsettled{asked, readBack});
                reportWarning(unknownOutcomeText(readBack.kind, Held::cannotTell, op.subject, why));
            } else {
                reportError(unknownOutcomeText(readBack.kind, Held::notDone, op.subject, why));
            }
            co_return false;
        }
        if (op.undo && op.undoOnRefusal)
            op.undo();
        if (!op.refusalLog.isEmpty())
            logLine(op.refusalLog + refusal);
        if (op.refusalBanner)
            reportError(refusal);
        co_return false;
    } catch (...) {
        // Anything thrown since registration arrives here, including from the read-back and from
        // onAccepted after a confirmed write.
        failure = std::current_exception();
    }
    if (!asked.current())
        co_return false;
    const QString text = errorText(failure);
    if (op.undo)
        op.undo();
    if (!op.exceptionBanner.isEmpty())
        reportError(op.exceptionBanner);
    else if (!op.exceptionPrefix.isEmpty())
        reportError(op.exceptionPrefix + text);
    if (!op.exceptionLog.isEmpty())
        logLine(op.exceptionLog + text);
    else if (op.logException)
        logFailure(op.name, text);
    co_return false;
}

QCoro::Task<> DomainBase::runLoad(const Load &description, Request request,
                                             Apply apply)
{
    const AsyncApply applyNow = [apply = std::move(apply)](const Reply &reply) -> QCoro::Task<> {
        apply(reply);
        co_return;
    };
    co_await runLoadAsync(description, request, applyNow);
}

QCoro::Task<> DomainBase::runLoadAsync(const Load &description, Request request, AsyncApply apply)
{
    const Load load = description;
    const AnswerGuard::Ticket asked = m_answers.ticket();
    BusyFlag busy(load.busy, load.showLoading, &m_answers);
    std::exception_ptr failure;
    try {
        co_await registerFor(load.registration);
        const Reply reply = co_await request(RestaurantApiService::to());
        // An answer for a user who signed out meanwhile is dropped.
        if (!asked.current())
            co_return;
        // Still inside the try, so an exception from apply() is logged as a failure of the load.
        co_await apply(reply);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The error is logged even after a sign-out, but onException runs only for the session that
    // asked. It is called outside the try, so it must not throw itself.
    const QString text = errorText(failure);
    if (load.logException) {
        if (!load.exceptionLog.isEmpty())
            logLine(load.exceptionLog + text);
        else
            logFailure(load.name, text);
    }
    if (load.onException && asked.current())
        load.onException(text);
}

QCoro::Task<> DomainBase::runListLoad(const Load &description, ListLoadRecord record, Request request, Take take)
{
    const AsyncTake takeNow = [take = std::move(take)](const Json &reply) -> QCoro::Task<bool> {
        co_return take(reply);
    };
    co_await runListLoadAsync(description, std::move(record), std::move(request), takeNow);
}

QCoro::Task<> DomainBase::runListLoadAsync(const Load &description, ListLoadRecord record, Request request,
                                           AsyncTake take)
{
    // A copy, because onException is replaced by a wrapper that still calls the caller's own. The
    // record is marked as erred first, so that handler already sees it in that state.
    Load load = description;
    load.onException = [record, onException = description.onException](const QString &error) {
        record.set(record.get().erred(error));
        if (onException)
            onException(error);
    };
    const AsyncApply apply = [record, take = std::move(take)](const Reply &reply) -> QCoro::Task<> {
        const bool took = co_await take(reply);
        // The record is read after take() has finished, so the new state builds on whatever it
        // holds by then. After a sign-out neither this nor the error wrapper runs and the record
        // is left as it was.
        record.set(took ? record.get().taken() : record.get().notTaken(reply, reply.httpStatus(), record.failureText));
    };
    co_await runLoadAsync(load, std::move(request), apply);
}
