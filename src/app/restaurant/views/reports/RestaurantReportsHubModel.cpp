/*
 * Supplies the fixed contents of a reports overview page and remembers which report chip is
 * selected. The chips, cards and dishes are built afresh from literals on each call, so they need
 * no change signal. The selection is the one piece of state, and it changes only through
 * selectReport, which checks the name against reportTypes.
 */
#include "restaurant/views/reports/RestaurantReportsHubModel.h"

#include "restaurant/core/MoneyText.h"
#include "ThemeColours.h"

namespace theme = quenmora::theme;

RestaurantReportsHubModel::RestaurantReportsHubModel(QObject *parent) : QObject(parent) {}

QStringList RestaurantReportsHubModel::reportTypes()
{
    return {QStringLiteral("Sales Summary"), QStringLiteral("Item-wise Report"), QStringLiteral("Category Report"),
            QStringLiteral("Delivery Apps"), QStringLiteral("Tax & GST Report")};
}

QVariantList RestaurantReportsHubModel::metricCards()
{
    // The literals hold non-ASCII characters such as the rupee sign, hence fromUtf8.
    auto card = [](const char *title, const char *value, const char *subtitle, theme::Colour colour) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("value"), QString::fromUtf8(value)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
                           {QStringLiteral("colour"), colour.name()}};
    };
    return {card("Gross Revenue", "₹54,230.00", "+18.4% vs last week", theme::emerald500),
            card("Net In-Hand", "₹48,800.00", "After 5% GST & charges", theme::selection),
            card("Total Orders", "142 Orders", "Avg Ticket: ₹382.00", theme::blue600),
            card("Total Tax (GST)", "₹2,711.50", "2.5% CGST + 2.5% SGST", theme::amber600)};
}

QVariantList RestaurantReportsHubModel::topDishes()
{
    struct Dish {
        const char *name;
        const char *category;
        int quantity;
        int revenue;
    };
    static constexpr Dish dishes[] = {
        {"Dum Hyderabadi Chicken Biryani", "Biryani & Rice", 48, 18240},
        {"Butter Chicken (Murgh Makhani)", "Main Course", 39, 16380},
        {"Paneer Tikka Angara", "Starters", 32, 9280},
        {"Dal Makhani Bukhara Style", "Main Course", 28, 8120},
        {"Hot Sizzling Brownie", "Desserts", 24, 4560},
    };
    QVariantList out;
    // The rank is just the place in the array, since nothing sorts the dishes: a new entry must be
    // put where its rank belongs.
    int rank = 1;
    for (const Dish &d : dishes) {
        out.append(QVariantMap{
            {QStringLiteral("rankText"), QStringLiteral("#") + QString::number(rank++)},
            {QStringLiteral("name"), QString::fromUtf8(d.name)},
            {QStringLiteral("detail"), QString::fromUtf8(d.category) + QStringLiteral(" • ") + QString::number(d.quantity)
                                           + QStringLiteral(" portions sold")},
            {QStringLiteral("revenueText"), quenmora::money::plainRupees(d.revenue, 0)},
        });
    }
    return out;
}

// A name that is not exactly one of reportTypes is ignored, and choosing the current report again
// emits nothing. The starting value of m_selectedReport does not pass this check, so renaming the
// first report type means changing it there too.
void RestaurantReportsHubModel::selectReport(const QString &report)
{
    if (report == m_selectedReport || !reportTypes().contains(report))
        return;
    m_selectedReport = report;
    Q_EMIT selectedReportChanged();
}
