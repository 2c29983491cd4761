#pragma once
// The composition root: one object for the whole run, registered in the dependency container.
// It builds one object per domain (each a ControllerPart, declared in its domain's folder and
// testable alone), gives them one stale-answer guard and wires them to each other with plain
// setters in its constructor. It holds no field and no operation of its own: screens and tests
// reach a domain through it (c.cart().subtotal(), c.session().login(...)) and connect to the
// domain's signals (&c.cart(), &CartPart::cartTotalsChanged).
//
// Domains, one folder each under controllers/:
//   session/    SessionPart: sign-in, sign-out, session restore, sign-up, password reset, the
//               dashboard, navigation, branches and branch changes
//   catalogue/  CataloguePart: the POS catalogue, the menu filter, dishes, item categories and
//               menus, the bulk menu import
//   cart/       CartPart: the cart and its bill, the order type, customer and table edits
//   orders/     OrdersPart (ordersPart(): orders() is its order list): the order list and
//               drafts, submission, payment, ongoing and live orders, local copies
//   kitchen/    KitchenPart: kitchen tickets and the kitchen's actions on them
//   floor/      FloorPart: tables, areas, QR codes, reservations, waiter calls
//   people/     PeoplePart: customers, staff, delivery executives
//   money/      MoneyPart: expenses, payments, due payments
//   reports/    ReportsPart: the report loads
//   admin/      AdminPart: permissions and roles, the WhatsApp link, settings and taxes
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
#include "restaurant/controllers/admin/AdminPart.h"
#include "restaurant/controllers/cart/CartPart.h"
#include "restaurant/controllers/catalogue/CataloguePart.h"
#include "restaurant/controllers/floor/FloorPart.h"
#include "restaurant/controllers/kitchen/KitchenPart.h"
#include "restaurant/controllers/money/MoneyPart.h"
#include "restaurant/controllers/orders/OrdersPart.h"
#include "restaurant/controllers/people/PeoplePart.h"
#include "restaurant/controllers/reports/ReportsPart.h"
#include "restaurant/controllers/session/SessionPart.h"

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

    SessionPart &session() { return m_session; }
    const SessionPart &session() const { return m_session; }
    CataloguePart &catalogue() { return m_catalogue; }
    const CataloguePart &catalogue() const { return m_catalogue; }
    CartPart &cart() { return m_cart; }
    const CartPart &cart() const { return m_cart; }
    FloorPart &floor() { return m_floor; }
    const FloorPart &floor() const { return m_floor; }
    KitchenPart &kitchen() { return m_kitchen; }
    const KitchenPart &kitchen() const { return m_kitchen; }
    PeoplePart &people() { return m_people; }
    const PeoplePart &people() const { return m_people; }
    MoneyPart &money() { return m_money; }
    const MoneyPart &money() const { return m_money; }
    ReportsPart &reports() { return m_reports; }
    const ReportsPart &reports() const { return m_reports; }
    AdminPart &admin() { return m_admin; }
    const AdminPart &admin() const { return m_admin; }
    OrdersPart &ordersPart() { return m_ordersPart; }
    const OrdersPart &ordersPart() const { return m_ordersPart; }

    // Empties the data lists the store starts from.
    void _loadInitialData();
    // The domain parts (the sign-out and start-up hooks reach each).
    QList<ControllerPart *> _parts();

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
    ControllerPart::Answers m_answers;
    // Declared so that a domain is built after those it holds a reference to.
    SessionPart m_session;
    CataloguePart m_catalogue;
    CartPart m_cart;
    FloorPart m_floor;
    KitchenPart m_kitchen;
    PeoplePart m_people;
    MoneyPart m_money;
    ReportsPart m_reports;
    AdminPart m_admin;
    OrdersPart m_ordersPart;
};
