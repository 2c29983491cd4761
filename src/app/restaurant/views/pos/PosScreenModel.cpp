#include "restaurant/views/pos/PosScreenModel.h"

#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/pos/PosControllerAccess.h"
#include "restaurant/views/pos/PosRules.h"

PosScreenModel::PosScreenModel(QObject *parent) : QObject(parent), m_controller(&quenmora::pos::controller())
{
    RestaurantController *rc = m_controller;
    const auto notify = [this] { Q_EMIT changed(); };
    for (auto signal : {&RestaurantController::showOrderTypeModalChanged, &RestaurantController::orderTypeChanged,
                        &RestaurantController::deliveryPlatformChanged, &RestaurantController::selectedTableChanged,
                        &RestaurantController::cartTotalsChanged})
        connect(rc, signal, this, notify);
    connect(rc->draftOrdersModel(), &RestaurantListModel::changed, this, notify);
    connect(rc, &RestaurantController::filteredMenuItemsChanged, this, [this] {
        m_menuCount = -1;
        Q_EMIT changed();
    });
}

RestaurantController &PosScreenModel::c() const
{
    return m_controller ? *m_controller : quenmora::pos::controller();
}

bool PosScreenModel::showOrderTypeModal() const
{
    return c().showOrderTypeModal();
}

QString PosScreenModel::orderTypeLine() const
{
    return QStringLiteral("Order Type: ") + PosRules::orderTypeName(c().orderType(), c().deliveryPlatform());
}

QString PosScreenModel::orderTypeIcon() const
{
    return PosRules::orderTypeIcon(c().orderType());
}

QString PosScreenModel::tableLine() const
{
    const auto &table = c().selectedTable();
    if (c().orderType() != OrderType::dineIn || !table)
        return {};
    return QStringLiteral("Assigned Table: %1 (%2)").arg(PosRules::ribbonTableCode(table->tableCode), table->areaName);
}

bool PosScreenModel::showsDraftsChip() const
{
    return !c().draftOrders().isEmpty();
}

QString PosScreenModel::draftsChipText() const
{
    return QStringLiteral("Drafts (%1)").arg(c().draftOrders().size());
}

QString PosScreenModel::menuButtonText() const
{
    if (m_menuCount < 0)
        m_menuCount = int(c().catalogue().filteredMenuPositions().size());
    return QStringLiteral("Menu (%1)").arg(m_menuCount);
}

QString PosScreenModel::cartButtonText() const
{
    return QStringLiteral("Cart & Bill (%1)").arg(c().cartCount());
}

void PosScreenModel::start()
{
    RestaurantController &rc = c();
    rc.startFetchPosInitialData();
    if (rc.posOrderNumber().isEmpty())
        rc.startFetchPosOrderNumber();
    rc.startFetchDraftOrders();
}

void PosScreenModel::openOrderTypeChooser()
{
    c().setShowOrderTypeModal(true);
}

void PosScreenModel::closeOrderTypeChooser()
{
    c().setShowOrderTypeModal(false);
}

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
