/*
 * Drives the chooser that sets the cart's order type, in one step for dine-in and pickup and in
 * two for delivery, where a platform follows. Choosing delivery only moves to the second step; the
 * cart learns of it once a platform is picked. Platforms come from the catalogue, with a built-in
 * list standing in while that is empty, and cards and choices use the same list so that an index
 * means the same in both. Every way out goes through finish(), which lowers the cart's flag and
 * then signals the close.
 */
#include "restaurant/views/pos/PosOrderTypeModel.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/views/common/ViewDomains.h"

#include <iterator>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace {

// Plain literals and colours, turned into Qt values when the cards are built. The subtitles hold
// characters outside ASCII, hence fromUtf8() there.
struct Fallback {
    const char *name;
    const char *subtitle;
    const char *badge;
    const char *icon;
    theme::Colour color;
};

// The order counts: choosePlatform() takes the card's index into this array, and the name found
// there is what the cart receives.
const Fallback fallbacks[] = {
    {"Direct In-House Delivery", "Internal delivery boy fleet • Editable delivery fee & rider assign", "DIRECT FLEET",
     "moped", theme::selection},
    {"Zomato Online", "Live aggregator integration • Customer address & phone sync", "LIVE AGGREGATOR", "moped",
     theme::platformRed},
    {"Swiggy Food", "Live food partner orders • Automatic order push & rider tracking", "LIVE AGGREGATOR", "pot",
     theme::platformOrange},
    {"Uber Eats / Third-Party", "Third-party delivery fleets & external scheduled orders", "EXTERNAL PARTNER", "bag",
     theme::platformGreen},
};

}  // namespace

PosOrderTypeModel::PosOrderTypeModel(QObject *parent) : PosOrderTypeModel(quenmora::views::appDomains(), parent) {}

// The highlighted card starts as the cart's present type. m_selected is initialised from m_cart,
// so m_cart has to be declared before it in the class. The fetch started here runs for each new
// model, and the built-in platforms show until the catalogue has some.
PosOrderTypeModel::PosOrderTypeModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_catalogue(domains.catalogue), m_cart(domains.cart),
      m_selected(m_cart.orderType())
{
    connect(
        m_catalogue.posDeliveryPlatformsModel(), &RestaurantListModel::changed, this, &PosOrderTypeModel::changed);
    connect(&m_cart, &CartDomain::orderTypeChanged, this, &PosOrderTypeModel::changed);
    DomainBase::startDetached(m_catalogue.fetchPosDeliveryPlatforms(), "fetchPosDeliveryPlatforms");
}

// Matches parts of the name in any letter case, and the first hit wins: "Uber Direct" is green
// because "uber" is tested before "direct". A name without a known part gets blue.
QColor PosOrderTypeModel::colorForPlatform(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains(QLatin1String("zomato")))
        return QColor(theme::platformRed);
    if (n.contains(QLatin1String("swiggy")))
        return QColor(theme::platformOrange);
    if (n.contains(QLatin1String("uber")))
        return QColor(theme::platformGreen);
    if (n.contains(QLatin1String("direct")) || n.contains(QLatin1String("in-house")) || n.contains(QLatin1String("own")))
        return QColor(theme::selection);
    return QColor(theme::blue500);
}

// The order of tests matters here too: "Swiggy Delivery" gets "moped" because "delivery" is tested
// before "swiggy", while "Swiggy Food" gets "pot".
QString PosOrderTypeModel::iconForPlatform(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains(QLatin1String("zomato")) || n.contains(QLatin1String("delivery")))
        return QStringLiteral("moped");
    if (n.contains(QLatin1String("swiggy")) || n.contains(QLatin1String("food")))
        return QStringLiteral("pot");
    if (n.contains(QLatin1String("uber")) || n.contains(QLatin1String("parcel")))
        return QStringLiteral("bag");
    return QStringLiteral("van");
}

// Two outcomes only: a name that does not look in-house counts as an aggregator. "EXTERNAL
// PARTNER" occurs just in the built-in list, which brings its own badges.
QString PosOrderTypeModel::badgeForPlatform(const QString &name)
{
    const QString n = name.toLower();
    return n.contains(QLatin1String("in-house")) || n.contains(QLatin1String("direct")) || n.contains(QLatin1String("own"))
               ? QStringLiteral("DIRECT FLEET")
               : QStringLiteral("LIVE AGGREGATOR");
}

// The platform's own description wins, even when there is a fee. Without one, a fee of 40 reads as
// "Delivery fee: " and the amount without decimals; a zero fee falls through to the general text.
QString PosOrderTypeModel::subtitleFor(const PosDeliveryPlatform &platform)
{
    if (platform.description && !platform.description->isEmpty())
        return *platform.description;
    if (platform.deliveryFee > 0)
        return QStringLiteral("Delivery fee: ") + quenmora::money::plainRupees(platform.deliveryFee, 0)
               + QStringLiteral(" • Live tracking");
    return QStringLiteral("Fleet integration • Live order dispatch");
}

// The heading, badge and subtitle all follow m_platformStep, so one changed() after flipping it
// updates them together.
QString PosOrderTypeModel::title() const
{
    return m_platformStep ? QStringLiteral("Select Delivery Platform") : QStringLiteral("Select Order Type");
}

QString PosOrderTypeModel::stepBadge() const
{
    return m_platformStep ? QStringLiteral("STEP 2 OF 2") : QStringLiteral("STEP 1 OF 2");
}

QString PosOrderTypeModel::subtitle() const
{
    return m_platformStep ? QStringLiteral("Choose the online aggregator or in-house delivery fleet")
                          : QStringLiteral("Choose Delivery, Dine In, or Pickup to start billing");
}

