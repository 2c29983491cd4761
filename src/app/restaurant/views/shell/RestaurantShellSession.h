#pragma once
// What one desktop shell shows of the session. A shell that has seen no signed-in user shows
// the sign-in form in place of its content (the guest entry, a restored token without a user);
// while its user is signed in, the session's screens; once that user has signed out, nothing
// more: its screens, their timers and loads end, and the page stack replaces it with the sign-in
// page (the next sign-in builds a shell of its own).
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace quenmora::views {
struct Domains;
}
class SessionDomain;

class RestaurantShellSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY changed)
    Q_PROPERTY(bool ended READ ended NOTIFY changed)

public:
    explicit RestaurantShellSession(QObject *parent = nullptr);
    RestaurantShellSession(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool showsSignIn() const { return !m_signedIn && !m_seen; }
    bool showsContent() const { return m_signedIn && !m_ended; }
    bool ended() const { return m_ended; }

Q_SIGNALS:
    void changed();

private:
    void follow();

    SessionDomain &m_session;
    bool m_signedIn = false;
    // A user was signed in while the shell existed; that user has signed out.
    bool m_seen = false;
    bool m_ended = false;
};
