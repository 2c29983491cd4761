#pragma once
// Stale-answer protection, written once. Every answer the controller waited for passes here
// before it changes anything:
//  - the session rule: an answer asked for by a user who has signed out since is dropped, so
//    nothing of one user's requests reaches the next user's session;
//  - the sequence rules, where several requests fill the same list or report: newest() keeps
//    only the answer of the newest request; takeInOrder() drops an answer older than the last
//    one applied.
//
//   const AnswerGuard::Ticket ticket = m_answers.issue("orders");
//   const Json reply = co_await api.getOrders();
//   if (m_answers.takeInOrder(ticket)) ...apply...
#include <QtCore/QByteArray>
#include <QtCore/QHash>

namespace quenmora::controller {

class AnswerGuard {
public:
    // A request as the guard knows it: the session it was asked in and, on a channel, its number.
    struct Ticket {
        quint64 session = 0;
        quint64 number = 0;
        QByteArray channel;
    };

    // The session rule alone.
    Ticket ticket() const { return Ticket{m_session, 0, {}}; }
    // Numbers a request of a channel (a list or a report that several requests fill).
    Ticket issue(const QByteArray &channel);

    // The user who asked is still signed in.
    bool current(const Ticket &t) const { return t.session == m_session; }
    // Current, and no later request of its channel has been issued.
    bool newest(const Ticket &t) const;
    // Current, and no later request of its channel has been applied; when so, it counts as the
    // last one applied.
    bool takeInOrder(const Ticket &t);

    // Sign-out: every answer still on its way is dropped.
    void endSession();
    quint64 session() const { return m_session; }

private:
    quint64 m_session = 0;
    QHash<QByteArray, quint64> m_issued;
    QHash<QByteArray, quint64> m_applied;
};

}  // namespace quenmora::controller
