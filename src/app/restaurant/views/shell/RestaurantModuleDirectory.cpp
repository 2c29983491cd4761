/*
 * Builds the grouped list of module entries, with the permission, icon and colour of each, and
 * puts live counts on four of them. The constant list is built once; groups() copies it and
 * applies the counts to the copy, and groupsFor() turns the result into nested maps. Lookups by
 * sub-view id read the constant list directly, so they do not depend on counts. The permission
 * lookups build on them and add the few ids that have no entry but still name a permission.
 */
#include "restaurant/views/shell/RestaurantModuleDirectory.h"

#include "restaurant/controllers/session/Screens.h"

#include "ThemeColours.h"

namespace {

using quenmora::screens::Screen;
namespace theme = quenmora::theme;
using Entry = RestaurantModuleDirectory::Entry;
using Group = RestaurantModuleDirectory::Group;

// The two empty braces leave the badge fields unset for applyBadge() to fill. Title and subtitle
// are read as UTF-8, but icon and permission as Latin-1, so those two must stay within that
// character set.
Entry e(const char *title, const char *subtitle, const char *icon, quenmora::theme::Colour accent, const char *permission, Screen id)
{
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), QString::fromLatin1(icon), accent,
            QString::fromLatin1(permission), id, {}, {}};
}

// Callers share this one list, so counts go into a copy only. Each sub-view id appears once, which
// makes the lookup by id unambiguous. A title is also the key of entry() and the name
// RestaurantMainRouter::screenTitle() shows, so renaming an entry affects both.
const QList<Group> &baseGroups()
{
    static const QList<Group> groups = {
        {QStringLiteral("MENU MANAGEMENT"),
         {e("Menus", "Dining menus & timings", "menu", theme::amber500, "Show Menu", Screen::menus),
          e("Menu Items", "Dishes catalog & pricing", "burger", theme::orange600, "Show Menu", Screen::menuItems),
          e("Item Categories", "Food categories & taxonomy", "shapes", theme::amber600, "Show Menu", Screen::categories)}},
        {QStringLiteral("TABLES & SPACES"),
         {e("Areas", "Dining zones & sections", "layers", theme::sky500, "Show Table", Screen::areas),
          e("Tables", "Table layout & live occupancy", "table", theme::sky600, "Show Table", Screen::tables),
          e("Table QR Codes", "Contactless QR standees", "qr", theme::sky700, "Show Table", Screen::qrCodes)}},
        {QStringLiteral("ORDERS & BILLING"),
         {e("POS Terminal", "Quick billing & order checkout", "terminal", theme::selection, "Show POS", Screen::pos),
          e("Kitchen KOT", "Kitchen live cooking tickets", "pot", theme::orange500, "Show Order", Screen::kitchenTickets),
          e("Orders", "Order receipts & history", "receipt", theme::blue500, "Show Order", Screen::orders)}},
        {QStringLiteral("PEOPLE & CRM"),
         {e("Customers", "Customer CRM & history", "people", theme::violet500, "Show Customer", Screen::customers),
          e("Staff & Waiters", "Staff directory & shifts", "badge", theme::violet600, "Show Staff", Screen::staff),
          e("Delivery Executives", "Delivery fleet & riders", "rider", theme::violet700, "Show Delivery", Screen::deliveryExecutives)}},
        {QStringLiteral("EXPENSES"),
         {e("Expenses", "Expense vouchers & bills", "wallet", theme::danger, "Show Expense", Screen::expenses),
          e("Expense Categories", "Procurement & expense heads", "pie", theme::red700, "Show Expense", Screen::expenseCategories)}},
        {QStringLiteral("PAYMENTS"),
         {e("Payments", "Cash, UPI & card logs", "banknotes", theme::emerald600, "Show Payments", Screen::payments),
          e("Due Payments", "Customer credit dues & ledger", "clipboardPending", theme::rose600, "Show Payments", Screen::duePayments)}},
        {QStringLiteral("SERVICE & BOOKINGS"),
         {e("Waiter Call Requests", "Table service & buzzer alerts", "bellRing", theme::pink500, "Show Order", Screen::waiterRequests),
          e("Table Reservations", "Guest bookings & calendar", "calendar", theme::pink600, "Show Order", Screen::reservations)}},
        {QStringLiteral("SETTINGS & CONFIGURATION"),
         {e("Restaurant Settings", "Outlet info, tax rates & thermal printer", "gear", theme::textSubdued, "Show Settings", Screen::settings),
          e("Branch Management", "Manage restaurant branches and outlets", "shop", theme::textBody, "Show Settings", Screen::branchManagement)}},
        {QStringLiteral("SALES & OPERATIONS REPORTS"),
         {e("Sales Report", "Revenue, cash & UPI splits", "coin", theme::green600, "Show Reports", Screen::salesReport),
          e("Item Report", "Quantity sold & item ranking", "barChart", theme::green700, "Show Reports", Screen::itemReport),
          e("Category Report", "Category revenue share %", "pie", theme::teal600, "Show Reports", Screen::categoryReport),
          e("Delivery App Report", "Zomato, Swiggy vs direct", "moped", theme::teal700, "Show Reports", Screen::deliveryReport)}},
        {QStringLiteral("AUDIT & TAX REPORTS"),
         {e("Expense Reports", "Expenses & net margin %", "trendUp", theme::purple600, "Show Reports", Screen::expenseReport),
          e("Cancelled Order Report", "Cancelled orders & lost sales", "screenOff", theme::rose700, "Show Reports", Screen::cancelledOrdersReport),
          e("Removed KOT Item Report", "Voided items from kitchen", "trash", theme::orange700, "Show Reports", Screen::removedKotItemsReport),
          e("Tax Report", "GST CGST & SGST collections", "bank", theme::blue700, "Show Reports", Screen::taxReport)}},
    };
    return groups;
}