void PosOrderTypeModel::setRememberAsDefault(bool on)
{
    // Setting the same value again emits nothing, which keeps a two-way bound switch from
    // signalling in circles.
    if (m_remember == on)
        return;
    m_remember = on;
    Q_EMIT changed();
}

// "highlighted" follows the choice in this chooser, "active" the type the cart has now. They
// differ after Delivery is tapped on a dine-in cart: Delivery is highlighted and reads "Choose
// Platform →", while Dine In stays active and reads "Choose Dine In".
QVariantList PosOrderTypeModel::typeCards() const
{
    struct Card {
        OrderType type;
        const char *tag, *icon, *title, *description, *action;
    };
    static const Card cards[] = {
        {OrderType::delivery, "ONLINE / RIDERS", "moped", "Delivery",
         "Direct riders & online aggregators", "Choose Platform →"},
        {OrderType::dineIn, "TABLE SERVICE", "cutlery", "Dine In",
         "Table service & customer seating", "Select Table →"},
        {OrderType::takeaway, "PICKUP", "bag", "Pickup", "Quick counter pickup & parcel",
         "Start Billing →"},
    };
    QVariantList out;
    for (const Card &card : cards) {
        const bool highlighted = card.type == m_selected;
        const QString title = QString::fromUtf8(card.title);
        out.append(
            QVariantMap {{QStringLiteral("type"), int(card.type)}, {QStringLiteral("tag"), QString::fromUtf8(card.tag)},
                {QStringLiteral("icon"), QString::fromUtf8(card.icon)}, {QStringLiteral("title"), title},
                {QStringLiteral("description"), QString::fromUtf8(card.description)},
                {QStringLiteral("highlighted"), highlighted},
                {QStringLiteral("active"), card.type == m_cart.orderType()},
                {QStringLiteral("actionText"),
                    highlighted ? QString::fromUtf8(card.action) : QStringLiteral("Choose ") + title}});
    }
    return out;
}

// Cards keep the order of the list they come from, because the view passes a card's index back to
// choosePlatform().
QVariantList PosOrderTypeModel::platformCards() const
{
    QVariantList out;
    const QList<PosDeliveryPlatform> &platforms = m_catalogue.posDeliveryPlatforms();
    if (!platforms.isEmpty()) {
        for (const PosDeliveryPlatform &p : platforms) {
            const QString name = p.name.trimmed();
            out.append(QVariantMap{{QStringLiteral("name"), name},
                                   {QStringLiteral("color"), colorForPlatform(name)},
                                   {QStringLiteral("icon"), iconForPlatform(name)},
                                   {QStringLiteral("badge"), badgeForPlatform(name)},
                                   {QStringLiteral("subtitle"), subtitleFor(p)},
                                   {QStringLiteral("logo"), p.logoUrl.value_or(QString())}});
        }
        return out;
    }
    for (const Fallback &f : fallbacks)
        out.append(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(f.name)},
                               {QStringLiteral("color"), QColor(f.color)},
                               {QStringLiteral("icon"), QString::fromUtf8(f.icon)},
                               {QStringLiteral("badge"), QString::fromUtf8(f.badge)},
                               {QStringLiteral("subtitle"), QString::fromUtf8(f.subtitle)},
                               {QStringLiteral("logo"), QString()}});
    return out;
}

// The number is the "type" value of a card from typeCards(), cast back to the enum.
void PosOrderTypeModel::chooseType(int type)
{
    m_selected = static_cast<OrderType>(type);
    if (m_selected == OrderType::delivery) {
        // The cart is left alone for now, so going back or closing at the second step keeps its
        // former order type.
        m_platformStep = true;
        Q_EMIT changed();
        return;
    }
    m_cart.setOrderType(m_selected);
    // Told while the chooser still stands: closing it takes it off the screen with its handlers.
    if (m_selected == OrderType::dineIn)
        Q_EMIT tableSelectionDue();
    finish();
}

void PosOrderTypeModel::choosePlatform(int index)
{
    const QList<PosDeliveryPlatform> &platforms = m_catalogue.posDeliveryPlatforms();
    if (!platforms.isEmpty()) {
        if (index < 0 || index >= platforms.size())
            return;
        // A copy, because the list belongs to the catalogue and the calls below signal to other
        // objects before the fee is read.
        const PosDeliveryPlatform p = platforms.at(index);
        m_cart.setOrderType(OrderType::delivery, p.name.trimmed(), QVariant::fromValue(p.id));
        // A platform without a fee leaves the cart's delivery fee as setOrderType() left it. The
        // built-in platforms below have neither an id nor a fee to pass on.
        if (p.deliveryFee > 0)
            m_cart.setDeliveryFee(p.deliveryFee);
    } else {
        if (index < 0 || index >= int(std::size(fallbacks)))
            return;
        m_cart.setOrderType(OrderType::delivery, QString::fromUtf8(fallbacks[index].name));
    }
    finish();
}

// m_selected is kept, so Delivery is still the highlighted card on the first step.
void PosOrderTypeModel::back()
{
    m_platformStep = false;
    Q_EMIT changed();
}

// The chooser is closed before the tab changes, as in openOrders(), and the cart's order type is
// not touched.
void PosOrderTypeModel::openDashboard()
{
    finish();
    m_session.setSelectedTabIndex(0);
}

void PosOrderTypeModel::openOrders()
{
    finish();
    m_session.setSelectedTabIndex(3);
}

void PosOrderTypeModel::close()
{
    finish();
}

// The flag is lowered first, so whoever handles closed() already finds the cart without an open
// chooser.
void PosOrderTypeModel::finish()
{
    m_cart.setShowOrderTypeModal(false);
    Q_EMIT closed();
}
