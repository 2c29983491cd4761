/*
 * Backs the settings screen, with its general form, restaurant logo and list of taxes. AdminDomain
 * holds the loaded records; its change signals refill the form and are passed on as the model's
 * own, after which QML reads the getters again. What the user types stays in member strings until
 * save() or uploadLogo() trims it and sends it through one shared update call. A picture has to
 * pass adoptLogo() before it becomes the pending logo that both can send. FormSubmission objects
 * limit repeated taps: begin() claims the form, end() reports the outcome and restart() opens it
 * again. Coroutines hold the model in a QPointer, because it can be destroyed while they wait.
 */
#include "restaurant/views/settings/RestaurantSettingsModel.h"

#include "restaurant/controllers/common/WriteGate.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/settings/RestaurantSettingsRules.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace rules = quenmora::settings;

// The header only declares this type, so it is complete in this source file alone. values() sets
// all four members, so a cleared field goes out as an empty text and not as a missing value.
struct RestaurantSettingsModel::Values {
    std::optional<QString> phone, email, address, upi;
};

RestaurantSettingsModel::RestaurantSettingsModel(QObject *parent)
    : RestaurantSettingsModel(quenmora::views::appDomains(), parent)
{
}

// The domains are held by reference and not owned. Both notices are children of the model and are
// deleted with it.
RestaurantSettingsModel::RestaurantSettingsModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the taxes"), this)),
      m_settingsNotice(new ListLoadNotice(QStringLiteral("the restaurant settings"), this))
{
    m_settingsNotice->follow(m_admin, &AdminDomain::settingsLoad, &AdminDomain::settingsLoadChanged, nullptr,
                             [this] { return loaded(); });
    // formState() depends on the notice and the loading flag as well as on the record, so each of
    // them has to raise recordChanged. Otherwise the tab could stay on "loading" after a failed
    // load.
    connect(m_settingsNotice, &ListLoadNotice::changed, this, &RestaurantSettingsModel::recordChanged);
    connect(&m_admin, &AdminDomain::isSettingsLoadingChanged, this, &RestaurantSettingsModel::recordChanged);
    m_loadNotice->follow(m_admin, &AdminDomain::taxesLoad, &AdminDomain::taxesLoadChanged, m_admin.taxRecordsModel(),
                         [this] { return !m_admin.taxRecords().isEmpty(); });
    // The tax texts ask the notice whether the list is unknown, so they have to be read again when
    // it changes, even if no row did.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantSettingsModel::taxesChanged);

    // Without a record the name comes from the session, so the field need not start blank.
    m_name = m_admin.restaurantSettings() ? m_admin.restaurantSettings()->name : m_session.restaurantName();
    // A record loaded before this model existed sends it no change signal, so the form is filled
    // here.
    if (m_admin.restaurantSettings())
        populate(*m_admin.restaurantSettings());
    // The signals go out even when the record is gone: loaded() has then turned false, and the
    // texts read from the record have to follow.
    connect(&m_admin, &AdminDomain::restaurantSettingsChanged, this, [this] {
        if (m_admin.restaurantSettings())
            populate(*m_admin.restaurantSettings());
        Q_EMIT recordChanged();
        Q_EMIT logoChanged();
    });
    // The gate is shared, so this can fire for other writes too; saving() looks up its own key
    // each time.
    connect(&quenmora::controller::WriteGate::instance(), &quenmora::controller::WriteGate::changed, this,
            &RestaurantSettingsModel::savingChanged);
    connect(&m_admin, &AdminDomain::isTaxesLoadingChanged, this, &RestaurantSettingsModel::taxesChanged);
    connect(m_admin.taxRecordsModel(), &RestaurantListModel::changed, this, &RestaurantSettingsModel::taxesChanged);
}

// ---- General tab ---------------------------------------------------------------------------

void RestaurantSettingsModel::populate(const RestaurantSettingsData &settings)
{
    // An empty value in the record is skipped and the field keeps its text: with no phone number
    // in the record, m_phone stays as it was, while a filled value replaces what was typed.
    const std::pair<QString *, const QString *> fields[] = {
        {&m_name, &settings.name},       {&m_phone, &settings.phoneNumber}, {&m_email, &settings.email},
        {&m_address, &settings.address}, {&m_upi, &settings.upiId},
    };
    for (const auto &[field, value] : fields) {
        if (!value->isEmpty())
            *field = *value;
    }
    // The symbol decides: a record with a currency code but no symbol leaves the current choice
    // standing.
    if (!settings.currencySymbol.isEmpty())
        m_currencyChoice = rules::currencyText(settings.currencyCode, settings.currencySymbol);
    // The fields are written directly and not through edit(), so a refill gives one signal and
    // does not count as an edit that would allow another save.
    Q_EMIT formChanged();
}

