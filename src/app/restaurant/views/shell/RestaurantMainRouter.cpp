/*
 * Decides what the main screen shows for a tab and an optional sub-view id, and hands the decision
 * to QML as a map. contentFor() reduces the QML value to an optional id, content() picks a fixed
 * tab screen, a table row or the module directory, and toMap() adds the address of the compiled
 * QML file. Titles come from the directory's entries, with a few kept here for screens without
 * one. The only state that changes is the lookup of QML files, filled by the first request for an
 * address.
 */
#include "restaurant/views/shell/RestaurantMainRouter.h"

#include "restaurant/controllers/session/Screens.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"

#include <QtCore/QDirIterator>
#include <QtCore/QHash>
#include <array>

namespace {

using quenmora::screens::Screen;
using Placement = RestaurantMainRouter::Placement;

// Rows must follow the numbering of the sub-view ids. The array's size is tied to lastScreen, so a
// surplus row does not compile, but a forgotten one leaves a null screen name at the end.
struct Row {
    const char *screen;
    Placement placement;
};

// Index = sub-view id - 1.
constexpr std::array<Row, quenmora::screens::lastScreen> table{{
    {"RestaurantPosView", Placement::Fills},
    {"RestaurantKotView", Placement::Scroll},
    {"RestaurantOrdersView", Placement::Scroll},
    {"RestaurantOrderBoardView", Placement::Fills},
    {"RestaurantTablesView", Placement::Scroll},
    {"RestaurantAreasView", Placement::Scroll},
    {"RestaurantQRCodesView", Placement::Scroll},
    {"RestaurantMenuView", Placement::Fills},
    {"RestaurantModifiersView", Placement::Scroll},
    {"RestaurantReservationsView", Placement::Scroll},
    {"RestaurantWaiterRequestsView", Placement::Scroll},
    {"RestaurantCustomersView", Placement::AlwaysScroll},
    {"RestaurantStaffView", Placement::AlwaysScroll},
    {"RestaurantDeliveryView", Placement::AlwaysScroll},
    {"RestaurantExpensesView", Placement::AlwaysScroll},
    {"RestaurantPaymentsView", Placement::AlwaysScroll},
    {"RestaurantReportsView", Placement::AlwaysScroll},
    {"RestaurantSettingsView", Placement::Fills},
    {"RestaurantMenusView", Placement::Fills},
    {"RestaurantCategoriesView", Placement::Scroll},
    {"RestaurantExpenseCategoriesView", Placement::Scroll},
    {"RestaurantDuePaymentsView", Placement::AlwaysScroll},
    {"RestaurantSalesReportView", Placement::Scroll},
    {"RestaurantItemReportView", Placement::Scroll},
    {"RestaurantCategoryReportView", Placement::Scroll},
    {"RestaurantDeliveryReportView", Placement::Scroll},
    {"RestaurantExpenseReportView", Placement::Scroll},
    {"RestaurantCancelledOrdersReportView", Placement::Scroll},
    {"RestaurantRemovedKotItemsReportView", Placement::Scroll},
    {"RestaurantTaxReportView", Placement::Scroll},
    {"RestaurantBranchManagementView", Placement::Fills},
    {"RestaurantCustomerDisplayView", Placement::Fills},
    {"RestaurantWhatsAppSettingsView", Placement::Scroll},
    {"RestaurantRolePermissionsView", Placement::Scroll},
}};

}  // namespace

RestaurantMainRouter::RestaurantMainRouter(QObject *parent) : QObject(parent) {}

QString RestaurantMainRouter::screenTitle(int id)
{
    if (id < firstSubViewId || id > lastSubViewId)
        return dashboardTitle;
    // An id without a directory entry gives a default entry, and its empty title is the sign to go
    // on to the switch.
    const QString title = RestaurantModuleDirectory::entryForSubView(id).title;
    if (!title.isEmpty())
        return title;
    // The screens that no directory entry opens.
    switch (id) {
    case Screen::orderBoard:
        return QStringLiteral("Order Pickup Board");
    case Screen::modifiers:
        return QStringLiteral("Modifier Groups");
    case Screen::reports:
        return QStringLiteral("Reports");
    case Screen::customerDisplay:
        return QStringLiteral("Customer Display");
    case Screen::whatsAppSettings:
        return QStringLiteral("WhatsApp Settings");
    case Screen::rolePermissions:
        return QStringLiteral("Roles & Permissions");
    // An id in range with neither an entry nor a case also ends up as "Dashboard", so a new screen
    // needs its title in one of the two places.
    default:
        return dashboardTitle;
    }
}

