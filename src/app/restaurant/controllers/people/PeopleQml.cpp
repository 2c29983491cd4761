// QML starters of the people operations, and the orders of a rider.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QPointer>

// Lets QML start the people operations and read a rider's orders. A starter calls the matching
// coroutine of m_people and hands its task to _start with the operation's name and, where there is
// one, the QML callback. The customer order starter wraps its call in a coroutine of its own,
// because the records must be turned into a QVariantList before the callback gets them. The two
// rider order methods at the end send no request and filter the orders already loaded.
void RestaurantController::startFetchDeliveryExecutivesApi(const QString &search, const QString &status,
                                                           const QJSValue &onDone)
{
    // An empty string stands for "no filter" and becomes nullopt. The two are independent: search
    // "98" with an empty status passes only the search on.
    _start(m_people.fetchDeliveryExecutivesApi(search.isEmpty() ? std::nullopt : std::optional<QString>(search),
                                      status.isEmpty() ? std::nullopt : std::optional<QString>(status)),
           "fetchDeliveryExecutivesApi", onDone);
}

void RestaurantController::startAddDeliveryExecutive(const QString &name, const QString &phone,
                                                     const QString &phoneCode, const QString &status,
                                                     const QJSValue &onDone)
{
    _start(m_people.addDeliveryExecutive(name, phone, phoneCode, status), "addDeliveryExecutive", onDone);
}

void RestaurantController::startUpdateDeliveryExecutive(const QString &executiveId, const QString &name,
                                                        const QString &phone, const QString &phoneCode,
                                                        const QString &status, const QJSValue &onDone)
{
    _start(m_people.updateDeliveryExecutive(executiveId, name, phone, phoneCode, status), "updateDeliveryExecutive", onDone);
}

void RestaurantController::startDeleteDeliveryExecutive(const QString &executiveId, const QJSValue &onDone)
{
    _start(m_people.deleteDeliveryExecutive(executiveId), "deleteDeliveryExecutive", onDone);
}

void RestaurantController::startFetchDeliveryPhoneCodesApi(const QJSValue &onDone)
{
    _start(m_people.fetchDeliveryPhoneCodesApi(), "fetchDeliveryPhoneCodesApi", onDone);
}

void RestaurantController::startFetchCustomersApi(const QString &search)
{
    // There is no callback here: QML follows the result through the observable directory, its busy
    // flag and its load record.
    _start(m_people.fetchCustomersApi(search.isEmpty() ? std::nullopt : std::optional<QString>(search)), "fetchCustomersApi");
}

void RestaurantController::startAddCustomerApi(const QString &name, const QString &phone, const QString &email,
                                               const QString &address, const QJSValue &onDone)
{
    _start(m_people.addCustomerApi(name, phone, email, address), "addCustomerApi", onDone);
}

void RestaurantController::startUpdateCustomerApi(const QString &customerId, const QString &name, const QString &phone,
                                                  const QString &email, const QString &address, const QJSValue &onDone)
{
    _start(m_people.updateCustomerApi(customerId, name, phone, email, address), "updateCustomerApi", onDone);
}

void RestaurantController::startDeleteCustomerApi(const QString &customerId, const QString &name,
                                                  const QJSValue &onDone)
{
    _start(m_people.deleteCustomerApi(customerId, name), "deleteCustomerApi", onDone);
}

void RestaurantController::startFetchCustomerOrdersApi(const QString &customerId, const QJSValue &onDone)
{
    // The lambda captures nothing and takes its values as parameters on purpose. Parameters are
    // copied into the coroutine's frame, whereas captures live in the lambda object, which is gone
    // once this function returns while the request may still be running.
    auto run = [](QPointer<RestaurantController> self, QString id, QJSValue cb) -> QCoro::Task<> {
        const QList<CustomerOrder> orders = co_await self->people().fetchCustomerOrdersApi(id);
        // The controller can be destroyed during the await; the QPointer is null then, and calling
        // callBack through it would crash.
        if (!self)
            co_return;
        QVariantList list;
        for (const CustomerOrder &o : orders)
            list.append(QVariant::fromValue(o));
        // The callback also runs with an empty list, which can mean either no orders or a refused
        // load.
        self->callBack(cb, list);
    };
    // onDone goes to run and not to _start, since run itself calls it with the orders.
    _start(run(this, customerId, onDone), "fetchCustomerOrdersApi");
}

void RestaurantController::startFetchStaffApi() { _start(m_people.fetchStaffApi(), "fetchStaffApi"); }

void RestaurantController::startAddStaff(const QString &email, const QString &name, const QString &password,
                                         const QString &phone, const QString &phoneCode, const QString &roleName,
                                         const QJSValue &onDone)
{
    _start(m_people.addStaff(email, name, password, phone, phoneCode, roleName), "addStaff", onDone);
}

void RestaurantController::startUpdateStaff(const QString &email, const QString &staffId, const QString &name,
                                            const QString &password, const QString &phone, const QString &phoneCode,
                                            const QString &roleName, const QJSValue &onDone)
{
    // The e-mail comes before the staff id here. All seven arguments are QString, so a swapped
    // pair would still compile.
    _start(m_people.updateStaff(email, staffId, name, password, phone, phoneCode, roleName), "updateStaff", onDone);
}

void RestaurantController::startDeleteStaff(const QString &staffId, const QJSValue &onDone)
{
    _start(m_people.deleteStaff(staffId), "deleteStaff", onDone);
}

QList<RestaurantOrder> RestaurantController::getOrdersForExecutive(const QString &executiveId) const
{
    // The loaded orders that name the rider; an empty id names nobody.
    QList<RestaurantOrder> out;
    // Without this test a blank id would match orders whose rider id is present but blank, as both
    // sides are trimmed below.
    if (executiveId.trimmed().isEmpty())
        return out;
    for (const RestaurantOrder &order : m_ordersPart.orders()) {
        // The optional has to be tested before it is read, since an order may have no rider.
        // Trimming both sides lets " 7" match "7".
        if (order.deliveryExecutiveId && order.deliveryExecutiveId->trimmed() == executiveId.trimmed())
            out.append(order);
    }
    return out;
}

QVariantList RestaurantController::ordersForExecutive(const QString &executiveId) const
{
    // Wraps each order in a QVariant so that QML gets a plain list; the order of the loaded orders
    // is kept, and a blank id gives an empty list.
    QVariantList out;
    for (const RestaurantOrder &order : getOrdersForExecutive(executiveId))
        out.append(QVariant::fromValue(order));
    return out;
}
