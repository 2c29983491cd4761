#pragma once
// The common operation pattern of the controller, written once: success tests, the refusal
// text chains, the success banner text, exception texts, debug lines, busy flags, the undo of
// an optimistic change, one write at a time for its target (common/WriteGate.h), and the
// descriptions that RestaurantController::runOperation and runLoad carry out.
//
//   QCoro::Task<bool> SessionDomain::createBranchApi(Json body)
//   {
//       return runOperation(
//           {.name = "createBranchApi", .registration = Registration::none,
//            .successText = QStringLiteral("Branch created successfully"), ...},
//           [body](RestaurantApiService &api) { return api.createBranch(body); },
//           [this](const Json &) -> QCoro::Task<> { co_await fetchBranchesApi(); });
//   }
//
// Compiler pitfall (GCC 12): a temporary that is an aggregate (a designated-initializer
// Operation or Load, a lambda with captures, a std::function made from one) inside a co_await
// expression is destroyed twice, which corrupts the heap. Return the task from a plain
// (non-coroutine) function as above, or, inside a coroutine, build the description and the
// callables as named locals (or the task in a statement of its own) before the co_await:
//   const Operation op{...};
//   Request request = [body](RestaurantApiService &api) { return api.createBranch(body); };
//   co_return co_await runOperation(op, std::move(request));
// The runners copy their description and callables before they first suspend. A co_await is
// never an operand of a conditional expression either: choose the task in an if statement.
// tests/core/tst_coroutine_source.cpp scans src/ and backend/ for these shapes and fails on one.
#include "restaurant/controllers/common/AnswerGuard.h"
#include "restaurant/controllers/common/ReadBack.h"
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/core/Json.h"
#include "restaurant/core/JsonRead.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace quenmora::controller {

using Json = wire::Json;

// Which key of a reply counts as success. Only the boolean true passes (1, "1", "true" do not).
enum class SuccessTest {
    status,
    statusOrSuccess,
    success,
    statusNotFalse,  // refused when "status" is the boolean false or the answer was not 2xx (absent passes)
};
// httpStatus: the answer's HTTP status, 0 for a failure before an answer; -1 when not known.
bool passes(const Json &reply, SuccessTest test, int httpStatus = -1);

// The texts of a refused operation.
enum class Chain {
    message,                  // "message" (present, not null), else the fixed text
    messageError,             // "message", else "error", else the fixed text
    errorMessage,             // "error", else "message", else the fixed text
    firstFieldError,          // the message chain, then the first "errors" entry: a list's first text, or a text
    firstFieldErrorListOnly,  // as firstFieldError, only a non-empty list counts
    allFieldErrors,           // the message chain, then every "errors" entry's message joined by line breaks
    allFieldErrorValues,      // the message chain, then every text of every "errors" entry (a list gives each
                              // element) joined by line breaks, when there is at least one
    errorsFirst,              // an "errors" map wins: its first value (a non-empty list's first text, else
                              // the value as text; the fixed text for an empty map or list); without a
                              // map the message-error chain
};
// How one "errors" entry becomes a message in the all-field-errors chain.
using FieldErrorText = std::function<QString(const QString &key, const Json &value)>;
// Default: a non-empty list's first element as text, else the value as text.
QString defaultFieldErrorText(const QString &key, const Json &value);
QString refusalText(const Json &reply, Chain chain, const QString &fixed, const FieldErrorText &entryText = {});

// The success banner's server text: "message" when present and not null, else the fixed text.
QString serverText(const Json &reply, const QString &fixed);
// "message" when present and a text, none when absent; throws when present and not a text (the
// operations whose reply message must be a text).
std::optional<QString> strictMessage(const Json &reply);

// The text of an exception (std::exception::what(), else "Unknown error").
QString errorText(const std::exception_ptr &error);

// Debug lines: "❌ [operation] error".
void logFailure(const char *operation, const QString &error);
// A line as it is.
void logLine(const QString &line);

// Busy flag for the length of a scope: set true on construction unless show is false; set false
// when the scope ends, on every path (also when it was not set). Given the answer guard, it is
// left alone at the end when the user signed out meanwhile: sign-out resets every busy flag, and
// the next user's own work may have set it since, or when the guard's controller is gone.
class BusyFlag {
public:
    using Setter = std::function<void(bool)>;
    explicit BusyFlag(Setter set, bool show = true, const AnswerGuard *session = nullptr);
    ~BusyFlag();
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;

private:
    Setter m_set;
    bool m_guarded = false;
    AnswerGuard::Ticket m_ticket;
};

