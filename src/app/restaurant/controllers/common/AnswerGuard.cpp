/*
 * Decides whether a late answer may still be applied by comparing the session and number copied
 * into its ticket with counters in one State. The guard owns that State and its tickets point to
 * it weakly, so both run the same three static checks, and a ticket gets false once the guard is
 * destroyed.
 */
#include "restaurant/controllers/common/AnswerGuard.h"

namespace quenmora::controller {

bool AnswerGuard::currentIn(const State &s, const Ticket &t) { return t.session == s.session; }

bool AnswerGuard::newestIn(const State &s, const Ticket &t)
{
    return currentIn(s, t) && s.issued.value(t.channel) == t.number;
}

bool AnswerGuard::takeIn(State &s, const Ticket &t)
{
    // Only smaller numbers are refused: with 3 applied, ticket 2 is dropped, while 3 and 4 pass.
    if (!currentIn(s, t) || t.number < s.applied.value(t.channel))
        return false;
    s.applied.insert(t.channel, t.number);
    return true;
}

AnswerGuard::AnswerGuard() : m_state(std::make_shared<State>()) {}

AnswerGuard::~AnswerGuard() = default;

AnswerGuard::Ticket AnswerGuard::ticket() const
{
    Ticket t;
    t.session = m_state->session;
    t.guard = m_state;
    return t;
}

AnswerGuard::Ticket AnswerGuard::issue(const QByteArray &channel)
{
    Ticket t = ticket();
    t.number = ++m_state->issued[channel];
    t.channel = channel;
    return t;
}

bool AnswerGuard::current(const Ticket &t) const { return currentIn(*m_state, t); }

bool AnswerGuard::newest(const Ticket &t) const { return newestIn(*m_state, t); }

bool AnswerGuard::takeInOrder(const Ticket &t) { return takeIn(*m_state, t); }

void AnswerGuard::endSession()
{
    ++m_state->session;
    // Numbers start again at 1; earlier tickets cannot be mistaken for new ones, because their
    // session no longer matches.
    m_state->issued.clear();
    m_state->applied.clear();
}

bool AnswerGuard::Ticket::current() const
{
    const std::shared_ptr<State> state = guard.lock();
    return state && currentIn(*state, *this);
}

bool AnswerGuard::Ticket::newest() const
{
    const std::shared_ptr<State> state = guard.lock();
    return state && newestIn(*state, *this);
}

bool AnswerGuard::Ticket::takeInOrder() const
{
    const std::shared_ptr<State> state = guard.lock();
    return state && takeIn(*state, *this);
}

}  // namespace quenmora::controller