void RestaurantSettingsModel::edit(QString &field, const QString &value)
{
    // Writing back the same text is no edit: it neither reopens the form for saving nor emits a
    // signal that could loop through a binding.
    if (field == value)
        return;
    field = value;
    m_saveForm.restart();
    Q_EMIT formChanged();
}

// Replaces the five fields with a single formChanged. Unlike edit(), it reopens the form for
// saving even when the texts are the same.
void RestaurantSettingsModel::setFields(const QString &name, const QString &email, const QString &phone,
                                        const QString &address, const QString &upi)
{
    m_name = name;
    m_email = email;
    m_phone = phone;
    m_address = address;
    m_upi = upi;
    m_saveForm.restart();
    Q_EMIT formChanged();
}

bool RestaurantSettingsModel::upiValid() const { return rules::upiLooksValid(m_upi); }
QString RestaurantSettingsModel::upiCheck() const { return rules::upiCheckText(m_upi); }
QString RestaurantSettingsModel::upiPreview() const { return rules::upiPreview(m_upi, m_name); }
bool RestaurantSettingsModel::loaded() const { return bool(m_admin.restaurantSettings()); }
QString RestaurantSettingsModel::formState() const
{
    if (loaded())
        return QStringLiteral("form");
    // The notice may still show the last failure while a retry runs; the loading flag takes
    // precedence, so the tab then says "loading".
    return m_settingsNotice->shown() && !m_admin.isSettingsLoading() ? QStringLiteral("failed") : QStringLiteral("loading");
}

bool RestaurantSettingsModel::live() const { return loaded() && m_admin.restaurantSettings()->isActive; }

QString RestaurantSettingsModel::statusText() const
{
    if (!loaded())
        return {};
    return live() ? QStringLiteral("Live") : QStringLiteral("Inactive");
}

// Reads the record and not m_name, so the header does not follow the typing.
QString RestaurantSettingsModel::headerName() const
{
    const QString name = loaded() ? m_admin.restaurantSettings()->name : QString();
    return name.isEmpty() ? QStringLiteral("Restaurant") : name;
}

QString RestaurantSettingsModel::approvalText() const
{
    const QString status = loaded() ? m_admin.restaurantSettings()->approvalStatus : QString();
    return status.isEmpty() ? QStringLiteral("Approved") : status;
}

QString RestaurantSettingsModel::currencyLine() const
{
    if (!loaded() || m_admin.restaurantSettings()->currencySymbol.isEmpty())
        return {};
    const RestaurantSettingsData &s = *m_admin.restaurantSettings();
    return QStringLiteral("Currency: ") + rules::currencyText(s.currencyCode, s.currencySymbol);
}

QString RestaurantSettingsModel::customerSiteUrl() const
{
    return loaded() ? m_admin.restaurantSettings()->customerSiteUrl : QString();
}

QString RestaurantSettingsModel::logoSource() const
{
    if (!m_pendingLogo.isEmpty())
        return QUrl::fromLocalFile(m_pendingLogo).toString();
    if (!loaded() || m_admin.restaurantSettings()->logoUrl.isEmpty())
        return {};
    // The origin the backend client sends its requests to.
    const std::optional<QString> origin = m_admin.backendOrigin();
    return origin ? rules::logoAddress(m_admin.restaurantSettings()->logoUrl, *origin)
                  : rules::logoAddress(m_admin.restaurantSettings()->logoUrl);
}

namespace {
// Has to equal the key under which the controller runs this write, or saving() would never see it.
const QString settingsWrite = QStringLiteral("updateRestaurantSettingsApi");
}  // namespace

// The save runs (the settings' one write at a time, WriteGate.h): "Save" and "Upload Now" are busy.
bool RestaurantSettingsModel::saving() const { return quenmora::controller::WriteGate::running(settingsWrite); }

bool RestaurantSettingsModel::cameraAvailable() const
{
    // There may be no picker, which counts as having no camera.
    const quenmora::platform::FileSelection *picker = quenmora::platform::fileSelection();
    return picker && picker->hasCamera();
}

QString RestaurantSettingsModel::logoSheetHint() const { return rules::logoSheetHint(); }

