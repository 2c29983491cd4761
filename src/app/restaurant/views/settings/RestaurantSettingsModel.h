#pragma once
// The view model of the restaurant settings screen: the general tab's form (filled from the
// loaded settings, saved through the controller), the pending logo and its upload, and the
// taxes tab's texts and dialogs.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

class AdminDomain;
class SessionDomain;
class RestaurantListModel;
struct RestaurantSettingsData;

class ListLoadNotice;
class RestaurantSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // How the tax list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(int tabIndex MEMBER m_tabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY formChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY formChanged)
    Q_PROPERTY(QString upi READ upi WRITE setUpi NOTIFY formChanged)
    Q_PROPERTY(bool upiValid READ upiValid NOTIFY formChanged)
    Q_PROPERTY(QString upiCheck READ upiCheck NOTIFY formChanged)
    Q_PROPERTY(QString upiPreview READ upiPreview NOTIFY formChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY recordChanged)
    // How the settings record's loads went: the failure with "Retry" while none was loaded.
    Q_PROPERTY(ListLoadNotice *settingsNotice READ settingsNotice CONSTANT)
    // The general tab: "form" once a record is loaded, else "failed" or "loading".
    Q_PROPERTY(QString formState READ formState NOTIFY recordChanged)
    // Save is offered only for a loaded record: a form that never loaded would send blanks.
    Q_PROPERTY(bool canSave READ canSave NOTIFY recordChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY recordChanged)
    Q_PROPERTY(bool live READ live NOTIFY recordChanged)
    Q_PROPERTY(QString headerName READ headerName NOTIFY recordChanged)
    Q_PROPERTY(QString approvalText READ approvalText NOTIFY recordChanged)
    Q_PROPERTY(QString currencyLine READ currencyLine NOTIFY recordChanged)
    Q_PROPERTY(QString customerSiteUrl READ customerSiteUrl NOTIFY recordChanged)
    Q_PROPERTY(QString currencyChoice READ currencyChoice NOTIFY recordChanged)
    Q_PROPERTY(QString dialCodeLabel READ dialCodeLabel CONSTANT)
    Q_PROPERTY(QString timezoneLabel READ timezoneLabel CONSTANT)
    Q_PROPERTY(QString logoSource READ logoSource NOTIFY logoChanged)
    Q_PROPERTY(bool logoPending READ logoPending NOTIFY logoChanged)
    Q_PROPERTY(bool uploadingLogo READ uploadingLogo NOTIFY logoChanged)
    // Whether the picture picker can take a picture with a camera here ("Take Photo").
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable NOTIFY logoChanged)
    Q_PROPERTY(QString logoSheetHint READ logoSheetHint CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(RestaurantListModel *taxes READ taxes CONSTANT)
    Q_PROPERTY(QString taxListState READ taxListState NOTIFY taxesChanged)
    Q_PROPERTY(QString taxTotal READ taxTotal NOTIFY taxesChanged)
    Q_PROPERTY(QString taxSources READ taxSources NOTIFY taxesChanged)
    Q_PROPERTY(bool taxSaving READ taxSaving NOTIFY taxSavingChanged)
    // Saving the profile, the logo and the tax rates: only for a user who may manage settings.
    Q_PROPERTY(bool canManage READ canManage NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    ListLoadNotice *settingsNotice() const { return m_settingsNotice; }
    QString formState() const;
    bool canSave() const { return canManage() && loaded(); }
    explicit RestaurantSettingsModel(QObject *parent = nullptr);
    RestaurantSettingsModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool upiValid() const;
    QString upiCheck() const;
    QString upiPreview() const;
    bool loaded() const;
    bool live() const;
    QString statusText() const;
    QString headerName() const;
    QString approvalText() const;
    QString currencyLine() const;
    QString customerSiteUrl() const;
    QString currencyChoice() const { return m_currencyChoice; }
    QString dialCodeLabel() const { return QStringLiteral("+91 (India)"); }
    QString timezoneLabel() const { return QStringLiteral("Asia/Kolkata (IST +05:30)"); }
    QString logoSource() const;
    bool logoPending() const { return !m_pendingLogo.isEmpty(); }
    QString pendingLogoPath() const { return m_pendingLogo; }
    bool uploadingLogo() const { return m_uploadingLogo; }
    bool cameraAvailable() const;
    QString logoSheetHint() const;
    bool saving() const;
    RestaurantListModel *taxes() const;
    QString taxListState() const;
    QString taxTotal() const;
    QString taxSources() const;

    // The form's fields as typed: each change lets the form be saved again (see save()).
    QString name() const { return m_name; }
    QString email() const { return m_email; }
    QString phone() const { return m_phone; }
    QString address() const { return m_address; }
    QString upi() const { return m_upi; }
    void setName(const QString &v) { edit(m_name, v); }
    void setEmail(const QString &v) { edit(m_email, v); }
    void setPhone(const QString &v) { edit(m_phone, v); }
    void setAddress(const QString &v) { edit(m_address, v); }
    void setUpi(const QString &v) { edit(m_upi, v); }
    void setFields(const QString &name, const QString &email, const QString &phone, const QString &address,
                   const QString &upi);

    // The first frame: fills from a loaded record and starts loading the settings and taxes.
    Q_INVOKABLE void start();
    // Pull-to-refresh: loads the settings, then the taxes, then fills the form.
    Q_INVOKABLE void refresh();
    QCoro::Task<> reload();
    // "Retry" of the settings' failure.
    Q_INVOKABLE void retrySettings();

    // "Save Changes" / "Save Restaurant Settings". One save per filling of the form, as a form
    // that closes: none while one is sent, and none once the server accepted one, until a field
    // is edited or a logo picked (a tap after the answer of a burst of taps sends nothing more).
    Q_INVOKABLE void submitSave();
    QCoro::Task<bool> save();

    Q_INVOKABLE void copyCustomerSite();
    Q_INVOKABLE void copyUpi();

    // "Take Photo" / "Choose Gallery": a picked picture becomes the pending logo, and
    // logoPicked() asks for the confirmation.
    Q_INVOKABLE void pickLogo(bool camera);
    // Keeps a file as the pending logo when it holds a whole PNG, JPEG, WEBP or GIF picture that
    // can be read here, of at most the server's size; false
    // (with the error banner) otherwise.
    Q_INVOKABLE bool adoptLogo(const QString &path);
    // "Upload Now".
    Q_INVOKABLE void submitLogoUpload();
    QCoro::Task<bool> uploadLogo();

    // Taxes tab.
    Q_INVOKABLE QString taxPercentLabel(double percent) const;
    Q_INVOKABLE QString taxDetail(qint64 id) const;
    Q_INVOKABLE QString taxDeleteQuestion(int row) const;
    Q_INVOKABLE QString percentFieldText(double percent) const;
    // "Create Tax" / "Save": false (with the error banner: a blank name, a percentage that is
    // not a number or out of 0 to 100) when nothing is sent; else the request starts, taxSaving
    // holds while it runs, and taxSaved() follows once the server accepted it. The dialog stays
    // open, with what was typed, until then. One tax goes per opening of the dialog
    // (openTaxForm): a tap while it closes after the server took it sends nothing.
    Q_INVOKABLE void openTaxForm() { m_taxForm.restart(); }
    Q_INVOKABLE bool submitAddTax(const QString &name, const QString &percent);
    Q_INVOKABLE bool submitEditTax(qint64 id, const QString &name, const QString &percent);
    bool taxSaving() const { return m_taxSaving; }
    Q_INVOKABLE void deleteTax(qint64 id);

    static inline const QString &managePermission = quenmora::permissions::manageSettings;
    bool canManage() const { return m_rights.allows(managePermission); }

Q_SIGNALS:
    void permissionsChanged();
    void tabIndexChanged();
    void formChanged();
    void recordChanged();
    void logoChanged();
    void savingChanged();
    void taxesChanged();
    void logoPicked();
    void taxSavingChanged();
    void taxSaved();

private:
    void populate(const RestaurantSettingsData &settings);
    void edit(QString &field, const QString &value);
    QCoro::Task<> pickLogoAsync(bool camera);
    // The tax dialog's checks; the percentage when they pass.
    std::optional<double> checkedTax(const QString &name, const QString &percent) const;
    void runTaxSave(QCoro::Task<bool> save);
    // The four optional values of a save: the typed text, sent even when cleared. The theme
    // colour has no field here and is not sent: the server keeps the one it holds.
    struct Values;
    Values values() const;

    SessionDomain &m_session;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    int m_tabIndex = 0;
    QString m_name;
    QString m_email;
    QString m_phone;
    QString m_address;
    QString m_upi;
    QString m_currencyChoice = QStringLiteral("INR (₹)");
    QString m_pendingLogo;
    bool m_uploadingLogo = false;
    bool m_taxSaving = false;
    quenmora::controller::FormSubmission m_taxForm;
    quenmora::controller::FormSubmission m_saveForm;
    ListLoadNotice *m_loadNotice;
    ListLoadNotice *m_settingsNotice;
};
