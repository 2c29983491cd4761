/*
 * Turns a domain's reported outcomes into snackbars. follow() connects the domain's signal to
 * say(), which picks the style by the outcome's kind.
 */
#include "restaurant/utils/RestaurantOutcomeBanner.h"

#include "restaurant/controllers/DomainBase.h"
#include "restaurant/utils/RestaurantSnackbar.h"

using quenmora::controller::Outcome;

void RestaurantOutcomeBanner::say(const Outcome &outcome)
{
    switch (outcome.kind) {
    case Outcome::Kind::success:
        RestaurantSnackbar::success(outcome.text);
        return;
    case Outcome::Kind::error:
        RestaurantSnackbar::error(outcome.text);
        return;
    case Outcome::Kind::info:
        RestaurantSnackbar::info(outcome.text);
        return;
    case Outcome::Kind::warning:
        RestaurantSnackbar::warning(outcome.text);
        return;
    }
}

QMetaObject::Connection RestaurantOutcomeBanner::follow(DomainBase &domain)
{
    // The domain is also the context object, so say() runs in the domain's thread and the
    // connection ends with it.
    return QObject::connect(&domain, &DomainBase::reported, &domain, &RestaurantOutcomeBanner::say);
}
