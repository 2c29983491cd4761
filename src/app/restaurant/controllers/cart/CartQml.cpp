// QML starters of the cart's operations.
#include "restaurant/controllers/RestaurantController.h"

// Turns the QML list of source tables into integer ids, dropping entries that do not convert
// (["3", "x", 5] gives 3 and 5), and starts the merge even when none remain.
void RestaurantController::startMergePosTablesApi(qint64 targetTableId, const QVariantList &sourceTableIds,
                                                  const QJSValue &onDone)
{
    QList<qint64> sources;
    for (const QVariant &v : sourceTableIds) {
        bool ok = false;
        const qint64 id = v.toLongLong(&ok);
        if (ok)
            sources.append(id);
    }
    _start(m_cart.mergePosTablesApi(targetTableId, sources), "mergePosTablesApi", onDone);
}
