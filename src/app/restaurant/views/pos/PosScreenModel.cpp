/*
 * Feeds the POS screen's ribbon and switch bar with texts worked out on demand from the cart, the
 * orders and the catalogue. Apart from the chosen narrow panel and a cached dish count it holds no
 * values of its own: the domains' signals are gathered into one changed signal, on which QML reads
 * the properties again. Opening the screen starts the loads, which run detached, and their results
 * come back through those same signals.
 */
#include "restaurant/views/pos/PosScreenModel.h"

#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"
#include "restaurant/views/pos/PosRules.h"

PosScreenModel::PosScreenModel(QObject *parent) : PosScreenModel(quenmora::views::appDomains(), parent) {}

PosScreenModel::PosScreenModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_cart(domains.cart), m_orders(domains.orders), m_people(domains.people)
{
    const auto notify = [this] { Q_EMIT changed(); };
    // The loop works because these signals share one member-pointer type; a signal with other
    // parameters needs its own connect.
    for (auto signal : {&CartDomain::showOrderTypeModalChanged, &CartDomain::orderTypeChanged,
             &CartDomain::deliveryPlatformChanged, &CartDomain::selectedTableChanged, &CartDomain::cartTotalsChanged})
        connect(&m_cart, signal, this, notify);
    connect(m_orders.draftOrdersModel(), &RestaurantListModel::changed, this, notify);
    connect(&m_catalogue, &CatalogueDomain::filteredMenuItemsChanged, this, [this] {
        // The cached count must go before the signal, since QML reads menuButtonText again while
        // changed is being emitted.
        m_menuCount = -1;
        Q_EMIT changed();
    });
}

bool PosScreenModel::showOrderTypeModal() const { return m_cart.showOrderTypeModal(); }

QString PosScreenModel::orderTypeLine() const
{
    return QStringLiteral("Order Type: ")
        + PosRules::orderTypeName(m_cart.orderType(), m_cart.deliveryPlatform());
}

QString PosScreenModel::orderTypeIcon() const { return PosRules::orderTypeIcon(m_cart.orderType()); }

QString PosScreenModel::tableLine() const
{
    const auto &table = m_cart.selectedTable();
    // A table may still be selected when the order is not dine-in, so both are tested.
    if (m_cart.orderType() != OrderType::dineIn || !table)
        return {};
    return QStringLiteral("Assigned Table: %1 (%2)").arg(PosRules::ribbonTableCode(table->tableCode), table->areaName);
}

bool PosScreenModel::showsDraftsChip() const { return !m_orders.draftOrders().isEmpty(); }

QString PosScreenModel::draftsChipText() const
{
    return QStringLiteral("Drafts (%1)").arg(m_orders.draftOrders().size());
}

QString PosScreenModel::menuButtonText() const
{
    // Counted once per filter result, so that the changed signals of the cart and the drafts do
    // not ask the catalogue for the positions again.
    if (m_menuCount < 0)
        m_menuCount = int(m_catalogue.filteredMenuPositions().size());
    return QStringLiteral("Menu (%1)").arg(m_menuCount);
}

QString PosScreenModel::cartButtonText() const
{
    return QStringLiteral("Cart & Bill (%1)").arg(m_cart.cartCount());
}

void PosScreenModel::start()
{
    quenmora::pos::loadPosData(m_catalogue, m_people);
    // Tested after loadPosData has started, so the loading flag is seen as that call left it; the
    // number gets its own request only when it is empty and no initial load is marked as running.
    if (m_catalogue.posOrderNumber().isEmpty() && !m_catalogue.posInitialDataLoading())
        DomainBase::startDetached(m_orders.fetchPosOrderNumber(), "fetchPosOrderNumber");
    DomainBase::startDetached(m_orders.fetchDraftOrders(), "fetchDraftOrders");
}

void PosScreenModel::openOrderTypeChooser() { m_cart.setShowOrderTypeModal(true); }

void PosScreenModel::closeOrderTypeChooser() { m_cart.setShowOrderTypeModal(false); }

void PosScreenModel::openDrafts()
{
    // The sheet shows what the server holds now: a draft placed meanwhile goes.
    DomainBase::startDetached(m_orders.fetchDraftOrders(), "fetchDraftOrders");
    // The request is not awaited: the sheet is asked for at once, and the drafts follow when they
    // arrive.
    Q_EMIT draftsRequested();
}

void PosScreenModel::setCompactTab(int tab)
{
    if (m_compactTab == tab)
        return;
    m_compactTab = tab;
    Q_EMIT compactTabChanged();
}

namespace quenmora::pos {

// The callback belongs to the initial POS data alone; the delivery executives load separately and
// may still be running when it is called.
void loadPosData(CatalogueDomain &catalogue, PeopleDomain &people, const QJSValue &onDone)
{
    quenmora::controller::startThenCall(catalogue.fetchPosInitialData(), "fetchPosInitialData", onDone);
    DomainBase::startDetached(people.fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
}

}  // namespace quenmora::pos
