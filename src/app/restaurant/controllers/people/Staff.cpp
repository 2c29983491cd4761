// Staff: the directory with the role names the forms offer, adding, updating and deleting a
// member, and the role display name to internal name translation.
#include "restaurant/controllers/people/PeopleDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::controller::ListLoad;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

// The phone's digits, or the phone as entered when it holds no digit.
QString staffPhoneNumber(const QString &phone)
{
    // Only ASCII 0 to 9 count as digits, so "+49 (170) 55-12" becomes "491705512", while "n/a"
    // holds none and comes back as it is. An empty phone stays empty.
    QString digits;
    for (QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits.isEmpty() ? phone : digits;
}

// The body of a create or update, keys in the order the server documents them; the password
// pair only when a password is given.
PeopleDomain::Json staffBody(const QString &name, const QString &internalRole, const QString &phone,
                                     const QString &email, const QString &phoneCode, const QString &password)
{
    PeopleDomain::Json body = PeopleDomain::Json::object();
    body["name"] = toUtf8(name);
    body["role"] = toUtf8(internalRole);
    // Both role keys carry the internal name, not the display name; carriesStaff later looks at
    // role_name.
    body["role_name"] = toUtf8(internalRole);
    body["phone"] = toUtf8(phone);
    // phone goes out as typed and phone_number as bare digits. The read-back compares only
    // phone_number, so spacing typed by the user doesn't count as a difference.
    body["phone_number"] = toUtf8(staffPhoneNumber(phone));
    body["email"] = toUtf8(email);
    // remove() changes the string it is called on, so it works on a copy of the const argument.
    // "+49" is sent as "49".
    body["phone_code"] = toUtf8(QString(phoneCode).remove(QLatin1Char('+')));
    // With an empty password both keys are absent, not sent as empty text. updateStaff relies on
    // this when the edit form leaves the password blank.
    if (!password.isEmpty()) {
        body["password"] = toUtf8(password);
        body["password_confirmation"] = toUtf8(password);
    }
    return body;
}

// Gives a failure the same shape as a server answer, so updateStaff can hand the failure of either
// of its two requests to runOperation as an ordinary reply.
PeopleDomain::Json refusal(const QString &text)
{
    return PeopleDomain::Json{{"status", false}, {"message", toUtf8(text)}};
}

// The list that the read-backs of add, update and delete look in. Its request and its three
// candidate keys match those of fetchStaffApi; change them together, or a save would be checked
// against a different list than the one shown.
ListRead staffList()
{
    return listOf([](RestaurantApiService &api) { return api.getStaffList(); }, {"data", "staff", "employees"});
}

// What a staff member read back holds of a save: the details and the role (the password is not
// read back; the dialling code is shown with its "+").
Match carriesStaff(const PeopleDomain::Json &body)
{
    return carriesAll(body, {"name", "email", "phone_number", "role_name"});
}

QString staffSubject(const QString &name) { return QStringLiteral("Staff member \"") + name + QLatin1Char('"'); }

}  // namespace

