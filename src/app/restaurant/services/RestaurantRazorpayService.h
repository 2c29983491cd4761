#pragma once
// The payment-gateway service of the checkout: registered beside the backend client; it opens
// no checkout and holds nothing.
#include <QtCore/QObject>

class RestaurantRazorpayService : public QObject {
    Q_OBJECT

public:
    explicit RestaurantRazorpayService(QObject *parent = nullptr) : QObject(parent) {}
    // Run once when the dependency container registers it; nothing to do.
    void onInit() {}
};