RestaurantMainRouter::Content RestaurantMainRouter::renderSubWidget(int id)
{
    if (id < firstSubViewId || id > lastSubViewId)
        return {dashboardScreen, dashboardTitle, Placement::Scroll, Refresh::None, false, false};
    // Ids start at 1 and the array at 0: id 5 reads table[4], "RestaurantTablesView". The range
    // check above keeps the index inside the array.
    const Row &row = table[std::size_t(id - 1)];
    Content c{QString::fromLatin1(row.screen), screenTitle(id), row.placement, Refresh::None, false, false};
    // The table carries only screen and placement, so the exceptions are set afterwards by id.
    if (id == Screen::duePayments)
        c.refresh = Refresh::DuePayments;
    if (id == Screen::rolePermissions)
        c.takesRoleName = true;
    return c;
}

RestaurantMainRouter::Content RestaurantMainRouter::content(int tab, std::optional<int> subViewId)
{
    // Tabs 1 to 3 show the screens of sub-views 1 to 3.
    switch (tab) {
    case 0:
        return {dashboardScreen, dashboardTitle, Placement::AlwaysScroll, Refresh::Dashboard, false, false};
    case 1:
        return {QStringLiteral("RestaurantPosView"), screenTitle(Screen::pos), Placement::Fills, Refresh::None, false, false};
    // The same screen as sub-view 2, but the tab adds a refresh and AlwaysScroll, where the table
    // row has Scroll and no refresh.
    case 2:
        return {QStringLiteral("RestaurantKotView"), screenTitle(Screen::kitchenTickets), Placement::AlwaysScroll, Refresh::Kots, false, false};
    case 3:
        return {QStringLiteral("RestaurantOrdersView"), screenTitle(Screen::orders), Placement::AlwaysScroll, Refresh::Orders, false, false};
    default:
        break;
    }
    // An id that is present but out of range still counts as present: content(4, 99) gives the
    // dashboard, not the directory.
    if (subViewId)
        return renderSubWidget(*subViewId);
    return {directoryScreen, QString(), Placement::Scroll, Refresh::None, true, false};
}

RestaurantMainRouter::Back RestaurantMainRouter::backAction(int tab, std::optional<int> subViewId)
{
    // An open sub-view is closed first whatever the tab. Tab 4 with id 12 gives CloseSubView, tab
    // 4 without an id gives ToDashboard, and only tab 0 without an id gives Leave.
    if (subViewId)
        return Back::CloseSubView;
    return tab == 0 ? Back::Leave : Back::ToDashboard;
}

QUrl RestaurantMainRouter::screenSource(const QString &screen)
{
    // Module screens live somewhere under the views folder; each is found once by its file name.
    static QHash<QString, QUrl> found;
    // Never reset, so the resource tree is walked once per run and an unknown name does not start
    // another walk.
    static bool scanned = false;
    if (!scanned) {
        scanned = true;
        QDirIterator it(QStringLiteral(":/qt/qml/Quenmora/restaurant/views"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Takes the part after the last slash and drops the four characters of ".qml". The
            // folder is lost, so file names must be unique across all view folders; a later
            // duplicate would replace the earlier one.
            const QString name = path.section(QLatin1Char('/'), -1).chopped(4);
            found.insert(name, QUrl(QStringLiteral("qrc") + path));
        }
    }
    return found.value(screen);
}

std::optional<int> RestaurantMainRouter::subViewFrom(const QVariant &v)
{
    // Absence has to be told apart from 0: a 0 is passed on as a present id, which
    // renderSubWidget() answers with the dashboard.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const int id = v.toInt(&ok);
    // Text that is no number, such as "abc", counts as no sub-view.
    if (!ok)
        return std::nullopt;
    return id;
}

QVariantMap RestaurantMainRouter::toMap(const Content &c)
{
    // The enums travel as integers in their declared order, for example AlwaysScroll as 2.
    return {
        {QStringLiteral("screen"), c.screen},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("placement"), int(c.placement)},
        {QStringLiteral("refresh"), int(c.refresh)},
        {QStringLiteral("isDirectory"), c.isDirectory},
        {QStringLiteral("takesRoleName"), c.takesRoleName},
        {QStringLiteral("source"), screenSource(c.screen).toString()},
    };
}

QVariantMap RestaurantMainRouter::contentFor(int tab, const QVariant &subViewId) const
{
    return toMap(content(tab, subViewFrom(subViewId)));
}
