#pragma once
// The rules of the table QR codes screen: the text a table's QR code carries, the area filter
// and the groups, the card's status texts and the grid's columns.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>

struct RestaurantTable;
struct RestaurantArea;

namespace quenmora::qrcodes {

// A text as a URI component: UTF-8 bytes, letters, digits and - _ . ! ~ * ' ( ) kept, every
// other byte as "%" and two upper-case hex digits (a space is %20).
QString uriComponent(const QString &text);
// The table's ordering address when the server gave one, else
// "restaurant://table/<code>?area=<area name>" with both parts encoded as URI components.
QString tablePayload(const RestaurantTable &table);

// The tables of the selected area (by its id; empty: every table), grouped by area name as
// stored, in the order the names first occur. An id no area has keeps nothing.
struct QrGroup {
    QString areaName;
    QList<int> rows;
};
QList<QrGroup> qrGroups(const QList<RestaurantTable> &tables, const QList<RestaurantArea> &areas,
                        const QString &selectedAreaId);

// "Available" #10B981, "Running" #3B82F6, "Reserved" #EF4444, "Billed" #8B5CF6.
QString qrStatusColor(TableStatus status);

// Cards a row: 5 from 1100, 4 from 820, 3 from 560, else 2.
int qrColumns(double width);

}  // namespace quenmora::qrcodes
