#pragma once
// The base of the controller's domain parts (and of the controller itself): the session's
// stale-answer guard, shared by every part of one controller, and the operation pattern of
// ControllerOperation.h carried out (success tests, banners, busy flags, undo, answers that
// arrive after a sign-out). A part owns its domain's fields and operations; a test of a domain
// builds the part alone:
//
//   ReportsPart reports;                       // a guard of its own
//   await(reports.fetchItemReportApi(...));
//
// Sign-out reaches every part through the three hooks below.
#include "restaurant/controllers/common/AnswerGuard.h"
#include "restaurant/core/Json.h"

#include <QtCore/QObject>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class RestaurantApiService;

namespace quenmora::controller {
struct Operation;
struct Load;
}  // namespace quenmora::controller

class ControllerPart : public QObject {
    Q_OBJECT

public:
    using Json = quenmora::wire::Json;
    using Answers = std::shared_ptr<quenmora::controller::AnswerGuard>;

    // answers: the guard of the session the part belongs to; none gives the part one of its own.
    explicit ControllerPart(Answers answers = {}, QObject *parent = nullptr);
    ~ControllerPart() override;

    // The guard, to share with the other parts of the same controller.
    const Answers &sharedAnswers() const { return m_sharedAnswers; }

    // Sign-out: every field a next user must not inherit back to its initial value.
    virtual void clearSessionState() {}
    // Sign-out: every running flag back to false (work of the previous user no longer counts).
    virtual void resetBusyFlags() {}
    // Start-up: the data lists the store starts from, emptied.
    virtual void clearLoadedData() {}

    // Makes sure the backend client (restored and permanent) and the payment-gateway service
    // are registered; a failure of the restore reaches the caller.
    static QCoro::Task<> _ensureApiServiceRegistered();
    // The same for the backend client alone (the session operations).
    static QCoro::Task<> _ensureApiClientRegistered();

    using Request = std::function<QCoro::Task<Json>(RestaurantApiService &)>;
    using OnAccepted = std::function<QCoro::Task<>(const Json &)>;
    using Apply = std::function<void(const Json &)>;
    using AsyncApply = std::function<QCoro::Task<>(const Json &)>;
    // An operation that calls the backend once, with the success test, banners, undo and busy
    // flag its description names. The callables stay alive until the operation ends.
    QCoro::Task<bool> _runOperation(const quenmora::controller::Operation &op, Request request,
                                    OnAccepted onAccepted = {});
    // A load: busy flag, registration, request; apply(reply) decides what it takes; an exception
    // is logged. Never throws.
    QCoro::Task<> _runLoad(const quenmora::controller::Load &load, Request request, Apply apply);
    // The same where applying the answer awaits more (a fallback request, a stored session part).
    QCoro::Task<> _runLoadAsync(const quenmora::controller::Load &load, Request request, AsyncApply apply);

    // Starts a task without waiting: it runs on and an exception is logged under the name.
    static void _start(QCoro::Task<> task, const char *name);
    static void _start(QCoro::Task<bool> task, const char *name);

private:
    Answers m_sharedAnswers;

protected:
    // The one stale-answer rule: session and request order (AnswerGuard.h).
    quenmora::controller::AnswerGuard &m_answers;
};