void applyBadge(Entry &entry, const RestaurantModuleDirectory::Counts &c)
{
    // A count below 1 changes nothing, so the badge text stays empty and the accent stays as
    // listed. The suffix brings its own space: 3 waiting tickets give "3 KOTs".
    auto set = [&](int count, const char *suffix, quenmora::theme::Colour colour) {
        if (count < 1)
            return;
        entry.badgeText = QString::number(count) + QLatin1String(suffix);
        entry.badgeColor = colour;
        entry.accent = entry.badgeColor;  // an entry with a badge takes the badge colour
    };
    // The badge colours below equal the accents these four entries already have in baseGroups(),
    // so a badge changes the accent visibly only once one of the two is edited.
    switch (entry.subViewId) {
    case Screen::kitchenTickets:
        set(c.pendingKots, " KOTs", theme::orange500);
        break;
    case Screen::orders:
        set(c.activeOrders, " Active", theme::blue500);
        break;
    case Screen::duePayments:
        set(c.unpaidDues, " Due", theme::rose600);
        break;
    case Screen::waiterRequests:
        set(c.pendingWaiterCalls, " Pending", theme::pink500);
        break;
    default:
        break;
    }
}

}  // namespace

RestaurantModuleDirectory::RestaurantModuleDirectory(QObject *parent) : QObject(parent) {}

QList<RestaurantModuleDirectory::Group> RestaurantModuleDirectory::groups(const Counts &counts)
{
    // QList shares its data until written to; the writing loops below detach this copy, so the
    // constant list stays free of badges.
    QList<Group> out = baseGroups();
    // Both loops need references: by value, the badges would land on temporary copies and be lost.
    for (Group &g : out)
        for (Entry &en : g.entries)
            applyBadge(en, counts);
    return out;
}

