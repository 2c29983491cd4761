/*
 * Tracks the session's sign-in state and remembers a sign-out for good: after it, a new sign-in no
 * longer shows content here. The session domain is held by reference and must outlive this object.
 */
#include "restaurant/views/shell/RestaurantShellSession.h"

#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/views/common/ViewDomains.h"

RestaurantShellSession::RestaurantShellSession(QObject *parent)
    : RestaurantShellSession(quenmora::views::appDomains(), parent)
{
}

RestaurantShellSession::RestaurantShellSession(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session)
{
    connect(&m_session, &SessionDomain::isLoggedInChanged, this, &RestaurantShellSession::follow);
    // The signal reports later changes; this call picks up a user already signed in.
    follow();
}

void RestaurantShellSession::follow()
{
    const bool now = m_session.isLoggedIn();
    if (now == m_signedIn)
        return;
    m_signedIn = now;
    if (now)
        m_seen = true;
    else if (m_seen)
        m_ended = true;
    Q_EMIT changed();
}
