/*
 * Holds the values of one staff form, for adding or editing, and sends them to the server.
 * beginAdd() or beginEdit() fills the fields and reopens the submission, the setters change single
 * values, and save() checks, sends and waits. submit() is the entry for QML and runs save() with
 * no caller waiting. The form can be destroyed during the wait, so after the answer save() works
 * on local copies and guarded pointers.
 */
#include "restaurant/views/staff/RestaurantStaffFormModel.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"
#include "restaurant/views/staff/RestaurantStaffRules.h"

#include <QtCore/QPointer>


RestaurantStaffFormModel::RestaurantStaffFormModel(QObject *parent)
    : RestaurantStaffFormModel(quenmora::views::appDomains(), parent)
{
}

RestaurantStaffFormModel::RestaurantStaffFormModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_people(domains.people), m_admin(domains.admin)
{
    beginAdd();
}

QString RestaurantStaffFormModel::title() const
{
    return m_isEdit ? QStringLiteral("Edit Staff Member") : QStringLiteral("Add Staff Member");
}

QString RestaurantStaffFormModel::saveText() const
{
    return m_isEdit ? QStringLiteral("Update Staff") : QStringLiteral("Save Staff");
}

QString RestaurantStaffFormModel::roleLockNote() const
{
    return RestaurantStaffRules::selfRoleNote;
}

void RestaurantStaffFormModel::setDialCode(const QString &code)
{
    if (code.isEmpty() || code == m_dialCode)
        return;
    m_dialCode = code;
    Q_EMIT changed();
}

// A locked role refuses changes from the screen. beginEdit() writes m_role directly, so it can
// still load the role of a locked member.
void RestaurantStaffFormModel::setRole(const QString &role)
{
    if (role.isEmpty() || role == m_role || m_roleLocked)
        return;
    m_role = role;
    Q_EMIT changed();
}

QVariantMap RestaurantStaffFormModel::roleColours(const QString &role) const
{
    const RestaurantStaffRules::RoleColors colours = RestaurantStaffRules::roleColors(role);
    return {{QStringLiteral("text"), colours.text}, {QStringLiteral("background"), colours.background}};
}

// Notifies once after all four values are written, so a listener does not see a half-filled set.
void RestaurantStaffFormModel::setFields(const QString &name, const QString &email, const QString &phone,
                                         const QString &password)
{
    m_name = name;
    m_email = email;
    m_phone = phone;
    m_password = password;
    Q_EMIT changed();
}

// Both begin functions narrow their list here, so the roles on offer reflect the user's rights at
// the moment the form was opened.
QStringList RestaurantStaffFormModel::givable(const QStringList &names) const
{
    return RestaurantStaffRules::givableRoles(
        names, m_people.staffRoles(), [this](const RestaurantRole &role) { return m_admin.mayGiveRole(role); },
        m_admin.userIsAdministrator());
}

void RestaurantStaffFormModel::beginAdd()
{
    // An accepted save leaves the submission busy; without the restart a reused form would refuse
    // its next save.
    m_submission.restart();
    Q_EMIT busyChanged();
    const QStringList serverRoles = m_people.staffRoleOptions();
    m_isEdit = false;
    m_staffId.clear();
    m_name.clear();
    m_email.clear();
    m_phone.clear();
    m_password.clear();
    m_dialCode = QStringLiteral("+91");
    m_roleList = givable(RestaurantStaffRules::addRoleList(serverRoles));
    // No role is preselected: the drop-down shows its prompt, and an empty role reaches the add
    // check in save().
    m_role.clear();
    m_dialCodes = RestaurantStaffRules::phoneCodes();
    m_roleLocked = false;
    m_obscurePassword = true;
    Q_EMIT changed();
}