// Tries an exact key, then one that differs only in case, then gives the input back. With "Kitchen
// Chef" mapped to "chef", "kitchen chef" gives "chef", and an unknown "Waiter" stays "Waiter", so
// callers get an empty result for an unknown role only if they passed one.
QString PeopleDomain::resolveRoleInternalName(const QString &roleName) const
{
    const auto exact = m_roleInternalNames.constFind(roleName);
    if (exact != m_roleInternalNames.constEnd())
        return exact.value().toString();
    // The map is walked in key order, so among keys that differ only in case the first in that
    // order wins.
    for (auto it = m_roleInternalNames.constBegin(); it != m_roleInternalNames.constEnd(); ++it) {
        if (it.key().compare(roleName, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return roleName;
}

// One answer feeds both the role tables and the directory. It is also the reload after an accepted
// add or update, which is how server-made values such as a new member's id reach the list.
QCoro::Task<> PeopleDomain::fetchStaffApi()
{
    const Load load{.name = "fetchStaffApi", .busy = [this](bool on) { setIsStaffLoading(on); }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return staffLoad(); },
                                .set = [this](const ListLoad &l) { setStaffLoad(l); },
                                .failureText = QStringLiteral("The answer held no staff list.")};
    const Request request = [](RestaurantApiService &api) { return api.getStaffList(); };
    // Roles are applied before the staff list is looked for and do not depend on it: an answer
    // with roles but no staff still refreshes the roles, yet returns false.
    const Take take = [this](const Json &reply) {
        if (const Json *roles = present(reply, "roles"); roles && roles->is_array()) {
            QStringList options;
            QList<RestaurantRole> records;
            // Starts from the known names, so the new roles are merged in: a name missing from
            // this answer still resolves, and one that comes again gets the new value.
            QVariantMap internalNames = m_roleInternalNames;
            for (const Json &entry : *roles) {
                if (!entry.is_object())
                    continue;
                // Appended before the display name is checked and without a duplicate test, so
                // m_staffRoles can be longer than the options; don't pair the two by index.
                records.append(RestaurantRole::fromJson(entry));
                const Json *nameValue = present(entry, "name");
                const QString internal = nameValue ? textForm(*nameValue) : QString();
                const Json *displayValue = present(entry, "display_name");
                // The name stands in only when no display_name is found. A display_name whose text
                // is empty is not replaced, and the entry is skipped below.
                const QString display = displayValue ? textForm(*displayValue) : internal;
                if (display.isEmpty())
                    continue;
                if (!options.contains(display))
                    options.append(display);
                if (!internal.isEmpty()) {
                    // For name "chef" and display_name "Kitchen Chef" this stores "Kitchen Chef"
                    // to "chef" and "chef" to "chef", so a role given in either form resolves.
                    internalNames.insert(display, internal);
                    internalNames.insert(internal, internal);
                }
            }
            // With no usable role in the answer, the forms keep their former options and records.
            if (!options.isEmpty()) {
                setStaffRoleOptions(options);
                m_staffRoles = records;
            }
            // Safe to do outside the check above: if no option was found, nothing was inserted and
            // the map equals the old one.
            setRoleInternalNames(internalNames);
        }
        // A reply without a staff list (a refusal, a dropped connection) keeps the directory.
        auto staff = recordsUnder<RestaurantStaff>(reply, {"data", "staff", "employees"});
        if (staff)
            m_staffMembers.replace(*staff);
        return staff.has_value();
    };
    co_await runListLoad(load, record, request, take);
}

// Unlike updateStaff, this shows nothing before the server accepts, so the operation has no undo;
// the new row arrives with the reload.
QCoro::Task<bool> PeopleDomain::addStaff(QString email, QString name, QString password, QString phone,
                                             QString phoneCode, QString roleName)
{
    // The empty last argument keeps staffBody from adding the password pair, which is then set
    // here without a condition.
    Json body = staffBody(name, resolveRoleInternalName(roleName), phone, email, phoneCode, QString());
    // The password pair is always sent: the add form refuses an empty password, and no
    // built-in password stands in for one.
    body["password"] = toUtf8(password);
    body["password_confirmation"] = toUtf8(password);
    // loadedIds is called while the operation is being built, before the request goes out and
    // before the reload can bring the new member into the directory.
    const Operation op{.name = "addStaff",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::fixedText,
                       .successText = name + QStringLiteral(" added to staff"),
                       .refusal = Chain::errorsFirst,
                       .failureText = QStringLiteral("Failed to add staff member"),
                       .exceptionPrefix = QStringLiteral("Error adding staff: "),
                       .logException = true,
                       .busy = [this](bool on) { setIsStaffLoading(on); },
                       .readBack = created(staffList(), loadedIds(m_staffMembers, m_staffLoad), carriesStaff(body)),
                       .subject = staffSubject(name)};
    const Request request = [body](RestaurantApiService &api) { return api.createStaff(body); };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchStaffApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> PeopleDomain::updateStaff(QString email, QString staffId, QString name, QString password,
                                                QString phone, QString phoneCode, QString roleName)
{
    // The hold is a named local so that it lives until the coroutine returns. A claim that is not
    // granted ends the call before the list or the server is touched.
    const WriteHold hold = WriteGate::claim(u"updateStaff", staffId);
    if (!hold)
        co_return false;
    // Optimistic change: the edited member shows at once; the old record is kept for the undo.
    std::optional<RestaurantStaff> old;
    const qsizetype index = m_staffMembers.indexWhere([&](const RestaurantStaff &s) { return s.id == staffId; });
    if (index >= 0) {
        // This copy serves the undo and also the role comparison below, which must see the role
        // from before the edit.
        old = m_staffMembers.at(index);
        // Fields the form doesn't edit are carried over by hand. A field added to RestaurantStaff
        // must be added here too, or the row shows its default until the reload.
        RestaurantStaff edited;
        edited.id = old->id;
        edited.isAvailable = old->isAvailable;
        edited.shift = old->shift;
        edited.isSelf = old->isSelf;
        edited.canChangeRole = old->canChangeRole;
        edited.name = name;
        edited.roleName = roleName;
        edited.phone = phone;
        edited.phoneCode = phoneCode;
        edited.email = email;
        m_staffMembers.update(index, edited);
    }

    const QString internalRole = resolveRoleInternalName(roleName);
    // The role request goes only when the role changed (or the member is not in the list).
    const bool roleChanged = !old || !sameRole(old->roleName, roleName);
    const Json body = staffBody(name, internalRole, phone, email, phoneCode, password);
    // Shared because the request lambda captures by value: a plain bool would be set in the
    // lambda's copy, and the check after runOperation would not see it.
    const auto detailsSaved = std::make_shared<bool>(false);

    const Operation op{.name = "updateStaff",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Updated staff details for ") + name,
                       .failureText = QStringLiteral("Failed to update staff"),
                       .exceptionPrefix = QStringLiteral("Error updating staff: "),
                       .logException = true,
                       .busy = [this](bool on) { setIsStaffLoading(on); },
                       .undo =
                           [this, old] {
                               if (!old)
                                   return;
                               // The index is looked up again, since a reload during the wait may
                               // have replaced or reordered the list and the earlier index could
                               // name another member. If the member is gone, nothing is put back.
                               const qsizetype at = m_staffMembers.indexWhere(
                                   [&](const RestaurantStaff &s) { return s.id == old->id; });
                               if (at >= 0)
                                   m_staffMembers.update(at, *old);
                           },
                       .claimed = true,
                       .readBack = changed(recordIn(staffList(), staffId), carriesStaff(body)),
                       .subject = staffSubject(name)};
    // The two requests give one outcome: success only when the details were saved and, when it
    // was sent, the role too.
    const Request request = [staffId, body, internalRole, roleChanged,
                             detailsSaved](RestaurantApiService &api) -> QCoro::Task<Reply> {
        // A failed answer keeps how it came (its status, its form, whether it left): the outcome
        // of the pair is told by the same rule as any write's.
        const Reply details = co_await api.updateStaffApi(staffId, body);
        // A refused details request ends the pair here, so the role request is not sent.
        if (!passes(details, SuccessTest::statusOrSuccess))
            co_return Reply(refusal(refusalText(details, Chain::errorsFirst, QStringLiteral("Failed to update staff"))),
                            details.httpStatus(), details.form(), details.delivery());
        *detailsSaved = true;
        // The captures are read after a suspension, so the lambda must outlive the first request;
        // it does as a local of updateStaff, which is itself waiting in runOperation.
        if (roleChanged) {
            const Reply role = co_await api.updateStaffRoleApi(staffId, internalRole);
            if (!passes(role, SuccessTest::status))
                co_return Reply(refusal(refusalText(role, Chain::messageError, QStringLiteral("Failed to update staff role"))),
                                role.httpStatus(), role.form(), role.delivery());
        }
        // The outcome of the pair is written as a new body; the servers' own answer bodies are not
        // passed on.
        co_return Reply(Json{{"status", true}}, details.httpStatus());
    };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchStaffApi(); };
    // detailsSaved is set inside the request, so it may be read only after this await.
    const bool saved = co_await runOperation(op, request, reload);

    // The details were saved but the role was not: show what the server kept.
    if (!saved && *detailsSaved)
        co_await fetchStaffApi();
    // Still false after a half-saved edit, even when the extra fetch succeeded.
    co_return saved;
}

// A record may hold a role in its display or its internal form, so differing texts are compared
// again by internal name: with "Kitchen Chef" mapped to "chef", "chef" and "Kitchen Chef" are the
// same role and updateStaff sends no role request.
bool PeopleDomain::sameRole(const QString &a, const QString &b) const
{
    if (RestaurantRole::cleanRoleName(a).compare(RestaurantRole::cleanRoleName(b), Qt::CaseInsensitive) == 0)
        return true;
    return resolveRoleInternalName(a).compare(resolveRoleInternalName(b), Qt::CaseInsensitive) == 0;
}

// Removes the row at once and puts it back through the undo. A member not in the list is still
// deleted on the server, with generic wording in the messages.
QCoro::Task<bool> PeopleDomain::deleteStaff(QString staffId)
{
    const WriteHold hold = WriteGate::claim(u"deleteStaff", staffId);
    if (!hold)
        co_return false;
    std::optional<RestaurantStaff> removed;
    const qsizetype index = m_staffMembers.indexWhere([&](const RestaurantStaff &s) { return s.id == staffId; });
    if (index >= 0) {
        // Copied before the edit, which destroys the row; the undo and the messages need it
        // afterwards.
        removed = m_staffMembers.at(index);
        m_staffMembers.edit([&](QList<RestaurantStaff> &list) {
            list.removeIf([&](const RestaurantStaff &s) { return s.id == staffId; });
        });
    }
    const QString staffName = removed ? removed->name : QString();
    // No busy callback is set, so a delete leaves isStaffLoading alone. The undo appends, so a
    // restored member stands at the end of the list. The read-back function removed is written
    // with its namespace because the local variable of that name hides it.
    const Operation op{.name = "deleteStaff",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::fixedText,
                       .successText = (removed ? removed->name : QStringLiteral("Staff")) + QStringLiteral(" removed from staff"),
                       .refusal = Chain::messageError,
                       .failureText = QStringLiteral("Failed to delete staff"),
                       .exceptionPrefix = QStringLiteral("Error deleting staff: "),
                       .logException = true,
                       .undo =
                           [this, removed] {
                               if (removed)
                                   m_staffMembers.append(*removed);
                           },
                       .claimed = true,
                       .readBack = quenmora::controller::removed(recordIn(staffList(), staffId)),
                       .subject = staffName.isEmpty() ? QStringLiteral("The staff member") : staffSubject(staffName)};
    // No reload is passed along with this request: after a success the row is already gone.
    const Request request = [staffId](RestaurantApiService &api) { return api.deleteStaffApi(staffId); };
    co_return co_await runOperation(op, request);
}
