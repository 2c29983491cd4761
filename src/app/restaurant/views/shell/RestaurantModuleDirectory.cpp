#include "restaurant/views/shell/RestaurantModuleDirectory.h"

#include "restaurant/controllers/session/Screens.h"

namespace {

using quenmora::screens::Screen;
using Entry = RestaurantModuleDirectory::Entry;
using Group = RestaurantModuleDirectory::Group;

Entry e(const char *title, const char *subtitle, const char *icon, const char *accent, const char *permission, Screen id)
{
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), QString::fromLatin1(icon), QColor(QLatin1String(accent)),
            QString::fromLatin1(permission), id, {}, {}};
}

const QList<Group> &baseGroups()
{
    static const QList<Group> groups = {
        {QStringLiteral("MENU MANAGEMENT"),
         {e("Menus", "Dining menus & timings", "menu", "#F59E0B", "Show Menu", Screen::menus),
          e("Menu Items", "Dishes catalog & pricing", "burger", "#EA580C", "Show Menu", Screen::menuItems),
          e("Item Categories", "Food categories & taxonomy", "shapes", "#D97706", "Show Menu", Screen::categories)}},
        {QStringLiteral("TABLES & SPACES"),
         {e("Areas", "Dining zones & sections", "layers", "#0EA5E9", "Show Table", Screen::areas),
          e("Tables", "Table layout & live occupancy", "table", "#0284C7", "Show Table", Screen::tables),
          e("Table QR Codes", "Contactless QR standees", "qr", "#0369A1", "Show Table", Screen::qrCodes)}},
        {QStringLiteral("ORDERS & BILLING"),
         {e("POS Terminal", "Quick billing & order checkout", "terminal", "#3A5463", "Show POS", Screen::pos),
          e("Kitchen KOT", "Kitchen live cooking tickets", "pot", "#F97316", "Show Order", Screen::kitchenTickets),
          e("Orders", "Order receipts & history", "receipt", "#3B82F6", "Show Order", Screen::orders)}},
        {QStringLiteral("PEOPLE & CRM"),
         {e("Customers", "Customer CRM & history", "people", "#8B5CF6", "Show Customer", Screen::customers),
          e("Staff & Waiters", "Staff directory & shifts", "badge", "#7C3AED", "Show Staff", Screen::staff),
          e("Delivery Executives", "Delivery fleet & riders", "rider", "#6D28D9", "Show Delivery", Screen::deliveryExecutives)}},
        {QStringLiteral("EXPENSES"),
         {e("Expenses", "Expense vouchers & bills", "wallet", "#DC2626", "Show Expense", Screen::expenses),
          e("Expense Categories", "Procurement & expense heads", "pie", "#B91C1C", "Show Expense", Screen::expenseCategories)}},
        {QStringLiteral("PAYMENTS"),
         {e("Payments", "Cash, UPI & card logs", "banknotes", "#059669", "Show Payments", Screen::payments),
          e("Due Payments", "Customer credit dues & ledger", "clipboardPending", "#E11D48", "Show Payments", Screen::duePayments)}},
        {QStringLiteral("SERVICE & BOOKINGS"),
         {e("Waiter Call Requests", "Table service & buzzer alerts", "bellRing", "#EC4899", "Show Order", Screen::waiterRequests),
          e("Table Reservations", "Guest bookings & calendar", "calendar", "#DB2777", "Show Order", Screen::reservations)}},
        {QStringLiteral("SETTINGS & CONFIGURATION"),
         {e("Restaurant Settings", "Outlet info, tax rates & thermal printer", "gear", "#475569", "Show Settings", Screen::settings),
          e("Branch Management", "Manage restaurant branches and outlets", "shop", "#334155", "Show Settings", Screen::branchManagement)}},
        {QStringLiteral("SALES & OPERATIONS REPORTS"),
         {e("Sales Report", "Revenue, cash & UPI splits", "coin", "#16A34A", "Show Reports", Screen::salesReport),
          e("Item Report", "Quantity sold & item ranking", "barChart", "#15803D", "Show Reports", Screen::itemReport),
          e("Category Report", "Category revenue share %", "pie", "#0D9488", "Show Reports", Screen::categoryReport),
          e("Delivery App Report", "Zomato, Swiggy vs direct", "moped", "#0F766E", "Show Reports", Screen::deliveryReport)}},
        {QStringLiteral("AUDIT & TAX REPORTS"),
         {e("Expense Reports", "Expenses & net margin %", "trendUp", "#9333EA", "Show Reports", Screen::expenseReport),
          e("Cancelled Order Report", "Cancelled orders & lost sales", "screenOff", "#BE123C", "Show Reports", Screen::cancelledOrdersReport),
          e("Removed KOT Item Report", "Voided items from kitchen", "trash", "#C2410C", "Show Reports", Screen::removedKotItemsReport),
          e("Tax Report", "GST CGST & SGST collections", "bank", "#1D4ED8", "Show Reports", Screen::taxReport)}},
    };
    return groups;
}

