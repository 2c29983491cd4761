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

// The permission names the screens ask for, as the server and the role matrix name them.
namespace quenmora::permissions {

inline const QString createMenu = QStringLiteral("Create Menu");
inline const QString updateMenu = QStringLiteral("Update Menu");
inline const QString deleteMenu = QStringLiteral("Delete Menu");
inline const QString createMenuItem = QStringLiteral("Create Menu Item");
inline const QString createStaff = QStringLiteral("Create Staff");
inline const QString updateStaff = QStringLiteral("Update Staff");
inline const QString deleteStaff = QStringLiteral("Delete Staff");
inline const QString printBill = QStringLiteral("Print KOT / Bill");
inline const QString settlePayment = QStringLiteral("Settle Payment");
inline const QString manageExpenses = QStringLiteral("Manage Expenses");
inline const QString manageSettings = QStringLiteral("Manage Settings");

}  // namespace quenmora::permissions
