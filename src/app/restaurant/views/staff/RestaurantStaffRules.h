#pragma once
// The rules of the staff directory and its add and edit forms: fixed lists, the texts a member
// row shows, the search and role filter, the role colours, the comma-separated export and the
// form checks. Pure functions; the view models and tests call them.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <functional>

struct RestaurantRole;
struct RestaurantStaff;

class RestaurantStaffRules {
public:
    // The forms' role list when the server gave none.
    static const QStringList &roleOptions();
    // Dial codes the forms offer.
    static const QStringList &phoneCodes();
    static inline const QString allRoles = QStringLiteral("All");
    // Width from which the directory is a table; narrower it is a column of cards.
    static constexpr qreal tableBreakpoint = 680;

    // "+91 98765 43210": the phone without surrounding blanks, after the dial code unless it
    // already starts with "+".
    static QString phoneText(const QString &dialCode, const QString &phone);
    // The first letter of the name in upper case; "S" for no name.
    static QString initial(const QString &name);

    struct RoleColors {
        QColor text;
        QColor background;
    };
    static RoleColors roleColors(const QString &roleName);

    // The search text as the filter compares it: trimmed, lower case.
    static QString query(const QString &searchText);
    // The role filter chips: "All", the restaurant's roles, then any role a member holds that
    // they lack (compared ignoring case).
    static QStringList filterChips(const QStringList &restaurantRoles, const QList<RestaurantStaff> &members);
    // Whether a member passes the search (query as above) and the role chip.
    static bool passes(const RestaurantStaff &member, const QString &query, const QString &selectedRole);

    // The export: the header line and one line per member, each field made plain.
    static QString csv(const QList<RestaurantStaff> &members);

    static QString membersText(qsizetype count);   // "<n> Members"
    static QString showingText(qsizetype count);   // "Showing <n> staff members"
    static QString totalText(qsizetype count);     // "Total: <n> Members"
    static QString exportedText(qsizetype count);  // the export's banner
    static QString deleteQuestion(const QString &name);
    static bool usesTable(qreal width) { return width >= tableBreakpoint; }
    // Nobody deletes their own account.
    static bool canDelete(const RestaurantStaff &member);

    // ---- Forms ---------------------------------------------------------------------------
    // The add form's roles: the server's role names, else the fixed list.
    static QStringList addRoleList(const QStringList &serverRoles);
    // The role of `roles` that a name of the role lists stands for (its display name, tidied,
    // or its internal name, in any case); null when none does.
    static const RestaurantRole *roleNamed(const QList<RestaurantRole> &roles, const QString &name);
    // The names of `names` whose roles the user may give (`mayGive`); a name that stands for no
    // known role is offered to an administrator only.
    static QStringList givableRoles(const QStringList &names, const QList<RestaurantRole> &roles,
                                    const std::function<bool(const RestaurantRole &)> &mayGive, bool administrator);
    // The edit form's roles: as the add form's, with the member's role first when missing.
    static QStringList editRoleList(const QStringList &serverRoles, const QString &memberRole);
    // The member's dial code as the form shows it ("44" is "+44"); "+91" when none is stored.
    static QString editDialCode(const QString &storedCode);
    // The codes the edit form offers: the fixed ones, with the member's own first when missing,
    // so that saving other details never changes it.
    static QStringList editDialCodes(const QString &storedCode);
    // The first missing field's message, or an empty text. The add form starts with no role, so
    // that nobody is made an administrator by a drop-down left as it was: it asks for one.
    static QString addFormError(const QString &name, const QString &email, const QString &phone,
                                const QString &password, const QString &role);
    static QString editFormError(const QString &name, const QString &email, const QString &phone);
    static QString addedText(const QString &name, const QString &role);
    static inline const QString selfRoleNote = QStringLiteral("(Your logged-in account — cannot change self role)");
    // The role cannot be changed in the edit form.
    static bool roleLocked(const RestaurantStaff &member);
};
