#pragma once
// Says what the domains report: each outcome becomes a banner in the style of its kind. The
// composition root follows every domain of the run with it; a test that builds a domain alone
// follows that domain itself when it looks at the banners.
#include <QtCore/QMetaObject>

class DomainBase;

namespace quenmora::controller {
struct Outcome;
}

class RestaurantOutcomeBanner {
public:
    RestaurantOutcomeBanner() = delete;

    static void say(const quenmora::controller::Outcome &outcome);
    // Says every outcome the domain reports, for as long as it lives.
    static QMetaObject::Connection follow(DomainBase &domain);
};