void applyBadge(Entry &entry, const RestaurantModuleDirectory::Counts &c)
{
    auto set = [&](int count, const char *suffix, const char *colour) {
        if (count < 1)
            return;
        entry.badgeText = QString::number(count) + QLatin1String(suffix);
        entry.badgeColor = QColor(QLatin1String(colour));
        entry.accent = entry.badgeColor;  // an entry with a badge takes the badge colour
    };
    switch (entry.subViewId) {
    case Screen::kitchenTickets:
        set(c.pendingKots, " KOTs", "#F97316");
        break;
    case Screen::orders:
        set(c.activeOrders, " Active", "#3B82F6");
        break;
    case Screen::duePayments:
        set(c.unpaidDues, " Due", "#E11D48");
        break;
    case Screen::waiterRequests:
        set(c.pendingWaiterCalls, " Pending", "#EC4899");
        break;
    default:
        break;
    }
}

}  // namespace

RestaurantModuleDirectory::RestaurantModuleDirectory(QObject *parent) : QObject(parent) {}

QList<RestaurantModuleDirectory::Group> RestaurantModuleDirectory::groups(const Counts &counts)
{
    QList<Group> out = baseGroups();
    for (Group &g : out)
        for (Entry &en : g.entries)
            applyBadge(en, counts);
    return out;
}

RestaurantModuleDirectory::Entry RestaurantModuleDirectory::entry(const QString &title, const Counts &counts)
{
    for (const Group &g : groups(counts))
        for (const Entry &en : g.entries)
            if (en.title == title)
                return en;
    return {};
}

RestaurantModuleDirectory::Counts RestaurantModuleDirectory::countsFrom(const QVariantMap &m)
{
    return {m.value(QStringLiteral("pendingKots")).toInt(), m.value(QStringLiteral("activeOrders")).toInt(),
            m.value(QStringLiteral("unpaidDues")).toInt(), m.value(QStringLiteral("pendingWaiterCalls")).toInt()};
}

QVariantMap RestaurantModuleDirectory::toMap(const Entry &en)
{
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
    for (const Group &g : groups(countsFrom(counts))) {
        QVariantList entries;
        for (const Entry &en : g.entries)
            entries.append(toMap(en));
        out.append(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("entries"), entries}});
    }
    return out;
}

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
    if (en.subViewId != 0)
        return en.permission;
    if (subViewId == Screen::whatsAppSettings)
        return QStringLiteral("Show Settings");
    // The role permission matrix has no entry; only the staff screens lead to it.
    if (subViewId == Screen::rolePermissions)
        return QStringLiteral("Manage Roles");
    return {};
}

QString RestaurantModuleDirectory::permissionForTab(int tab)
{
    // The tab's module as the directory opens it: POS terminal, kitchen tickets, orders.
    if (tab >= 1 && tab <= 3)
        return permissionForSubView(tab);
    return {};
}

QList<RestaurantModuleDirectory::Group> RestaurantModuleDirectory::groups()
{
    return groups(Counts());
}

RestaurantModuleDirectory::Entry RestaurantModuleDirectory::entry(const QString &title)
{
    return entry(title, Counts());
}