RestaurantModuleDirectory::Entry RestaurantModuleDirectory::entry(const QString &title, const Counts &counts)
{
    // The whole list is built with its counts for each lookup, and the match is exact, including
    // case. The entry is returned by value because the list is gone after the loop; an unknown
    // title gives a default entry.
    for (const Group &g : groups(counts))
        for (const Entry &en : g.entries)
            if (en.title == title)
                return en;
    return {};
}

RestaurantModuleDirectory::Counts RestaurantModuleDirectory::countsFrom(const QVariantMap &m)
{
    // The values are positional and must keep the order of the fields in Counts. A missing or
    // non-numeric key becomes 0, which means no badge.
    return {m.value(QStringLiteral("pendingKots")).toInt(), m.value(QStringLiteral("activeOrders")).toInt(),
            m.value(QStringLiteral("unpaidDues")).toInt(), m.value(QStringLiteral("pendingWaiterCalls")).toInt()};
}

QVariantMap RestaurantModuleDirectory::toMap(const Entry &en)
{
    // The badge keys are written even when no badge is set, so an empty "badgeText", not a missing
    // key, tells that there is none.
    return {
        {QStringLiteral("title"), en.title},
        {QStringLiteral("subtitle"), en.subtitle},
        {QStringLiteral("icon"), en.icon},
        {QStringLiteral("accent"), en.accent},
        {QStringLiteral("permission"), en.permission},
        {QStringLiteral("subViewId"), en.subViewId},
        {QStringLiteral("badgeText"), en.badgeText},
        {QStringLiteral("badgeColor"), en.badgeColor},
    };
}

QVariantList RestaurantModuleDirectory::groupsFor(const QVariantMap &counts) const
{
    QVariantList out;
    // Groups and entries keep the order of the constant list. Entries are not filtered by
    // permission here; each map carries the permission's name for the receiver to act on.
    for (const Group &g : groups(countsFrom(counts))) {
        QVariantList entries;
        for (const Entry &en : g.entries)
            entries.append(toMap(en));
        out.append(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("entries"), entries}});
    }
    return out;
}

// Reads the constant list, so the entry comes without a badge. An unknown id gives a default
// entry, which permissionForSubView() recognises by its id 0.
RestaurantModuleDirectory::Entry RestaurantModuleDirectory::entryForSubView(int subViewId)
{
    for (const Group &g : baseGroups())
        for (const Entry &en : g.entries)
            if (en.subViewId == subViewId)
                return en;
    return {};
}

QString RestaurantModuleDirectory::permissionForSubView(int subViewId)
{
    const Entry en = entryForSubView(subViewId);
    // No screen has id 0, so it marks a failed lookup. Testing the id and not the permission text
    // keeps "no entry" apart from an entry with an empty permission.
    if (en.subViewId != 0)
        return en.permission;
    if (subViewId == Screen::whatsAppSettings)
        return QStringLiteral("Show Settings");
    // The role permission matrix has no entry; only the staff screens lead to it.
    if (subViewId == Screen::rolePermissions)
        return QStringLiteral("Manage Roles");
    // Reached by ids with neither an entry nor a case above, such as Screen::modifiers; the empty
    // string means that no permission is named for them.
    return {};
}

// Works only while tabs 1 to 3 and the sub-view ids 1 to 3 mean the same screens: tab 2 looks up
// the kitchen tickets and returns "Show Order".
QString RestaurantModuleDirectory::permissionForTab(int tab)
{
    // The tab's module as the directory opens it: POS terminal, kitchen tickets, orders.
    if (tab >= 1 && tab <= 3)
        return permissionForSubView(tab);
    // Tabs above 3 show whichever sub-view is open, so permissionForSubView() has to be asked with
    // that id instead.
    return {};
}

QList<RestaurantModuleDirectory::Group> RestaurantModuleDirectory::groups()
{
    // Default counts leave the badges off, which suits callers that need only the fixed fields.
    return groups(Counts());
}

RestaurantModuleDirectory::Entry RestaurantModuleDirectory::entry(const QString &title)
{
    return entry(title, Counts());
}
