#pragma once
// What every view model is given: the application's domain objects. A view model keeps a
// reference to each domain it uses (m_cart, m_orders, ...) and includes only their headers.
//
//   explicit PosThing(QObject *parent = nullptr);               // made by QML: the app's domains
//   PosThing(const quenmora::views::Domains &domains, QObject *parent = nullptr);
//
// A test builds its own controller and passes it by reference: PosThing thing(controller). A
// pointer alone would be taken as the parent (the controller is a QObject).
class RestaurantController;
class SessionDomain;
class CatalogueDomain;
class CartDomain;
class OrdersDomain;
class KitchenDomain;
class FloorDomain;
class PeopleDomain;
class MoneyDomain;
class ReportsDomain;
class AdminDomain;

namespace quenmora::views {

struct Domains {
    // The domains of this controller (which outlives every view model given them).
    Domains(RestaurantController &controller);  // NOLINT(google-explicit-constructor): tests pass a controller
    Domains(RestaurantController *controller) : Domains(*controller) {}  // NOLINT

    RestaurantController &controller;  // for the shell alone: module loads and sign-out hooks
    SessionDomain &session;
    CatalogueDomain &catalogue;
    CartDomain &cart;
    OrdersDomain &orders;
    KitchenDomain &kitchen;
    FloorDomain &floor;
    PeopleDomain &people;
    MoneyDomain &money;
    ReportsDomain &reports;
    AdminDomain &admin;
};

// The application's domains, for view models QML makes: the controller registered in the
// dependency container (made and registered when there is none).
Domains appDomains();

}  // namespace quenmora::views
