#include "restaurant/views/pos/PosScreenModel.h"

#include "restaurant/controllers/QmlJson.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/pos/PosControllerAccess.h"
#include "restaurant/views/pos/PosRules.h"

PosScreenModel::PosScreenModel(QObject *parent) : QObject(parent), m_controller(&quenmora::pos::controller())
{
    RestaurantController *rc = m_controller;
    const auto notify = [this] { Q_EMIT changed(); };
    for (auto signal : {&CartDomain::showOrderTypeModalChanged, &CartDomain::orderTypeChanged,
             &CartDomain::deliveryPlatformChanged, &CartDomain::selectedTableChanged, &CartDomain::cartTotalsChanged})
        connect(&rc->cart(), signal, this, notify);
    connect(rc->orders().draftOrdersModel(), &RestaurantListModel::changed, this, notify);
    connect(&rc->catalogue(), &CatalogueDomain::filteredMenuItemsChanged, this, [this] {
        m_menuCount = -1;
        Q_EMIT changed();
    });
}

RestaurantController &PosScreenModel::c() const
{
    return m_controller ? *m_controller : quenmora::pos::controller();
}

bool PosScreenModel::showOrderTypeModal() const { return c().cart().showOrderTypeModal(); }

QString PosScreenModel::orderTypeLine() const
{
    return QStringLiteral("Order Type: ")
        + PosRules::orderTypeName(c().cart().orderType(), c().cart().deliveryPlatform());
}

QString PosScreenModel::orderTypeIcon() const { return PosRules::orderTypeIcon(c().cart().orderType()); }

QString PosScreenModel::tableLine() const
{
    const auto &table = c().cart().selectedTable();
    if (c().cart().orderType() != OrderType::dineIn || !table)
        return {};
    return QStringLiteral("Assigned Table: %1 (%2)").arg(PosRules::ribbonTableCode(table->tableCode), table->areaName);
}

bool PosScreenModel::showsDraftsChip() const { return !c().orders().draftOrders().isEmpty(); }

QString PosScreenModel::draftsChipText() const
{
    return QStringLiteral("Drafts (%1)").arg(c().orders().draftOrders().size());
}

QString PosScreenModel::menuButtonText() const
{
    if (m_menuCount < 0)
        m_menuCount = int(c().catalogue().filteredMenuPositions().size());
    return QStringLiteral("Menu (%1)").arg(m_menuCount);
}

QString PosScreenModel::cartButtonText() const
{
    return QStringLiteral("Cart & Bill (%1)").arg(c().cart().cartCount());
}

void PosScreenModel::start()
{
    RestaurantController &rc = c();
    quenmora::pos::loadPosData(rc);
    if (rc.catalogue().posOrderNumber().isEmpty())
        DomainBase::startDetached(rc.orders().fetchPosOrderNumber(), "fetchPosOrderNumber");
    DomainBase::startDetached(rc.orders().fetchDraftOrders(), "fetchDraftOrders");
}

void PosScreenModel::openOrderTypeChooser() { c().cart().setShowOrderTypeModal(true); }

void PosScreenModel::closeOrderTypeChooser() { c().cart().setShowOrderTypeModal(false); }

void PosScreenModel::openDrafts()
{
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

void loadPosData(RestaurantController &controller, const QJSValue &onDone)
{
    quenmora::controller::startThenCall(controller.catalogue().fetchPosInitialData(), "fetchPosInitialData", onDone);
    DomainBase::startDetached(controller.people().fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
}

}  // namespace quenmora::pos
