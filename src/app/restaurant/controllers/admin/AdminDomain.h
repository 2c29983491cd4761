#pragma once
// Administration: the permission test and gate, the user's permissions, roles and the role
// matrix (Permissions.cpp, Roles.cpp), the WhatsApp billing link (WhatsApp.cpp), the restaurant's
// settings and its taxes (SettingsAndTaxes.cpp).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/controllers/common/ReadBack.h"
#include "restaurant/services/Reply.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

struct RestaurantRole;
struct RestaurantPermission;
struct RestaurantSettingsData;
struct RestaurantTaxRecord;
class PeopleDomain;

class AdminDomain : public DomainBase {
    Q_OBJECT

public:
    // people: the staff forms' role names follow the role list.
    AdminDomain(PeopleDomain &people, Answers answers = {}, QObject *parent = nullptr);
    ~AdminDomain() override;

    // ---- Roles and permissions (admin/Permissions.cpp, admin/Roles.cpp) ----
    QM_LIST(RestaurantRole, roles);
    QM_LIST(RestaurantPermission, permissions);
    QM_OBSERVABLE(bool, isRolesLoading, setIsRolesLoading) = false;
    // How the role matrix's and the tax list's loads went (a failed load keeps what it had).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, rolesLoad, setRolesLoad);
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, taxesLoad, setTaxesLoad);
    QM_SELECTION(QString, selectedRoleName, setSelectedRoleName);
    QM_OBSERVABLE(QStringList, userPermissions, setUserPermissions);
    QM_OBSERVABLE(QStringList, userRoles, setUserRoles);
    QM_OBSERVABLE(QStringList, userRoleNames, setUserRoleNames);
    // The user's role is the built-in administrator role, known by its identity (the sign-in's
    // and the permissions answer's "role"), never by its name.
    QM_OBSERVABLE(bool, userIsAdministrator, setUserIsAdministrator) = false;
    QM_OBSERVABLE(bool, isUserPermissionsLoading, setIsUserPermissionsLoading) = false;

public:
    // The built-in administrator role passes every name; other roles need the permission
    // (trimmed, any case), whatever their names.
    bool hasUserPermission(const QString &name) const;
    // Rights cannot be borrowed: the user may give a role (to a new account or in a role
    // change), or act on an account that holds it, only when every permission of the role is
    // the user's own; the administrator role only when the user is an administrator. A
    // permission the role holds that the client cannot name counts as one the user lacks.
    bool mayGiveRole(const RestaurantRole &role) const;
    // A cell of the role matrix: a permission is granted, and withdrawn, only by a user who
    // holds it; nobody changes the administrator role, which holds every permission.
    bool mayChange(const RestaurantRole &role, const RestaurantPermission &permission) const;
    // Runs action when the permission is held; otherwise asks for the "Access Denied" dialog.
    void enforcePermission(QObject *context, const QString &name, const std::function<void()> &action);
    // Asks the shell to show the "Access Denied" dialog (permissionDenied).
    void showPermissionDeniedDialog(QObject *context, const QString &name);
    // The dialog's title and text.
    static QString permissionDeniedTitle();
    static QString permissionDeniedText(const QString &name);
    Q_SIGNAL void permissionDenied(QObject *context, const QString &title, const QString &text);

    QCoro::Task<> fetchUserPermissionsApi();
    QCoro::Task<> fetchRolesAndPermissions();
    QCoro::Task<bool> togglePermission(qint64 roleId, qint64 permissionId);

    // The three built-in roles (a new list on every call) and the 37 built-in permissions.
    static QList<RestaurantRole> defaultRoles();
    static const QList<RestaurantPermission> &defaultPermissions();

    // Creates a role (copying another role's permissions when asked); the new role from the
    // reloaded list, or none.
    QCoro::Task<std::optional<RestaurantRole>> createRoleApi(QString roleName,
                                                             std::optional<qint64> copyFromRoleId = std::nullopt);
    // Default roles are never deleted.
    QCoro::Task<bool> deleteRoleApi(qint64 roleId);

    // ---- WhatsApp billing link (admin/WhatsApp.cpp) ----
    QM_OBSERVABLE(QString, whatsAppStatus, setWhatsAppStatus) = QStringLiteral("unknown");
    QM_OBSERVABLE(QString, whatsAppQr, setWhatsAppQr);
    QM_OBSERVABLE(QString, whatsAppAccountName, setWhatsAppAccountName);
    QM_JSON(whatsAppInfo, setWhatsAppInfo);
    QM_OBSERVABLE(bool, isWhatsAppStatusLoading, setIsWhatsAppStatusLoading) = false;
    QM_OBSERVABLE(bool, isWhatsAppTestSending, setIsWhatsAppTestSending) = false;
    QM_OBSERVABLE(bool, isWhatsAppRestarting, setIsWhatsAppRestarting) = false;
    QM_OBSERVABLE(bool, isWhatsAppLoggingOut, setIsWhatsAppLoggingOut) = false;

