/*
 * Turns stored staff records and typed text into what the directory and its forms show, offer and
 * accept. A search goes through query first, and its result goes to passes together with a chip
 * from filterChips; csv and the count texts then work on whichever members the caller hands over.
 * The edit form's lists start from the add form's lists and put the member's own value in front
 * when it is missing, and the add form's check starts with the edit form's. The only lasting state
 * is the two fixed lists, built on first use and handed out by const reference.
 */
#include "restaurant/views/staff/RestaurantStaffRules.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/CsvText.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"
#include "ThemeColours.h"

namespace theme = quenmora::theme;

const QStringList &RestaurantStaffRules::roleOptions()
{
    // Built on the first call and shared from then on. addRoleList falls back to it, so its order
    // is the order of the drop-down.
    static const QStringList list{QStringLiteral("Branch Head"), QStringLiteral("Floor Manager"),
                                  QStringLiteral("Head Chef"),   QStringLiteral("Chef"),
                                  QStringLiteral("Head Waiter"), QStringLiteral("Waiter"),
                                  QStringLiteral("Cashier"),     QStringLiteral("Delivery Executive"),
                                  QStringLiteral("Admin")};
    return list;
}

const QStringList &RestaurantStaffRules::phoneCodes()
{
    static const QStringList list{QStringLiteral("+91"), QStringLiteral("+1"),  QStringLiteral("+44"),
                                  QStringLiteral("+971"), QStringLiteral("+61"), QStringLiteral("+65"),
                                  QStringLiteral("+81"), QStringLiteral("+49"), QStringLiteral("+33")};
    return list;
}

QString RestaurantStaffRules::phoneText(const QString &dialCode, const QString &phone)
{
    const QString trimmed = phone.trimmed();
    // A number typed with its own country code keeps it and the dial code is dropped: "+91" with
    // "+44 20 7946" gives "+44 20 7946", not two codes in a row.
    if (trimmed.startsWith(QLatin1Char('+')))
        return trimmed;
    // The outer trim removes the joining space when one side is empty: "+91" with no phone gives
    // "+91", and no code with "98765" gives "98765".
    return (dialCode + QLatin1Char(' ') + trimmed).trimmed();
}

QString RestaurantStaffRules::initial(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("S");
    return name.left(1).toUpper();
}

// Looks for words inside the role name, from top to bottom, and the first hit wins. The order
// therefore decides for names holding two of them: "Admin Manager" is violet, not blue. "Head
// Chef" and "Chef" share one colour because only "chef" is looked for.
RestaurantStaffRules::RoleColors RestaurantStaffRules::roleColors(const QString &roleName)
{
    const QString r = roleName.toLower();
    // The background is the role's hue at 12% opacity, so it blends with whatever surface lies
    // under it. Where the text uses a darker 600 shade, the tint is still made from the 500 one.
    auto faint = [](theme::Colour tone) {
        QColor c(tone);
        c.setAlphaF(0.12f);
        return c;
    };
    if (r.contains(QLatin1String("admin")))
        return {QColor(theme::violet500), faint(theme::violet500)};
    if (r.contains(QLatin1String("branch")) || r.contains(QLatin1String("manager")))
        return {QColor(theme::blue500), faint(theme::blue500)};
    if (r.contains(QLatin1String("chef")))
        return {QColor(theme::amber600), faint(theme::amber500)};
    if (r.contains(QLatin1String("waiter")))
        return {QColor(theme::selection), faint(theme::selection)};
    if (r.contains(QLatin1String("cashier")))
        return {QColor(theme::emerald600), faint(theme::emerald500)};
    if (r.contains(QLatin1String("delivery")))
        return {QColor(theme::cyan600), faint(theme::cyan500)};
    // A role with none of these words, or an empty one, is grey.
    return {QColor(theme::grey700), faint(theme::grey500)};
}

QString RestaurantStaffRules::query(const QString &searchText)
{
    // passes lowers only the member's fields, so search text must come through here first; a
    // capital letter left in it would match nothing.
    return searchText.trimmed().toLower();
}

QStringList RestaurantStaffRules::filterChips(const QStringList &restaurantRoles, const QList<RestaurantStaff> &members)
{
    // "All" goes in before the others, so the duplicate check in add also drops a server role
    // called "all".
    QStringList chips{allRoles};
    const auto add = [&chips](const QString &role) {
        // The first spelling stays: "Chef" followed by "chef" gives the one chip "Chef". That chip
        // still finds both members, because passes ignores case too.
        if (!role.trimmed().isEmpty() && !chips.contains(role, Qt::CaseInsensitive))
            chips.append(role);
    };
    for (const QString &role : restaurantRoles)
        add(role);
    for (const RestaurantStaff &m : members)
        add(m.roleName);
    return chips;
}

bool RestaurantStaffRules::passes(const RestaurantStaff &member, const QString &query, const QString &selectedRole)
{
    // With an empty query the search is skipped and the role alone decides.
    if (!query.isEmpty()) {
        // The query may sit anywhere in one of the four fields. The dial code is stored apart from
        // the phone and is not searched.
        const bool hit = member.name.toLower().contains(query) || member.email.toLower().contains(query)
                         || member.phone.toLower().contains(query) || member.roleName.toLower().contains(query);
        if (!hit)
            return false;
    }
    // The "All" chip is recognised by its exact text, while real roles are compared ignoring case.
    return selectedRole == allRoles || member.roleName.compare(selectedRole, Qt::CaseInsensitive) == 0;
}

