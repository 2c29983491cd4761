#include "restaurant/controllers/common/AnswerGuard.h"

namespace quenmora::controller {

AnswerGuard::Ticket AnswerGuard::issue(const QByteArray &channel)
{
    return Ticket{m_session, ++m_issued[channel], channel};
}

bool AnswerGuard::newest(const Ticket &t) const
{
    return current(t) && m_issued.value(t.channel) == t.number;
}

bool AnswerGuard::takeInOrder(const Ticket &t)
{
    if (!current(t) || t.number < m_applied.value(t.channel))
        return false;
    m_applied.insert(t.channel, t.number);
    return true;
}

void AnswerGuard::endSession()
{
    ++m_session;
    m_issued.clear();
    m_applied.clear();
}

}  // namespace quenmora::controller
