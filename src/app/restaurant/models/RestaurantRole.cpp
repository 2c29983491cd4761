/*
 * Builds role and permission records from JSON and turns their underscore names into display
 * names. RestaurantRole::cleanRoleName serves both records: permissions reach it through
 * cleanPermissionName, and resolvedGroup searches the cleaned name for its heading. A change to
 * the cleaning therefore also changes how permissions are grouped.
 */
#include "restaurant/models/RestaurantRole.h"

#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

RestaurantRole RestaurantRole::fromJson(const Json &json)
{
    RestaurantRole r;

    const Json *ids = present(json, "assigned_permission_ids");
    // An empty "assigned_permission_ids" array still counts and gives a role without permissions;
    // "permissions" is read only when that key gives no array.
    if (!ids || !ids->is_array())
        ids = present(json, "permissions");
    if (ids && ids->is_array()) {
        for (const Json &entry : *ids) {
            // An entry may be an object with an "id" or a bare number. One that yields no integer
            // becomes 0 and is dropped below.
            const qint64 id = entry.is_object() ? integer(entry, {"id"}, 0) : integerOf(entry).value_or(0);
            if (id > 0)
                r.permissionIds.append(id);
        }
    }

    if (const Json *names = present(json, "assigned_permission_names"); names && names->is_array()) {
        for (const Json &entry : *names)
            r.permissionNames.append(textForm(entry));
    }

    const QString name = text(json, {"name"});
    const QString display = text(json, {"display_name"});
    r.displayName = cleanRoleName(display.isEmpty() ? name : display);
    r.id = integer(json, {"id"}, 0);
    // Kept uncleaned because isAdministratorRole compares with "admin" exactly, while cleaning
    // would give "Admin".
    r.internalName = name.isEmpty() ? r.displayName : name;
    r.isDefault = flag(json, {"is_default"}, FlagTrue);
    return r;
}

QString RestaurantRole::cleanRoleName(const QString &name)
{
    if (name.isEmpty())
        return name;

    QString s = name.trimmed();
    // One trailing run of "_<digits>" groups: "kitchen_staff_12_3" loses "_12_3".
    qsizetype end = s.size();
    // For "kitchen_staff_12_3", end moves from 18 to 16 to 13, then stops at the letter "f".
    // "table2" keeps its digit, having no underscore before it.
    for (;;) {
        qsizetype i = end;
        while (i > 0 && s[i - 1] >= u'0' && s[i - 1] <= u'9')
            --i;
        if (i == end || i == 0 || s[i - 1] != u'_')
            break;
        end = i - 1;
    }
    s.truncate(end);
    s.replace(u'_', u' ');
    s = s.simplified();
    // A name such as "_12" is cleaned away entirely, so the original is shown instead.
    if (s.isEmpty())
        return name;

    QStringList words = s.split(u' ');
    // simplified() leaves single inner spaces only, so no word is empty and word[0] exists.
    for (QString &word : words)
        word[0] = word[0].toUpper();
    return words.join(u' ');
}

RestaurantPermission RestaurantPermission::fromJson(const Json &json)
{
    RestaurantPermission p;
    p.id = integer(json, {"id"}, 0);
    p.rawName = text(json, {"name"});
    p.guardName = text(json, {"guard_name"}, QStringLiteral("web"));
    p.group = optText(json, {"group"});
    p.moduleId = optInteger(json, {"module_id"});
    p.isAssigned = flag(json, {"is_assigned"}, FlagTrue) || flag(json, {"assigned"}, FlagTrue);
    return p;
}

QString RestaurantPermission::resolvedGroup() const
{
    if (group && !group->isEmpty())
        return cleanPermissionName(*group).toUpper();

    struct Rule {
        const char16_t *word;
        const char16_t *group;
    };
    // The first match wins, so "menu item" must stand before "menu", which it contains.
    static constexpr Rule rules[] = {
        {u"menu item", u"MENU ITEM"}, {u"menu", u"MENU"},       {u"order", u"ORDER"},
        {u"table", u"TABLE"},         {u"area", u"AREA"},       {u"staff", u"STAFF"},
        {u"customer", u"CUSTOMER"},   {u"reservation", u"RESERVATION"},
        {u"expense", u"EXPENSE"},     {u"report", u"REPORT"},   {u"setting", u"SETTINGS"},
        {u"kot", u"KOT"},             {u"delivery", u"DELIVERY"}, {u"payment", u"PAYMENT"},
    };
    const QString cleaned = name().toLower();
    for (const Rule &rule : rules) {
        if (cleaned.contains(QStringView(rule.word)))
            return QString::fromUtf16(rule.group);
    }
    return QStringLiteral("OTHER");
}
