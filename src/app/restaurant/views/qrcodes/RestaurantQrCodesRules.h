#pragma once
// The rules of the table QR codes screen: the text a table's QR code carries, the area filter
// and the groups, the card's status texts and the grid's columns.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>

struct RestaurantTable;
struct RestaurantArea;

namespace quenmora::qrcodes {

// The text a table's QR code carries: the ordering address the server gave the table; empty
// when it gave none (the POS tables that stand in for the table list carry none). A card without
// it draws, copies, saves and prints nothing: a made-up address would lead a guest nowhere.
QString tableLink(const RestaurantTable &table);

// The tables of the selected area (by its id; empty: every table), grouped by area name as
// stored, in the order the names first occur. An id no area has keeps nothing.
struct QrGroup {
    QString areaName;
    QList<int> rows;
};
QList<QrGroup> qrGroups(const QList<RestaurantTable> &tables, const QList<RestaurantArea> &areas,
                        const QString &selectedAreaId);

// A card's status, as the floor screens show the table (a live reservation marks it reserved:
// reservedMark, from tables::TableLookups): "Available" #10B981, "Running" #3B82F6, "Reserved"
// #EF4444, "Billed" #8B5CF6; a table switched off for service is "Inactive" #94A3B8 whatever its
// status.
QString qrStatusLabel(const RestaurantTable &table, bool reservedMark);
QString qrStatusColor(const RestaurantTable &table, bool reservedMark);
QString qrStatusColor(TableStatus status);

// A table whose standee is printed: one in service, with its server link.
bool printable(const RestaurantTable &table);
// The note of a card without its link: the link still coming, the tables not loaded (the server
// out of reach, the cards those of another list), or none from the server.
QString linkNote(bool loading, bool loadFailed);

// The confirmation before a table's code is replaced: every code of it printed so far stops
// working.
QString regenerateTitle();
QString regenerateQuestion(const QString &tableCode);
QString regenerateAction();

// Cards a row: 5 from 1100, 4 from 820, 3 from 560, else 2.
int qrColumns(double width);

}  // namespace quenmora::qrcodes
