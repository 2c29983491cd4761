#pragma once
// People: the customer directory, staff and delivery executives (riders).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantRole.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <optional>

struct CustomerOrder;
class PosCustomer;
struct RestaurantStaff;
struct RestaurantDeliveryExecutive;

class PeopleDomain : public DomainBase {
    Q_OBJECT

public:
    explicit PeopleDomain(Answers answers = {}, QObject *parent = nullptr);
    ~PeopleDomain() override;

    QM_LIST(RestaurantCustomer, customers);
    QM_OBSERVABLE(bool, isCustomersLoading, setIsCustomersLoading) = false;
    QM_JSON(customersPagination, setCustomersPagination);
    // How the directory's loads went (a failed load keeps the directory).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, customersLoad, setCustomersLoad);
    QM_LIST(RestaurantStaff, staffMembers);
    QM_OBSERVABLE(bool, isStaffLoading, setIsStaffLoading) = false;
    // How the directory's loads went (a failed load keeps the directory).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, staffLoad, setStaffLoad);
    QM_OBSERVABLE(QStringList, staffRoleOptions, setStaffRoleOptions);
    // Role display name -> internal role name.
    QM_OBSERVABLE(QVariantMap, roleInternalNames, setRoleInternalNames);

public:
    // The roles behind staffRoleOptions, with their permissions as the server listed them: the
    // forms offer only those the user may give.
    const QList<RestaurantRole> &staffRoles() const { return m_staffRoles; }
    void setStaffRoles(const QList<RestaurantRole> &roles) { m_staffRoles = roles; }

    QM_LIST(RestaurantDeliveryExecutive, deliveryExecutives);
    QM_OBSERVABLE(bool, isDeliveryExecutivesLoading, setIsDeliveryExecutivesLoading) = false;
    QM_OBSERVABLE(QStringList, deliveryPhoneCodes, setDeliveryPhoneCodes);
    QM_JSON(deliveryExecutivesMeta, setDeliveryExecutivesMeta);
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, deliveryExecutivesLoad, setDeliveryExecutivesLoad);

public:
    // ---- Delivery executives (people/Couriers.cpp) ----
    // A refused or failed load keeps the riders and the counts.
    QCoro::Task<> fetchDeliveryExecutivesApi(std::optional<QString> search = std::nullopt,
                                             std::optional<QString> status = std::nullopt);
    QCoro::Task<bool> addDeliveryExecutive(QString name, QString phone, QString phoneCode, QString status);
    // A phone equal to the rider's stored one (storedPhone) is sent as stored, not cut by the
    // phone rule: a save changes only what was changed.
    QCoro::Task<bool> updateDeliveryExecutive(QString executiveId, QString name, QString phone, QString phoneCode,
                                              QString status, QString storedPhone = QString());
    QCoro::Task<bool> deleteDeliveryExecutive(QString executiveId);
    QCoro::Task<> fetchDeliveryPhoneCodesApi();

    // ---- Customers (people/Customers.cpp) ----
    // The POS customer search: the server's customers for the text (sent as typed); none when
    // the request failed.
    QCoro::Task<std::optional<QList<PosCustomer>>> searchPosCustomersApi(QString text);
    // The POS customer form's creation request: name, phone, phone_code, email, address
    // (trimmed texts but the code).
    static Json posCustomerBody(const QString &name, const QString &phone, const QString &phoneCode,
                                const QString &email, const QString &address);
    // A customer created from the POS: the server's record (a member it leaves out is the typed
    // text), or the reason it was not created.
    struct PosCustomerSaved {
        std::optional<RestaurantCustomer> customer;
        QString error;
    };
    // A start while a save runs gives neither a customer nor an error.
    QCoro::Task<PosCustomerSaved> savePosCustomerApi(QString name, QString phone, QString phoneCode, QString email,
                                                     QString address);
    // A failed directory load keeps the list it had.
    QCoro::Task<> fetchCustomersApi(std::optional<QString> search = std::nullopt);
    // A blank e-mail or address is left out of a new customer and sent blank by an update.
    QCoro::Task<bool> addCustomerApi(QString name, QString phone, QString email, QString address);
    // A phone equal to the customer's stored one (storedPhone) is sent as stored, not by the
    // phone rule: a save changes only what was changed.
    QCoro::Task<bool> updateCustomerApi(QString customerId, QString name, QString phone, QString email,
                                        QString address, QString storedPhone = QString());
    QCoro::Task<bool> deleteCustomerApi(QString customerId, QString name);
    QCoro::Task<QList<CustomerOrder>> fetchCustomerOrdersApi(QString customerId);
    // Creates the customer of each row (name, phone, e-mail, address) as addCustomerApi sends
    // it, without banners, then reloads the directory once when any was accepted. Per row: ""
    // when accepted, else the reason it was refused.
    QCoro::Task<QStringList> importCustomersApi(QList<QStringList> rows);
    // The phone as the customer requests send it: digits only, a leading "91" cut from more
    // than ten digits.
    static QString customerPhoneDigits(const QString &phone);
    // Why the customer and rider forms refuse a phone: one that is not blank yet holds no digit
    // (the requests send its digits only). "" for any other phone.
    static QString phoneProblem(const QString &phone);

    // ---- Staff (people/Staff.cpp) ----
    // A failed load keeps the directory; an update succeeds only when the details were saved
    // and, when the role changed, the role too. Adding and updating give true when the server
    // accepted the change.
    QCoro::Task<> fetchStaffApi();
    QCoro::Task<bool> addStaff(QString email, QString name, QString password, QString phone, QString phoneCode,
                               QString roleName);
    QCoro::Task<bool> updateStaff(QString email, QString staffId, QString name, QString password, QString phone,
                                  QString phoneCode, QString roleName);
    // True when the server deleted the member.
    QCoro::Task<bool> deleteStaff(QString staffId);
    // The internal role name the server expects for a display name (exact key, then any case,
    // else the name itself).
    QString resolveRoleInternalName(const QString &roleName) const;

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // Two role names name the same role (tidied names, or internal names, in any case).
    bool sameRole(const QString &a, const QString &b) const;

    QList<RestaurantRole> m_staffRoles;
};
