#include "restaurant/models/RestaurantEnums.h"

KotStatus KotStatusHelper::fromApi(QStringView status)
{
    const QString s = status.toString().toLower().trimmed();
    if (s == u"in_kitchen" || s == u"cooking" || s == u"preparing")
        return KotStatus::preparing;
    if (s == u"food_ready" || s == u"ready")
        return KotStatus::ready;
    if (s == u"served" || s == u"delivered")
        return KotStatus::served;
    if (s == u"cancelled" || s == u"canceled")
        return KotStatus::cancelled;
    return KotStatus::newKot;
}
