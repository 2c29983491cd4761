/*
 * Judges a backend reply, chooses the words shown for it, and supplies the small tools that
 * surround a request. passes() decides whether a reply counts as success and refusalText() finds
 * the text of a refusal; unknownOutcomeText() and unsettledText() word a write that no answer
 * confirmed, with unconfirmedText() giving the reason in brackets. These functions work on their
 * arguments alone. State shared with a caller is touched in two places: notingOutcome() writes
 * through the pointer it was given, and BusyFlag sets the caller's flag for the length of a scope.
 */
#include "restaurant/controllers/ControllerOperation.h"

#include "restaurant/services/RestaurantApiService.h"


#include <QtCore/QDebug>
#include <stdexcept>

namespace quenmora::controller {

namespace {
// The type is checked before the value is read, so a number or a text under the key gives false
// rather than an exception from get<bool>().
bool isTrue(const Json &reply, std::string_view key)
{
    const Json *v = wire::present(reply, key);
    return v && v->is_boolean() && v->get<bool>();
}
}  // namespace

bool passes(const Json &reply, SuccessTest test, int httpStatus)
{
    switch (test) {
    case SuccessTest::status:
        return isTrue(reply, "status");
    case SuccessTest::statusOrSuccess:
        return isTrue(reply, "status") || isTrue(reply, "success");
    case SuccessTest::success:
        return isTrue(reply, "success");
    // With httpStatus -1 the range test is skipped and the body alone decides, while 0 lies
    // outside 200 to 299 and is refused. So an empty object passes with 200 or -1 and fails with 0
    // or 500.
    case SuccessTest::statusNotFalse: {
        // An error answer is a refusal whatever its keys (a 500 {"message": "Server Error"}).
        if (httpStatus >= 0 && (httpStatus < 200 || httpStatus > 299))
            return false;
        const Json *v = wire::present(reply, "status");
        return !(v && v->is_boolean() && !v->get<bool>());
    }
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above; it
    // counts as not accepted.
    return false;
}

QString defaultFieldErrorText(const QString &, const Json &value)
{
    // front() on an empty list is undefined, so an empty one goes to the last line and is shown as
    // a value.
    if (value.is_array() && !value.empty())
        return wire::textForm(value.front());
    return wire::textForm(value);
}

QString serverText(const Json &reply, const QString &fixed)
{
    if (const Json *m = wire::present(reply, "message"))
        return wire::textForm(*m);
    return fixed;
}

std::optional<QString> strictMessage(const Json &reply)
{
    const Json *m = wire::present(reply, "message");
    if (!m)
        return std::nullopt;
    if (!m->is_string())
        throw std::runtime_error("the reply's message is not a text: " + m->dump());
    return wire::textForm(*m);
}

QString refusalText(const Json &reply, Chain chain, const QString &fixed, const FieldErrorText &entryText)
{
    // Worked out first because the chains below fall back on it: {"message": "No stock"} gives "No
    // stock", a reply without a message gives fixed.
    QString text = serverText(reply, fixed);
    switch (chain) {
    case Chain::message:
        return text;
    case Chain::messageError:
        // text alone does not tell a server message from the fixed text, so the key is looked up
        // again; "error" steps in only when there is no message.
        if (!wire::present(reply, "message")) {
            if (const Json *e = wire::present(reply, "error"))
                return wire::textForm(*e);
        }
        return text;
    case Chain::errorMessage:
        if (const Json *e = wire::present(reply, "error"))
            return wire::textForm(*e);
        return text;
    case Chain::firstFieldError:
    case Chain::firstFieldErrorListOnly: {
        const Json *errors = wire::present(reply, "errors");
        if (!errors || !errors->is_object() || errors->empty())
            return text;
        // With {"message": "Invalid", "errors": {"email": ["Taken", "Too long"]}} both chains give
        // "Taken". If the entry is the plain text "Taken", firstFieldError still gives it, but
        // firstFieldErrorListOnly gives "Invalid".
        const Json &first = errors->begin().value();
        if (first.is_array() && !first.empty())
            return wire::textForm(first.front());
        if (first.is_string() && chain == Chain::firstFieldError)
            return wire::textForm(first);
        return text;
    }
    case Chain::allFieldErrors: {
        const Json *errors = wire::present(reply, "errors");
        if (!errors || !errors->is_object())
            return text;
        QStringList lines;
        for (auto it = errors->begin(); it != errors->end(); ++it) {
            const QString key = wire::fromUtf8(it.key());
            // Calling an empty std::function throws, so the default takes over when the caller
            // gave no entryText.
            lines.append(entryText ? entryText(key, it.value()) : defaultFieldErrorText(key, it.value()));
        }
        return lines.isEmpty() ? text : lines.join(QLatin1Char('\n'));
    }
    case Chain::allFieldErrorValues: {
        const Json *errors = wire::present(reply, "errors");
        if (!errors || !errors->is_object())
            return text;
        QStringList lines;
        // {"name": ["Short", "Taken"], "age": "Low"} gives three lines here, but two under
        // allFieldErrors with the default entry text, which takes one per key. An empty list adds
        // no line, so even a map with keys can end in the fallback.
        for (const Json &value : *errors) {
            if (value.is_array()) {
                for (const Json &element : value)
                    lines.append(wire::textForm(element));
            } else {
                lines.append(wire::textForm(value));
            }
        }
        return lines.isEmpty() ? text : lines.join(QLatin1Char('\n'));
    }
    // Once a map exists, "message" is passed over: {"message": "Invalid", "errors": {}} gives the
    // fixed text. Without a map the function calls itself once, as messageError does not call
    // back.
    case Chain::errorsFirst: {
        const Json *errors = wire::present(reply, "errors");
        if (!errors || !errors->is_object())
            return refusalText(reply, Chain::messageError, fixed);
        if (errors->empty())
            return fixed;
        const Json &first = errors->begin().value();
        if (first.is_array())
            return first.empty() ? fixed : wire::textForm(first.front());
        return wire::textForm(first);
    }
    }
    return text;
}

// A create found notDone with subject "Table 4" and failure "HTTP 502" reads "Table 4 was not
// saved: the server does not have it (HTTP 502). Save again?". The done texts leave the failure
// out.
QString unknownOutcomeText(ReadBack::Kind kind, Held held, const QString &subject, const QString &failure)
{
    const QString s = subject.isEmpty() ? QStringLiteral("The change") : subject;
    const QString why = failure.isEmpty() ? QString() : QStringLiteral(" (") + failure + QLatin1Char(')');
    using Kind = ReadBack::Kind;
    switch (held) {
    case Held::done:
        switch (kind) {
        case Kind::create:
            return s + QStringLiteral(" was saved before its answer was lost: it was not sent again.");
        case Kind::update:
            return s + QStringLiteral(" was saved before its answer was lost.");
        case Kind::remove:
            return s + QStringLiteral(" was deleted before its answer was lost.");
        case Kind::action:
            return s + QStringLiteral(" was updated before its answer was lost.");
        }
        break;
    case Held::notDone:
        switch (kind) {
        case Kind::create:
            return s + QStringLiteral(" was not saved: the server does not have it") + why + QStringLiteral(". Save again?");
        case Kind::update:
            return s + QStringLiteral(" was not saved: the server holds it as before") + why + QStringLiteral(". Save again?");
        case Kind::remove:
            return s + QStringLiteral(" was not deleted: the server still has it") + why + QStringLiteral(". Try again?");
        case Kind::action:
            return s + QStringLiteral(" was not changed: the server holds it as before") + why + QStringLiteral(". Try again?");
        }
        break;
    case Held::cannotTell:
        break;
    }
    const QString verb = kind == Kind::remove ? QStringLiteral("deleted")
                         : kind == Kind::action ? QStringLiteral("changed")
                                                : QStringLiteral("saved");
    return QStringLiteral("No confirmation from the server") + why
           + QStringLiteral(", and what it holds could not be read: ") + s + QStringLiteral(" may have been ") + verb
           + QStringLiteral(". Nothing is sent again until it is read back.");
}

ApiRequest notingOutcome(ApiRequest request, SuccessTest test, std::shared_ptr<quenmora::api::WriteOutcome> outcome)
{
    // This lambda is a coroutine whose captures live in the closure, not in the coroutine frame,
    // so the returned function must stay alive until its task has ended. If request throws,
    // *outcome keeps the value the caller put there.
    return [request = std::move(request), test, outcome](RestaurantApiService &api) -> QCoro::Task<quenmora::api::Reply> {
        quenmora::api::Reply reply = co_await request(api);
        *outcome = quenmora::api::writeOutcomeOf(reply, passes(reply, test, reply.httpStatus()));
        co_return reply;
    };
}

QString unconfirmedText(const Json &reply, int httpStatus)
{
    if (const Json *m = wire::present(reply, "message"); m && m->is_string() && !m->get_ref<const std::string &>().empty()) {
        // The callers put these same words in front of the result, so they are cut here to keep
        // them from appearing twice: "No confirmation from the server: timed out" gives "timed
        // out".
        static const QString said = QStringLiteral("No confirmation from the server: ");
        const QString text = wire::textForm(*m);
        return text.startsWith(said) ? text.mid(said.size()) : text;
    }
    if (httpStatus > 0)
        return QStringLiteral("HTTP ") + QString::number(httpStatus);
    return QStringLiteral("no answer");
}

QString unsettledText(const QString &failure, const QString &words)
{
    const QString why = failure.isEmpty() ? QString() : QStringLiteral(" (") + failure + QLatin1Char(')');
    return QStringLiteral("No confirmation from the server") + why + QStringLiteral(": ")
           + (words.isEmpty() ? QStringLiteral("it may have been done. Check before you try again.") : words);
}

QString errorText(const std::exception_ptr &error)
{
    // rethrow_exception() on a null pointer is undefined, so null is answered first. Rethrowing is
    // how the text is reached, as an exception_ptr gives no access to what it holds.
    if (!error)
        return QStringLiteral("Unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

void logFailure(const char *operation, const QString &error)
{
    qDebug().noquote() << QStringLiteral("❌ [") + QString::fromUtf8(operation) + QStringLiteral("] ") + error;
}

void logLine(const QString &line) { qDebug().noquote() << line; }

BusyFlag::BusyFlag(Setter set, bool show, const AnswerGuard *session) : m_set(std::move(set)), m_guarded(session)
{
    if (session)
        m_ticket = session->ticket();
    if (m_set && show)
        m_set(true);
}

// Without a guard the ticket was never filled, so m_guarded is asked first and the flag is cleared
// unconditionally.
BusyFlag::~BusyFlag()
{
    if (m_set && (!m_guarded || m_ticket.current()))
        m_set(false);
}

std::optional<QStringList> trimmedTexts(const Json *value)
{
    // No value and an empty list are different answers: a missing key gives nullopt, while a list
    // of blanks gives an empty list.
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList out;
    for (const Json &e : *value) {
        const QString t = wire::textForm(e).trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

}  // namespace quenmora::controller
