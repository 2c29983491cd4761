#pragma once
// What the administration screens share of the shell: opening another module screen through
// that module's permission gate.
#include <QtCore/QObject>

#include <functional>

class AdminDomain;
class SessionDomain;

namespace quenmora::admin {

// Opens the module screen of a sub-view when the user passes its gate (the permission of its
// directory entry); before runs first, only when the screen opens. A refusal shows the
// "Access Denied" dialog. True when the screen opened.
bool openModule(SessionDomain &session, AdminDomain &admin, QObject *context, int subViewId,
                const std::function<void()> &before = {});

}  // namespace quenmora::admin
