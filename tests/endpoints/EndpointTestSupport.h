/*
 * Overloads that flatten an endpoint's result into one QString, chosen by the result's static
 * type, so a test can compare a whole answer with one literal.
 */
#pragma once
// Small helpers of the endpoint tests: JSON written with single quotes, and results shown as
// comparable texts.
#include "JsonText.h"
#include "restaurant/core/Json.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantDashboardResponse.h"

#include <QtCore/QStringList>
#include <optional>

namespace quenmora::test {

inline QString show(const wire::Json &v) { return js(v); }
inline QString show(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
// A missing value reads "none", while a present but empty string stays an empty text, so the two
// remain distinguishable.
inline QString show(const std::optional<QString> &v) { return v ? *v : QStringLiteral("none"); }
inline QString show(const QStringList &v) { return v.join(QLatin1Char(',')); }
// Being a non-template, this wins over the template below, which would need an id member.
inline QString show(const QList<wire::Json> &v) { return js(v); }
// Records by their ids, in order.
template <class T>
QString show(const QList<T> &records)
{
    QStringList ids;
    for (const T &r : records) {
        // decltype(r.id) gives the member's declared type, without the const of r; number ids 7
        // and 9 give "7,9".
        if constexpr (std::is_same_v<decltype(r.id), QString>)
            ids << r.id;
        else
            ids << QString::number(r.id);
    }
    return ids.join(QLatin1Char(','));
}
inline QString show(const std::optional<RestaurantDashboardResponse> &v)
{
    if (!v)
        return QStringLiteral("none");
    // The badge count and the list size are read separately, so a mismatch shows: "orders today 3,
    // 2 listed".
    return QStringLiteral("orders today %1, %2 listed")
        .arg(v->headerBadges.todayOrdersCount)
        .arg(v->todayOrdersList.size());
}

}  // namespace quenmora::test