public:
    // Reads the link state; a failed read keeps the previous state and says so (with a banner
    // unless silent).
    QCoro::Task<> fetchWhatsAppStatusLiveApi(bool silent = false);
    Q_PROPERTY(bool isWhatsAppConnected READ isWhatsAppConnected NOTIFY whatsAppStatusChanged)
    bool isWhatsAppConnected() const;
    QCoro::Task<bool> restartWhatsAppClientLiveApi();
    QCoro::Task<bool> logoutWhatsAppClientLiveApi();
    // Confirmed, refused, or unknown when its answer was lost: the message may have gone.
    QCoro::Task<quenmora::api::WriteOutcome> sendWhatsAppTestMessageLiveApi(QString message, QString phone);
    // The phone the test message goes to: digits only, "91" before exactly ten digits.
    static QString whatsAppPhoneDigits(const QString &phone);
    // How long restart and disconnect wait before re-reading the state (1.5 s; tests shorten it).
    int whatsAppSettleMs() const { return m_whatsAppSettleMs; }
    void setWhatsAppSettleMs(int ms) { m_whatsAppSettleMs = ms; }

    // ---- Settings and taxes (admin/SettingsAndTaxes.cpp) ----
    QM_RECORD(RestaurantSettingsData, restaurantSettings, setRestaurantSettings);
    QM_OBSERVABLE(bool, isSettingsLoading, setIsSettingsLoading) = false;
    // How the settings record's loads went (a failed load keeps the record it had).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, settingsLoad, setSettingsLoad);
    QM_OBSERVABLE(bool, isSettingsSaving, setIsSettingsSaving) = false;
    QM_LIST(RestaurantTaxRecord, taxRecords);
    QM_OBSERVABLE(bool, isTaxesLoading, setIsTaxesLoading) = false;

public:
    // What the settings and taxes change outside administration (the session and the POS), set by
    // the controller; a domain alone leaves them empty.
    struct SessionHooks {
        // The settings name the restaurant.
        std::function<void(const QString &name)> restaurantNamed;
        // A reply's "restaurant" map becomes the session's restaurant profile (stored).
        std::function<QCoro::Task<>(const Json &reply)> adoptProfile;
        // The taxes were loaded: the POS takes them when it has none of its own.
        std::function<void(const QList<RestaurantTaxRecord> &taxes)> taxesLoaded;
    };
    void setSessionHooks(SessionHooks hooks) { m_hooks = std::move(hooks); }

    QCoro::Task<> fetchTaxesApi();
    QCoro::Task<> fetchRestaurantSettingsApi();
    // The origin the backend client sends its requests to (a stored logo path is relative to
    // it); none while no client is registered.
    std::optional<QString> backendOrigin() const;
    // The logo goes as a multipart upload when a path is given. A value given blank is sent blank
    // (the server clears it); a value not given is left out.
    QCoro::Task<bool> updateRestaurantSettingsApi(QString name, std::optional<QString> address = std::nullopt,
                                                  std::optional<QString> email = std::nullopt,
                                                  std::optional<QString> phoneNumber = std::nullopt,
                                                  std::optional<QString> upiId = std::nullopt,
                                                  std::optional<QString> themeHex = std::nullopt,
                                                  std::optional<QString> logoPath = std::nullopt);
    QCoro::Task<bool> createTaxApi(QString name, double percent);
    QCoro::Task<bool> updateTaxApi(qint64 taxId, QString name, double percent);
    QCoro::Task<bool> deleteTaxApi(qint64 taxId);

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    QCoro::Task<> _adoptRestaurantProfile(const Json &reply);
    // The roles the server lists: what a role write whose answer was lost reads back.
    static quenmora::controller::ListRead _rolesOnServer();

    PeopleDomain &m_people;
    SessionHooks m_hooks;
    int m_whatsAppSettleMs = 1500;
};