void RestaurantSettingsModel::start()
{
    // Shows the record already held at once; the loads below run on their own and report through
    // the domain's signals.
    if (m_admin.restaurantSettings())
        populate(*m_admin.restaurantSettings());
    DomainBase::startDetached(m_admin.fetchRestaurantSettingsApi(), "fetchRestaurantSettingsApi");
    DomainBase::startDetached(m_admin.fetchTaxesApi(), "fetchTaxesApi");
}

void RestaurantSettingsModel::retrySettings()
{
    DomainBase::startDetached(m_admin.fetchRestaurantSettingsApi(), "fetchRestaurantSettingsApi");
}

void RestaurantSettingsModel::refresh()
{
    // The model is passed as a parameter and not captured: the lambda object dies at the end of
    // this statement, while parameters are copied into the coroutine's frame and outlive each
    // wait.
    [](QPointer<RestaurantSettingsModel> self) -> QCoro::Task<> {
        if (self)
            co_await self->reload();
    }(this);
}

QCoro::Task<> RestaurantSettingsModel::reload()
{
    QPointer<RestaurantSettingsModel> self(this);
    // Held locally because m_admin may not be reached through the model once it has been destroyed
    // during a wait.
    QPointer<AdminDomain> admin(&m_admin);
    co_await admin->fetchRestaurantSettingsApi();
    if (admin)
        co_await admin->fetchTaxesApi();
    // Fills the form directly, so a pull puts the record's filled values back over typed text even
    // if the record did not change.
    if (self && admin && admin->restaurantSettings())
        self->populate(*admin->restaurantSettings());
}

RestaurantSettingsModel::Values RestaurantSettingsModel::values() const
{
    Values v;
    v.phone = m_phone.trimmed();
    v.email = m_email.trimmed();
    v.address = m_address.trimmed();
    v.upi = m_upi.trimmed();
    return v;
}

void RestaurantSettingsModel::submitSave()
{
    if (!m_rights.enforce(managePermission))
        return;
    [](QPointer<RestaurantSettingsModel> self) -> QCoro::Task<> {
        if (self)
            co_await self->save();
    }(this);
}

// Returns true only when the server accepted the form. The name and the record are checked before
// begin(), so a refused form claims nothing and needs no end().
QCoro::Task<bool> RestaurantSettingsModel::save()
{
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        RestaurantSnackbar::error(rules::nameMissing);
        co_return false;
    }
    if (!loaded()) {
        RestaurantSnackbar::error(rules::notLoaded);
        co_return false;
    }
    // Refuses while a save is under way or after an accepted one. From here on, end() has to be
    // reached with the result, or the form would stay claimed.
    if (!m_saveForm.begin())
        co_return false;
    QPointer<RestaurantSettingsModel> self(this);
    QPointer<SessionDomain> session(&m_session);
    // The values and the logo path are copied before the wait, so later typing does not alter what
    // is sent.
    const Values v = values();
    const std::optional<QString> logo = m_pendingLogo.isEmpty() ? std::nullopt : std::optional<QString>(m_pendingLogo);
    const bool ok
        = co_await m_admin.updateRestaurantSettingsApi(name, v.address, v.email, v.phone, v.upi, std::nullopt, logo);
    if (self)
        self->m_saveForm.end(ok);
    if (!ok)
        co_return false;
    // The session has its own guard and gets the new name even if the screen was closed meanwhile,
    // but only after the server accepted it.
    if (session)
        session->setRestaurantName(name);
    if (self) {
        // The picture went with the form; with the pending path cleared, logoSource() goes back to
        // the record's logo.
        self->m_pendingLogo.clear();
        Q_EMIT self->logoChanged();
    }
    co_return true;
}

void RestaurantSettingsModel::copyCustomerSite()
{
    RestaurantClipboard::setText(customerSiteUrl());
    RestaurantSnackbar::info(QStringLiteral("Customer site link copied"));
}

void RestaurantSettingsModel::copyUpi()
{
    // Copies the text in the form, saved or not, without outer blanks; a blank one leaves the
    // clipboard alone.
    const QString upi = m_upi.trimmed();
    if (upi.isEmpty())
        return;
    RestaurantClipboard::setText(upi);
    RestaurantSnackbar::info(QStringLiteral("UPI ID copied to clipboard"));
}

// ---- Logo ----------------------------------------------------------------------------------

void RestaurantSettingsModel::pickLogo(bool camera)
{
    if (!m_rights.enforce(managePermission))
        return;
    [](QPointer<RestaurantSettingsModel> self, bool camera) -> QCoro::Task<> {
        if (self)
            co_await self->pickLogoAsync(camera);
    }(this, camera);
}

