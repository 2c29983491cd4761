/*
 * Turns the floor's tables and areas into what the QR code cards show, with free functions that
 * keep no state. qrGroups answers with positions in the table list it was given, so its result
 * holds only for that same list. A card's label and colour both pass through shownStatus, which
 * keeps them in step, and printable rests on tableLink, so a table without a link never counts as
 * printable.
 */
#include "restaurant/views/qrcodes/RestaurantQrCodesRules.h"

#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"

#include "restaurant/views/tables/RestaurantTablesRules.h"

#include <QtCore/QHash>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::qrcodes {

QString tableLink(const RestaurantTable &table)
{
    // A link of only whitespace counts as none; any other is returned as stored, not trimmed.
    if (!table.tableOrderUrl || table.tableOrderUrl->trimmed().isEmpty())
        return {};
    return *table.tableOrderUrl;
}

QList<QrGroup> qrGroups(const QList<RestaurantTable> &tables, const QList<RestaurantArea> &areas,
                        const QString &selectedAreaId)
{
    // Tables are matched to the area by its name, so the id is first resolved to a lower-cased
    // name.
    QString areaName;
    if (!selectedAreaId.isEmpty()) {
        const auto it = std::find_if(areas.cbegin(), areas.cend(),
                                     [&](const RestaurantArea &a) { return a.id == selectedAreaId; });
        if (it == areas.cend())
            return {};
        areaName = it->name.toLower();
    }
    QList<QrGroup> groups;
    QHash<QString, qsizetype> byName;
    for (int i = 0; i < tables.size(); ++i) {
        const RestaurantTable &t = tables.at(i);
        if (!selectedAreaId.isEmpty() && t.areaName.toLower() != areaName)
            continue;
        // The filter above ignores case but the grouping does not: "Hall" and "hall" both pass for
        // one area and make two groups.
        auto it = byName.constFind(t.areaName);
        if (it == byName.constEnd()) {
            // The size is read before the append, so it is the index the new group will have.
            // Tables in Patio, Hall, Patio give Patio with rows 0 and 2, then Hall with row 1.
            it = byName.insert(t.areaName, groups.size());
            groups.append(QrGroup{t.areaName, {}});
        }
        groups[*it].rows.append(i);
    }
    return groups;
}

QString qrStatusColor(TableStatus status)
{
    switch (status) {
    case TableStatus::billed:
        return theme::violet500.name();
    case TableStatus::occupied:
        return theme::blue500.name();
    case TableStatus::reserved:
        return theme::red500.name();
    case TableStatus::available:
        break;
    }
    return theme::emerald500.name();
}

namespace {

// The status a floor screen shows the table in.
TableStatus shownStatus(const RestaurantTable &table, bool reservedMark)
{
    switch (quenmora::tables::tableState(table, reservedMark)) {
    case quenmora::tables::TableState::billed:
        return TableStatus::billed;
    case quenmora::tables::TableState::running:
        return TableStatus::occupied;
    case quenmora::tables::TableState::reserved:
        return TableStatus::reserved;
    case quenmora::tables::TableState::available:
        break;
    }
    return TableStatus::available;
}

}  // namespace

QString qrStatusLabel(const RestaurantTable &table, bool reservedMark)
{
    return table.isActive ? quenmora::tables::statusLabel(shownStatus(table, reservedMark)) : QStringLiteral("Inactive");
}

QString qrStatusColor(const RestaurantTable &table, bool reservedMark)
{
    return table.isActive ? qrStatusColor(shownStatus(table, reservedMark)) : theme::textMuted.name();
}

bool printable(const RestaurantTable &table) { return table.isActive && !tableLink(table).isEmpty(); }

QString linkNote(bool loading, bool loadFailed)
{
    if (loading)
        return QStringLiteral("Loading the table's ordering link...");
    if (loadFailed)
        return QStringLiteral("The table's ordering link is not loaded");
    return QStringLiteral("No ordering link from the server");
}

QString regenerateTitle() { return QStringLiteral("Regenerate QR Code?"); }

QString regenerateQuestion(const QString &tableCode)
{
    return tableCode + QStringLiteral(" gets a new QR code, and every printed QR code of ") + tableCode
           + QStringLiteral(" stops working: guests who scan them can no longer order. Print the new code for the table afterwards.");
}

QString regenerateAction() { return QStringLiteral("Regenerate"); }

// The widest limit is tested first, so 1099 gives 4 and 0 gives 2. The result is never below 2,
// and relayout() steps its loop by it.
int qrColumns(double width)
{
    if (width >= 1100)
        return 5;
    if (width >= 820)
        return 4;
    if (width >= 560)
        return 3;
    return 2;
}

}  // namespace quenmora::qrcodes
