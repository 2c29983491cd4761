#pragma once
// What a screen offers follows the signed-in user's permissions, by the one rule the shell's
// sidebar uses (AdminDomain::hasUserPermission): a view model keeps an ActionRights, exposes a
// can... property per action read from it, and tells the screen when they change.
#include <QtCore/QString>

#include <functional>

class AdminDomain;
class QObject;

namespace quenmora::views {

class ActionRights {
public:
    // changed runs (in owner's context) whenever the user's permissions or roles change.
    ActionRights(AdminDomain &admin, QObject *owner, const std::function<void()> &changed);

    bool allows(const QString &permission) const;
    // A hidden action reached all the same: true when allowed, else the "Access Denied" dialog
    // and false, so that nothing of the action runs.
    bool enforce(const QString &permission) const;

private:
    AdminDomain &m_admin;
    QObject *m_owner;
};

}  // namespace quenmora::views