QCoro::Task<> RestaurantSettingsModel::pickLogoAsync(bool camera)
{
    using quenmora::platform::PickResult;
    QPointer<RestaurantSettingsModel> self(this);
    quenmora::platform::FileSelection *picker = quenmora::platform::fileSelection();
    if (!picker) {
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: no picture picker is available"));
        co_return;
    }
    if (camera && !picker->hasCamera()) {
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: no camera is available on this computer"));
        co_return;
    }
    const QString title = QStringLiteral("Change Restaurant Logo");
    // One co_await per statement: GCC 12 mishandles co_await inside a conditional expression.
    PickResult result;
    if (camera)
        result = co_await picker->takePicture(title);
    else
        result = co_await picker->selectImage(title);
    // The picker can stay open for long, and the model may be gone when it answers.
    if (!self)
        co_return;
    // Any other status ends silently. A file that adoptLogo() refuses has already been reported
    // there, so nothing is added here.
    if (result.status == PickResult::Status::Failed)
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: ") + result.error);
    else if (result.status == PickResult::Status::Picked && adoptLogo(result.path))
        Q_EMIT logoPicked();
}

// Checks from cheap to costly: the size, then the first 16 bytes, then a full decode. A refusal at
// any step leaves an earlier pending logo in place.
bool RestaurantSettingsModel::adoptLogo(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: ") + file.errorString());
        return false;
    }
    if (file.size() > rules::logoMaxBytes) {
        // Whole-number division: a limit of 1.5 MB would read as 1.
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: the logo may not be larger than %1 MB")
                                      .arg(rules::logoMaxBytes / (1024 * 1024)));
        return false;
    }
    if (!rules::logoImageKind(file.read(16))) {
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: the logo must be a PNG, JPEG, WEBP or GIF picture"));
        return false;
    }
    // A file that only begins like a picture would show as a blank logo: the whole picture must
    // be read here.
    file.seek(0);
    QImageReader reader(&file);
    // The content decides the format and not the file name, so a PNG named photo.jpg is still
    // read.
    reader.setDecideFormatFromContent(true);
    if (reader.read().isNull()) {
        RestaurantSnackbar::error(QStringLiteral("Failed to pick image: ") + QFileInfo(path).fileName()
                                  + QStringLiteral(" could not be read as a picture"));
        return false;
    }
    // Only the path is kept, not the picture, so the file has to stay in place until it is sent.
    m_pendingLogo = path;
    // A new picture counts as an edit: the form may be saved again after an accepted save.
    m_saveForm.restart();
    Q_EMIT logoChanged();
    return true;
}

void RestaurantSettingsModel::submitLogoUpload()
{
    [](QPointer<RestaurantSettingsModel> self) -> QCoro::Task<> {
        if (self)
            co_await self->uploadLogo();
    }(this);
}

// Sends the whole form, including unsaved edits, together with the picture. It tracks its progress
// in m_uploadingLogo and not in m_saveForm.
QCoro::Task<bool> RestaurantSettingsModel::uploadLogo()
{
    if (m_pendingLogo.isEmpty())
        co_return false;
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        RestaurantSnackbar::error(rules::nameMissing);
        co_return false;
    }
    // The upload sends the form with the picture.
    if (!loaded()) {
        RestaurantSnackbar::error(rules::notLoaded);
        co_return false;
    }
    QPointer<RestaurantSettingsModel> self(this);
    m_uploadingLogo = true;
    Q_EMIT logoChanged();
    const Values v = values();
    const QString logo = m_pendingLogo;
    const bool ok
        = co_await m_admin.updateRestaurantSettingsApi(name, v.address, v.email, v.phone, v.upi, std::nullopt, logo);
    if (self) {
        self->m_uploadingLogo = false;
        // After a failure the picture stays pending, so the upload can be tried again.
        if (ok)
            self->m_pendingLogo.clear();
        Q_EMIT self->logoChanged();
    }
    co_return ok;
}

// ---- Taxes ---------------------------------------------------------------------------------

RestaurantListModel *RestaurantSettingsModel::taxes() const { return m_admin.taxRecordsModel(); }

// Rows come first, so a reload does not replace a filled list with "loading". Without rows, a
// failed load is told apart from a list that is really empty.
QString RestaurantSettingsModel::taxListState() const
{
    if (!m_admin.taxRecords().isEmpty())
        return QStringLiteral("rows");
    if (m_admin.isTaxesLoading())
        return QStringLiteral("loading");
    return m_loadNotice->listUnknown() ? QStringLiteral("failed") : QStringLiteral("empty");
}