QString RestaurantStaffRules::csv(const QList<RestaurantStaff> &members)
{
    // The column order here must stay that of the fields in the loop. Dial code and number share
    // the Phone column, joined as in the member row.
    QString out = QStringLiteral("Name,Email,Role,Phone\n");
    for (const RestaurantStaff &m : members)
        out += quenmora::csv::plainLine({m.name, m.email, m.roleName, phoneText(m.phoneCode, m.phone)});
    return out;
}

QString RestaurantStaffRules::membersText(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" Members");
}

QString RestaurantStaffRules::showingText(qsizetype count)
{
    return QStringLiteral("Showing ") + quenmora::counts::counted(count, QStringLiteral("staff member"), QStringLiteral("staff members"));
}

QString RestaurantStaffRules::totalText(qsizetype count)
{
    return QStringLiteral("Total: ") + QString::number(count) + QStringLiteral(" Members");
}

QString RestaurantStaffRules::exportedText(qsizetype count)
{
    return QStringLiteral("Staff list exported successfully (") + QString::number(count) + QStringLiteral(" members)");
}

QString RestaurantStaffRules::deleteQuestion(const QString &name)
{
    return QStringLiteral("Are you sure you want to remove ") + name
           + QStringLiteral(" from the staff list? This action cannot be undone.");
}

bool RestaurantStaffRules::canDelete(const RestaurantStaff &member)
{
    return !member.isSelf;
}

QStringList RestaurantStaffRules::addRoleList(const QStringList &serverRoles)
{
    // The lists are not merged: a single role from the server replaces all of the fixed ones.
    return serverRoles.isEmpty() ? roleOptions() : serverRoles;
}

// The result points into the caller's list, so it holds only while that list lives unchanged. The
// first match wins.
const RestaurantRole *RestaurantStaffRules::roleNamed(const QList<RestaurantRole> &roles, const QString &name)
{
    // Only the display name is compared with the tidied text; the internal name is compared with
    // the name exactly as given, apart from case.
    const QString tidied = RestaurantRole::cleanRoleName(name);
    for (const RestaurantRole &role : roles) {
        if (role.displayName.compare(tidied, Qt::CaseInsensitive) == 0
            || (role.internalName && role.internalName->compare(name, Qt::CaseInsensitive) == 0))
            return &role;
    }
    return nullptr;
}

QStringList RestaurantStaffRules::givableRoles(const QStringList &names, const QList<RestaurantRole> &roles,
                                               const std::function<bool(const RestaurantRole &)> &mayGive,
                                               bool administrator)
{
    QStringList out;
    for (const QString &name : names) {
        const RestaurantRole *role = roleNamed(roles, name);
        // mayGive is asked only about a role that was found, so it never receives a null. Names
        // keep their order and spelling in the result.
        if (role ? mayGive(*role) : administrator)
            out.append(name);
    }
    return out;
}

QStringList RestaurantStaffRules::editRoleList(const QStringList &serverRoles, const QString &memberRole)
{
    // This is a copy, so the prepend below leaves the shared fixed list alone.
    QStringList list = addRoleList(serverRoles);
    if (!list.contains(memberRole))
        list.prepend(memberRole);
    return list;
}

QString RestaurantStaffRules::editDialCode(const QString &storedCode)
{
    QString code = storedCode.trimmed();
    if (code.isEmpty())
        return QStringLiteral("+91");
    if (!code.startsWith(QLatin1Char('+')))
        code.prepend(QLatin1Char('+'));
    return code;
}

QStringList RestaurantStaffRules::editDialCodes(const QString &storedCode)
{
    // The fixed list is copied before it is changed. A stored "44" becomes "+44", which is already
    // there; a stored "977" becomes "+977" and goes in front of the fixed codes.
    QStringList list = phoneCodes();
    const QString own = editDialCode(storedCode);
    if (!list.contains(own))
        list.prepend(own);
    return list;
}

QString RestaurantStaffRules::addFormError(const QString &name, const QString &email, const QString &phone,
                                           const QString &password, const QString &role)
{
    // The shared fields are checked first, so a form with both name and password missing asks for
    // the name.
    const QString error = editFormError(name, email, phone);
    if (!error.isEmpty())
        return error;
    if (password.trimmed().isEmpty())
        return QStringLiteral("Please enter login password");
    if (role.trimmed().isEmpty())
        return QStringLiteral("Please select a staff role");
    return {};
}

// Stops at the first blank field, and text made only of blanks counts as missing. With everything
// empty the message is the one for the name.
QString RestaurantStaffRules::editFormError(const QString &name, const QString &email, const QString &phone)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter staff name");
    if (email.trimmed().isEmpty())
        return QStringLiteral("Please enter email address");
    if (phone.trimmed().isEmpty())
        return QStringLiteral("Please enter phone number");
    return {};
}

QString RestaurantStaffRules::addedText(const QString &name, const QString &role)
{
    return name + QStringLiteral(" added as ") + role + QStringLiteral(". Configure permissions below.");
}

bool RestaurantStaffRules::roleLocked(const RestaurantStaff &member)
{
    // Either reason is enough: one's own account stays locked even when canChangeRole is set.
    return member.isSelf || !member.canChangeRole;
}