bool RestaurantStaffFormModel::beginEdit(const QString &staffId)
{
    const qsizetype at
        = m_people.staffMembers().indexWhere([&](const RestaurantStaff &s) { return s.id == staffId; });
    // Leaves before anything is changed, so an unknown id keeps the form as it was.
    if (at < 0)
        return false;
    m_submission.restart();
    Q_EMIT busyChanged();
    const RestaurantStaff member = m_people.staffMembers().at(at);
    m_isEdit = true;
    m_staffId = member.id;
    m_name = member.name;
    m_email = member.email;
    m_phone = member.phone;
    m_password.clear();
    m_dialCode = RestaurantStaffRules::editDialCode(member.phoneCode);
    m_dialCodes = RestaurantStaffRules::editDialCodes(member.phoneCode);
    // The member's current role is handed in beside the givable names, which lack it when the user
    // may not give that role.
    m_roleList = RestaurantStaffRules::editRoleList(
        givable(RestaurantStaffRules::addRoleList(m_people.staffRoleOptions())), member.roleName);
    m_role = member.roleName;
    // A member whose role the user may not give is not the user's to move either.
    const RestaurantRole *held = RestaurantStaffRules::roleNamed(m_people.staffRoles(), member.roleName);
    // A role name missing from the loaded roles gives a null pointer, and then the first test
    // alone decides.
    m_roleLocked = RestaurantStaffRules::roleLocked(member) || (held && !m_admin.mayGiveRole(*held));
    m_obscurePassword = true;
    Q_EMIT changed();
    return true;
}

void RestaurantStaffFormModel::submit()
{
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine
    // frame, while captures live in the lambda object, which is gone once this statement ends.
    // Nobody awaits the coroutine, so a failure is logged inside it.
    [](QPointer<RestaurantStaffFormModel> self) -> QCoro::Task<> {
        try {
            co_await self->save();
        } catch (const std::exception &e) {
            quenmora::controller::logFailure("saveStaff", QString::fromUtf8(e.what()));
        }
    }(this);
}

QCoro::Task<bool> RestaurantStaffFormModel::save()
{
    const QString name = m_name.trimmed();
    const QString email = m_email.trimmed();
    const QString phone = m_phone.trimmed();
    const QString password = m_password.trimmed();
    // The checks see the same trimmed values that are sent. An edit is checked without password
    // and role, yet updateStaff() still receives both, the password empty when nothing was typed.
    const QString error = m_isEdit ? RestaurantStaffRules::editFormError(name, email, phone)
                                   : RestaurantStaffRules::addFormError(name, email, phone, password, m_role);
    if (!error.isEmpty()) {
        RestaurantSnackbar::error(error);
        co_return false;
    }
    // One save per opening of the form: not while it is sent, nor once it was accepted.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT busyChanged();

    // While the request runs, the form may be destroyed or filled for another member. What is
    // needed after the wait is therefore copied now, and the objects are watched by QPointer,
    // which turns null when they go.
    QPointer<RestaurantStaffFormModel> self(this);
    QPointer<AdminDomain> admin(&m_admin);
    QPointer<SessionDomain> session(&m_session);
    const bool isEdit = m_isEdit;
    const QString role = m_role;
    const QString dialCode = m_dialCode;
    const QString staffId = m_staffId;
    bool accepted = false;
    if (isEdit)
        accepted = co_await m_people.updateStaff(email, staffId, name, password, phone, dialCode, role);
    else
        accepted = co_await m_people.addStaff(email, name, password, phone, dialCode, role);
    // The submission is ended before the result is examined, so a refused save also ends the wait
    // and the user can try again.
    if (self) {
        self->m_submission.end(accepted);
        Q_EMIT self->busyChanged();
    }
    if (!accepted)
        co_return false;
    // A listener may close and destroy the form on this signal, so the steps below use no member
    // of it.
    if (self)
        Q_EMIT self->saved();
    // A new member leads to the matrix with the member's role, when the user may manage roles.
    if (!isEdit && admin && session
        && admin->hasUserPermission(
            RestaurantModuleDirectory::permissionForSubView(quenmora::screens::rolePermissions))) {
        RestaurantSnackbar::success(RestaurantStaffRules::addedText(name, role));
        // The name is set before the screen opens, because the matrix reads it at its start to
        // choose the focused role.
        admin->setSelectedRoleName(role);
        session->openMenuSubView(quenmora::screens::rolePermissions);
    }
    co_return true;
}