// No rate is summed from taxes that could not be loaded.
QString RestaurantSettingsModel::taxTotal() const
{
    if (m_loadNotice->listUnknown())
        return QStringLiteral("Total Active Tax Rate: not loaded");
    return rules::taxTotalText(m_admin.taxRecords());
}

QString RestaurantSettingsModel::taxSources() const
{
    if (m_loadNotice->listUnknown())
        return QStringLiteral("The taxes could not be loaded.");
    return rules::taxSourcesText(m_admin.taxRecords());
}
QString RestaurantSettingsModel::taxPercentLabel(double percent) const { return rules::taxPercentText(percent); }
QString RestaurantSettingsModel::taxDetail(qint64 id) const { return rules::taxRowDetail(id); }
QString RestaurantSettingsModel::percentFieldText(double percent) const { return rules::decimalText(percent); }

QString RestaurantSettingsModel::taxDeleteQuestion(int row) const
{
    const auto &taxes = m_admin.taxRecords();
    // The row comes from QML and may no longer exist; the text is then empty.
    return row >= 0 && row < taxes.size() ? rules::taxDeleteQuestion(taxes.at(row)) : QString();
}

std::optional<double> RestaurantSettingsModel::checkedTax(const QString &name, const QString &percent) const
{
    if (name.trimmed().isEmpty()) {
        RestaurantSnackbar::error(rules::taxNameMissing);
        return std::nullopt;
    }
    const std::optional<double> value = quenmora::money::typedAmount(percent);
    // Tests whether a number was read, not its value: a typed 0 passes this check.
    if (!value) {
        RestaurantSnackbar::error(rules::taxPercentUnreadable);
        return std::nullopt;
    }
    // The limits themselves are allowed: with a range of 0 to 100, 100 passes and 100.5 is
    // refused.
    if (*value < rules::taxPercentMin || *value > rules::taxPercentMax) {
        RestaurantSnackbar::error(rules::taxPercentOutOfRange);
        return std::nullopt;
    }
    return value;
}

// Expects the caller to have claimed m_taxForm with begin(), and ends it once the answer is in.
// The task is moved into the coroutine's frame, which keeps it alive during the wait.
void RestaurantSettingsModel::runTaxSave(QCoro::Task<bool> save)
{
    m_taxSaving = true;
    Q_EMIT taxSavingChanged();
    [](QPointer<RestaurantSettingsModel> self, QCoro::Task<bool> save) -> QCoro::Task<> {
        const bool accepted = co_await std::move(save);
        if (!self)
            co_return;
        // The form is ended and taxSaving dropped before the signals, so their handlers see the
        // finished state; taxSaved comes last and only on success.
        self->m_taxForm.end(accepted);
        self->m_taxSaving = false;
        Q_EMIT self->taxSavingChanged();
        if (accepted)
            Q_EMIT self->taxSaved();
    }(this, std::move(save));
}

bool RestaurantSettingsModel::submitAddTax(const QString &name, const QString &percent)
{
    // The permission is tested first, so a refused user does not claim the form.
    if (!m_rights.enforce(managePermission) || !m_taxForm.begin())
        return false;
    const std::optional<double> value = checkedTax(name, percent);
    if (!value) {
        // Releases the claim made by begin(); without it a corrected entry could not be sent.
        m_taxForm.end(false);
        return false;
    }
    runTaxSave(m_admin.createTaxApi(name.trimmed(), *value));
    return true;
}

// Takes the same path as submitAddTax(), with the tax named by its id and not by its row, which
// may shift when the list reloads.
bool RestaurantSettingsModel::submitEditTax(qint64 id, const QString &name, const QString &percent)
{
    if (!m_rights.enforce(managePermission) || !m_taxForm.begin())
        return false;
    const std::optional<double> value = checkedTax(name, percent);
    if (!value) {
        m_taxForm.end(false);
        return false;
    }
    runTaxSave(m_admin.updateTaxApi(id, name.trimmed(), *value));
    return true;
}

// Does not go through m_taxForm, so it does not set taxSaving or emit taxSaved.
void RestaurantSettingsModel::deleteTax(qint64 id)
{
    if (!m_rights.enforce(managePermission))
        return;
    DomainBase::startDetached(m_admin.deleteTaxApi(id), "deleteTaxApi");
}
