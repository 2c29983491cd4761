/*
 * Turns a ticket's status text into a KotStatus by trying four word groups in turn; the first that
 * matches decides, and text matching none gives newKot.
 */
#include "restaurant/models/RestaurantEnums.h"

#include "restaurant/models/StatusWords.h"

KotStatus KotStatusHelper::fromApi(QStringView status)
{
    using quenmora::words::Says;
    if (quenmora::words::ticket(status, Says::preparing))
        return KotStatus::preparing;
    if (quenmora::words::ticket(status, Says::ready))
        return KotStatus::ready;
    if (quenmora::words::ticket(status, Says::served))
        return KotStatus::served;
    if (quenmora::words::ticket(status, Says::cancelled))
        return KotStatus::cancelled;
    return KotStatus::newKot;
}
