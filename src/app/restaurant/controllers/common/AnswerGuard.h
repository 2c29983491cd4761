#pragma once
// Stale-answer protection, written once. Every answer the controller waited for passes here
// before it changes anything:
//  - the session rule: an answer asked for by a user who has signed out since is dropped, so
//    nothing of one user's requests reaches the next user's session;
//  - the sequence rules, where several requests fill the same list or report: newest() keeps
//    only the answer of the newest request; takeInOrder() drops an answer older than the last
//    one applied;
//  - the lifetime rule: an answer that arrives after its guard (the controller) is gone counts
//    as stale. A coroutine that waited asks its ticket, never the controller it may outlive:
//
//   const AnswerGuard::Ticket ticket = m_answers.issue("orders");
//   const Json reply = co_await api.getOrders();
//   if (ticket.takeInOrder()) ...apply...
#include <QtCore/QByteArray>
#include <QtCore/QHash>

#include <memory>

namespace quenmora::controller {

class AnswerGuard {
    struct State {
        quint64 session = 0;
        QHash<QByteArray, quint64> issued;
        QHash<QByteArray, quint64> applied;
    };

public:
    // A request as the guard knows it: the session it was asked in and, on a channel, its number.
    struct Ticket {
        quint64 session = 0;
        quint64 number = 0;
        QByteArray channel;

        // The rules below, asked of the guard that issued the ticket; false once it is gone.
        bool current() const;
        bool newest() const;
        bool takeInOrder() const;

    private:
        friend class AnswerGuard;
        std::weak_ptr<State> guard;
    };

    AnswerGuard();
    ~AnswerGuard();
    AnswerGuard(const AnswerGuard &) = delete;
    AnswerGuard &operator=(const AnswerGuard &) = delete;

    // The session rule alone.
    Ticket ticket() const;
    // Numbers a request of a channel (a list or a report that several requests fill).
    Ticket issue(const QByteArray &channel);

    // The user who asked is still signed in.
    bool current(const Ticket &t) const;
    // Current, and no later request of its channel has been issued.
    bool newest(const Ticket &t) const;
    // Current, and no later request of its channel has been applied; when so, it counts as the
    // last one applied.
    bool takeInOrder(const Ticket &t);

    // Sign-out: every answer still on its way is dropped.
    void endSession();
    quint64 session() const { return m_state->session; }

private:
    static bool currentIn(const State &s, const Ticket &t);
    static bool newestIn(const State &s, const Ticket &t);
    static bool takeIn(State &s, const Ticket &t);

    std::shared_ptr<State> m_state;
};

}  // namespace quenmora::controller
