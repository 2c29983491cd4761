#pragma once
// The composition root: one object for the whole run, registered in the dependency container.
// It builds one object per domain (each a DomainBase, declared in its domain's folder and
// testable alone), gives them one stale-answer guard, wires them to each other with plain
// setters in its constructor and hands what each reports to the banner. It holds no field and
// no operation of its own: screens and tests reach a domain through it (c.cart().subtotal(),
// c.session().login(...)) and connect to the domain's signals (&c.cart(),
// &CartDomain::cartTotalsChanged).
//
// Domains, one folder each under controllers/:
//   session/    SessionDomain: sign-in, sign-out, session restore, sign-up, password reset, the
//               dashboard, navigation, branches and branch changes
//   catalogue/  CatalogueDomain: the POS catalogue, the menu filter, dishes, item categories and
//               menus, the bulk menu import
//   cart/       CartDomain: the cart and its bill, the order type, customer and table edits
//   orders/     OrdersDomain (its orders() is the order list): the order list and
//               drafts, submission, payment, ongoing and live orders, local copies
//   kitchen/    KitchenDomain: kitchen tickets and the kitchen's actions on them
//   floor/      FloorDomain: tables, areas, QR codes, reservations, waiter calls
//   people/     PeopleDomain: customers, staff, delivery executives
//   money/      MoneyDomain: expenses, payments, due payments
//   reports/    ReportsDomain: the report loads
//   admin/      AdminDomain: permissions and roles, the WhatsApp link, settings and taxes
//
// Where each rule lives:
//   order identity and display numbers  orders/OrderIdentity.h
//   an order's server id by its number  orders/OrderLookup.h
//   order status words, order stepper   orders/OrderStatusWords.h
//   adding to an ongoing order          orders/OngoingUpdate.h
//   order-type label                    orders/OrderTypeLabel.h
//   bill figures (a cart or an order)   cart/BillFigures.h
//   kitchen stage steps and words       kitchen/KitchenStages.h
//   money text                          core/MoneyText.h
//   table release                       floor/TableRelease.h
//   the screens by name                 session/Screens.h
//   success test                        ControllerOperation.h (passes())
//   stale answers                       common/AnswerGuard.h
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/controllers/reports/ReportsDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"

#include <QtCore/QList>
#include <QtCore/QObject>

class QJSEngine;
class QQmlEngine;

class RestaurantController : public QObject {
    Q_OBJECT

public:
    explicit RestaurantController(QObject *parent = nullptr);
    ~RestaurantController() override;

    // The instance registered in the dependency container; throws when none is registered.
    static RestaurantController &to();
    // The container's instance (created and registered when missing), owned by C++.
    static RestaurantController *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Container hook: makes the first sample branch current, starts from empty data lists and
    // starts the session restore without waiting for it.
    void onInit();

    SessionDomain &session() { return m_session; }
    const SessionDomain &session() const { return m_session; }
    CatalogueDomain &catalogue() { return m_catalogue; }
    const CatalogueDomain &catalogue() const { return m_catalogue; }
    CartDomain &cart() { return m_cart; }
    const CartDomain &cart() const { return m_cart; }
    FloorDomain &floor() { return m_floor; }
    const FloorDomain &floor() const { return m_floor; }
    KitchenDomain &kitchen() { return m_kitchen; }
    const KitchenDomain &kitchen() const { return m_kitchen; }
    PeopleDomain &people() { return m_people; }
    const PeopleDomain &people() const { return m_people; }
    MoneyDomain &money() { return m_money; }
    const MoneyDomain &money() const { return m_money; }
    ReportsDomain &reports() { return m_reports; }
    const ReportsDomain &reports() const { return m_reports; }
    AdminDomain &admin() { return m_admin; }
    const AdminDomain &admin() const { return m_admin; }
    OrdersDomain &orders() { return m_orders; }
    const OrdersDomain &orders() const { return m_orders; }

    // Empties the data lists the store starts from.
    void loadInitialData();
    // The domains (the sign-out and start-up hooks reach each).
    QList<DomainBase *> domains();

private:
    // What the session starts and ends in the other domains.
    void _wireSession();
    // Sign-out: every field of the other domains that a next user must not inherit back to its
    // initial value, and every running flag back to false.
    void _clearSessionState();
    void _resetBusyFlags();
    // The loads the module screen of the id needs, started without waiting.
    void _startModuleLoads(int id);

    // One guard for every domain: an answer asked for before a sign-out is dropped by all.
    DomainBase::Answers m_answers;
    // Declared so that a domain is built after those it holds a reference to.
    SessionDomain m_session;
    CatalogueDomain m_catalogue;
    CartDomain m_cart;
    FloorDomain m_floor;
    KitchenDomain m_kitchen;
    PeopleDomain m_people;
    MoneyDomain m_money;
    ReportsDomain m_reports;
    AdminDomain m_admin;
    OrdersDomain m_orders;
};