// Registration step an operation runs before finding the backend client.
enum class Registration {
    full,        // ensureApiServiceRegistered: the client and the payment-gateway service
    clientOnly,  // the backend client only (session operations)
    none,        // the client is found directly
};

enum class SuccessBanner { serverText, fixedText, none };

// One backend operation: what runOperation does on each path.
struct Operation {
    const char *name = "";  // the operation's name in debug lines
    Registration registration = Registration::full;
    SuccessTest test = SuccessTest::status;
    SuccessBanner successBanner = SuccessBanner::serverText;
    QString successText{};  // fixed success text (or the fallback of the server text)
    Chain refusal = Chain::message;
    QString failureText{};  // fixed "Failed to ..." text of the refusal chain
    bool refusalBanner = true;
    QString refusalLog{};   // debug line "<refusalLog><refusal text>" on a refusal; empty: none
    FieldErrorText fieldErrorText{};
    bool strictMessage = false;  // a "message" that is not a text is an exception
    QString exceptionPrefix{};     // banner "<prefix><error>"; empty: no banner
    QString exceptionBanner{};     // a fixed banner instead (the error is not shown); wins over the prefix
    bool logException = false;   // debug line "❌ [name] <error>"
    QString exceptionLog{};        // another debug line prefix instead ("[RestaurantController] Error adding expense: ")
    BusyFlag::Setter busy{};       // busy flag of the operation, if it has one
    std::function<void()> undo{};  // undoes the optimistic change (refusal and exception)
    bool undoOnRefusal = true;   // false: undone only on an exception
    // The record the write acts on: while one write of this name runs for it, another start is
    // refused and sends nothing (WriteGate.h). Empty: one at a time for the operation as a whole.
    QString target{};
    // The caller claimed the write's key itself (before an optimistic change) and holds it.
    bool claimed = false;
    // How an outcome the answer leaves unknown is settled (common/ReadBack.h): the record read
    // back against the note taken before the send. Without one it is told as unknown.
    ReadBack readBack{};
    // What the write acts on, in the words of an unknown outcome ("Expense \"Rent\""); empty:
    // "The change".
    QString subject{};
    // A write that nothing can read back (a message that went out): what an unknown outcome may
    // have done and what to do about it, after "No confirmation from the server (<why>): "
    // ("the message may have been sent. Check the phone before you send it again."). Empty: the
    // general words.
    QString unsettledWords{};
};

// The request with its answer's outcome noted into outcome (writeOutcomeOf under the operation's
// success test; refused until an answer came): for an operation that says more than the runner
// on a confirmed answer, or that tells an unknown outcome from a refusal.
ApiRequest notingOutcome(ApiRequest request, SuccessTest test, std::shared_ptr<quenmora::api::WriteOutcome> outcome);

// What an answer that confirmed nothing was, in a few words: its "message" (a transport failure's
// text included), else "HTTP <status>", else "no answer".
QString unconfirmedText(const Json &reply, int httpStatus);

// The words of a write whose outcome its answer left unknown, by what the read-back found.
// failure: the answer's own text (its error, or the transport's).
QString unknownOutcomeText(ReadBack::Kind kind, Held held, const QString &subject, const QString &failure);
// The same for a write that declares no read-back; words: what it may have done (Operation::unsettledWords).
QString unsettledText(const QString &failure, const QString &words = {});

// One load: busy flag, registration, request; the caller's apply() takes what it accepts.
struct Load {
    const char *name = "";
    Registration registration = Registration::full;
    BusyFlag::Setter busy{};
    bool showLoading = true;
    QString exceptionLog{};  // debug line prefix; empty: "❌ [name] "
    bool logException = true;
    // Runs after an exception was logged, with the error's text (a banner, clearing fields).
    std::function<void(const QString &error)> onException{};
};

// The records of the first of keys that holds a list: each map entry parsed by T::fromJson,
// in order, other entries skipped. None when no key holds a list.
template <class T>
std::optional<QList<T>> recordsUnder(const Json &reply, wire::Keys keys)
{
    for (std::string_view key : keys) {
        const Json *list = wire::present(reply, key);
        if (!list || !list->is_array())
            continue;
        QList<T> out;
        out.reserve(qsizetype(list->size()));
        for (const Json &entry : *list) {
            if (entry.is_object())
                out.append(T::fromJson(entry));
        }
        return out;
    }
    return std::nullopt;
}

// The entries of a JSON list as trimmed texts, empty ones dropped; none when value is not a list.
std::optional<QStringList> trimmedTexts(const Json *value);

}  // namespace quenmora::controller
