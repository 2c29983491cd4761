/*
 * Connects the QML screens for adding menus and importing dishes to the session, catalogue and
 * admin domains. An action checks its input, passes a permission check where it creates something,
 * and then starts a coroutine or task whose answer returns through signals and banners. The dialog
 * and the import sheet each hold a submission that blocks a second send until it ends in a refusal
 * or is restarted. Since a view can be destroyed while an answer is pending, code that touches it
 * afterwards goes through a QPointer. reset() prepares the dialog or sheet for a new opening.
 */
#include "restaurant/views/menu/RestaurantMenusPage.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include "restaurant/utils/SavedTextFile.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

using namespace quenmora::menu;

// ---- The page ---------------------------------------------------------------------------------------

RestaurantMenusPage::RestaurantMenusPage(QObject *parent)
    : RestaurantMenusPage(quenmora::views::appDomains(), parent)
{
}

// The session and catalogue are kept as references, so they must outlive the page. The rights
// object reports its changes through the lambda, which makes QML read canAddMenu and canImport
// again.
RestaurantMenusPage::RestaurantMenusPage(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent),
      m_session(domains.session),
      m_catalogue(domains.catalogue),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); })
{
    // The button text contains the number of dishes, so it has to be read again whenever the
    // model's count changes.
    connect(m_catalogue.menuItemsModel(), &RestaurantListModel::countChanged, this,
        &RestaurantMenusPage::viewItemsTextChanged);
}

QString RestaurantMenusPage::viewItemsText() const
{
    return QStringLiteral("View Items (%1)").arg(m_catalogue.menuItems().size());
}

void RestaurantMenusPage::open()
{
    DomainBase::startDetached(m_catalogue.fetchMenuItemsApi(false), "fetchMenuItemsApi");
}
void RestaurantMenusPage::refresh(const QJSValue &onDone)
{
    quenmora::controller::startThenCall(m_catalogue.fetchMenuItemsApi(false), "fetchMenuItemsApi", onDone);
}
void RestaurantMenusPage::openCatalogue() { m_session.openMenuSubView(quenmora::screens::menuItems); }
void RestaurantMenusPage::cancel() { m_session.closeMenuSubView(); }

void RestaurantMenusPage::itemSaved(const QString &name)
{
    RestaurantSnackbar::success(QStringLiteral("Dish \"%1\" added successfully").arg(name));
}

// ---- Add Menu dialog ------------------------------------------------------------------------------

RestaurantAddMenuForm::RestaurantAddMenuForm(QObject *parent)
    : RestaurantAddMenuForm(quenmora::views::appDomains(), parent)
{
}

RestaurantAddMenuForm::RestaurantAddMenuForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_admin(domains.admin)
{
    reset();
}

void RestaurantAddMenuForm::reset()
{
    // Without the restart, a form whose menu was accepted would stay busy and the next opening
    // could not save.
    m_submission.restart();
    m_name.clear();
    m_timing = QStringLiteral("10:00 AM - 11:00 PM");
    m_languageCode = QStringLiteral("en");
    Q_EMIT changed();
}

void RestaurantAddMenuForm::setLanguageCode(const QString &code)
{
    // Only a code from languageOptions() is taken; an unknown one leaves the language as it was.
    // Setting the current code again emits nothing.
    for (const auto &[known, label] : languageOptions()) {
        if (known == code && code != m_languageCode) {
            m_languageCode = code;
            Q_EMIT changed();
        }
    }
}

int RestaurantAddMenuForm::languageIndex() const
{
    const auto options = languageOptions();
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i).first == m_languageCode)
            return i;
    }
    // A code that is not in the list shows as the first entry.
    return 0;
}

void RestaurantAddMenuForm::chooseLanguage(int index)
{
    const auto options = languageOptions();
    // An index outside the list, such as the -1 a combo box gives for no selection, changes
    // nothing.
    if (index >= 0 && index < options.size())
        setLanguageCode(options.at(index).first);
}

QStringList RestaurantAddMenuForm::languageLabels() const
{
    QStringList out;
    // Keeps the order of languageOptions(), because languageIndex() and chooseLanguage() use
    // positions in that same list.
    for (const auto &[code, label] : languageOptions())
        out.append(label);
    return out;
}

QString RestaurantAddMenuForm::nameLabel() const { return menuNameLabel(m_languageCode); }

// Returning true means the request was handed to the permission check, not that the menu exists;
// saved() tells that later.
bool RestaurantAddMenuForm::save()
{
    const QString name = m_name.trimmed();
    // Checked before begin(), so a blank name does not use up the submission and the next tap can
    // still send.
    if (name.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("Please enter a valid menu name"));
        return false;
    }
    // Name and timing are copied here and captured by value, so typing during the wait does not
    // alter what is sent.
    const QString timing = m_timing.trimmed();
    // One menu per opening: a tap while the dialog closes sends nothing more.
    if (!m_submission.begin())
        return false;
    // Makes QML read saving again, now that the submission has begun.
    Q_EMIT changed();
    // Success is announced by the controller once the server has taken the menu.
    m_admin.enforcePermission(this, quenmora::permissions::createMenu, [this, name, timing] {
        QCoro::Task<bool> task = m_catalogue.createMenuApi(name, timing);
        task.then(
            [self = QPointer(this)](bool accepted) {
                // The dialog may have been destroyed before the answer came; the pointer is null
                // then.
                if (!self)
                    return;
                // A refusal frees the form for another try with the typed text still there. An
                // accepted menu keeps it busy until reset(), so nothing more is sent while the
                // dialog closes.
                self->m_submission.end(accepted);
                Q_EMIT self->changed();
                if (accepted)
                    Q_EMIT self->saved();
            },
            [](const std::exception &e) { qWarning() << "createMenuApi error:" << e.what(); });
    });
    return true;
}

// ---- Bulk import sheet --------------------------------------------------------------------------------

RestaurantBulkImportSheet::RestaurantBulkImportSheet(QObject *parent)
    : RestaurantBulkImportSheet(quenmora::views::appDomains(), parent)
{
}

RestaurantBulkImportSheet::RestaurantBulkImportSheet(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_admin(domains.admin)
{
    reset();
}

// Emits nothing itself: each caller emits changed() once its own changes are done too.
void RestaurantBulkImportSheet::clearResult()
{
    m_resultText.clear();
    m_skippedRows.clear();
    m_fileRefusal.clear();
}

void RestaurantBulkImportSheet::reset()
{
    clearResult();
    m_file.reset();
    // A new turn keeps a late refusal of a file from the previous opening from being shown in this
    // one.
    ++m_fileTurn;
    m_submission.restart();
    const QStringList list = m_catalogue.kitchenStations();
    // The first station is preselected; with no stations known, a fixed name fills in.
    m_station = list.isEmpty() ? QStringLiteral("Main Kitchen") : list.first();
    // Categories and menus are copies taken at opening, while stations() reads the catalogue each
    // time.
    m_categories = m_catalogue.categories();
    m_menus.clear();
    for (const RestaurantCustomMenu &m : m_catalogue.customMenus())
        m_menus.append(m.menuName);
    Q_EMIT changed();
}

double RestaurantBulkImportSheet::sheetWidth(double screenWidth) const { return bulkSheetWidth(screenWidth); }

QString RestaurantBulkImportSheet::fileSizeText() const { return m_file ? importFileSizeText(m_file->size) : QString(); }

QString RestaurantBulkImportSheet::fileSummary() const
{
    if (!m_file)
        return QStringLiteral("Select a CSV file to begin");
    return (m_fileRefusal.isEmpty() ? QStringLiteral("File selected: ") : QStringLiteral("File refused: ")) + m_file->name;
}

QString RestaurantBulkImportSheet::stationSummary() const { return QStringLiteral("Kitchen station: ") + m_station; }

QStringList RestaurantBulkImportSheet::stations() const { return m_catalogue.kitchenStations(); }

namespace {
// Picks the required or the optional columns out of one shared list, as maps whose keys QML reads
// by name.
QVariantList columnRows(bool required)
{
    QVariantList out;
    for (const ImportColumn &c : importColumns()) {
        if (c.required == required)
            out.append(QVariantMap{{QStringLiteral("name"), c.name},
                                   {QStringLiteral("description"), c.description},
                                   {QStringLiteral("required"), c.required}});
    }
    return out;
}
}  // namespace

QVariantList RestaurantBulkImportSheet::requiredColumns() const { return columnRows(true); }
QVariantList RestaurantBulkImportSheet::optionalColumns() const { return columnRows(false); }
QString RestaurantBulkImportSheet::categoriesTitle() const { return QStringLiteral("Categories (%1):").arg(m_categories.size()); }
QString RestaurantBulkImportSheet::menusTitle() const { return QStringLiteral("Menus (%1):").arg(m_menus.size()); }

void RestaurantBulkImportSheet::pickFile()
{
    // The pointer is a parameter rather than a capture: a coroutine keeps its parameters in its
    // own frame, while captures belong to the lambda object, which is gone once this statement
    // ends.
    [](QPointer<RestaurantBulkImportSheet> self) -> QCoro::Task<> {
        if (self)
            co_await self->runPickFile();
    }(this);
}

QCoro::Task<> RestaurantBulkImportSheet::runPickFile()
{
    // The sheet can be destroyed while the picker is open, so after the wait no member may be used
    // before this pointer is checked.
    QPointer<RestaurantBulkImportSheet> self(this);
    quenmora::platform::FilePicking *picker = quenmora::platform::filePicking();
    if (!picker) {
        RestaurantSnackbar::error(QStringLiteral("Failed to select file: no file picker is available"));
        co_return;
    }
    const QString title = QStringLiteral("Choose a menu file");
    // Only what the server imports is offered: a CSV file.
    const QStringList filters{QStringLiteral("CSV files (*.csv)")};
    QCoro::Task<quenmora::platform::PickResult> picking = picker->pickFile(title, filters);
    const quenmora::platform::PickResult result = co_await std::move(picking);
    if (!self)
        co_return;
    if (result.status == quenmora::platform::PickResult::Status::Failed)
        RestaurantSnackbar::error(QStringLiteral("Failed to select file: ") + result.error);
    else if (result.status == quenmora::platform::PickResult::Status::Picked)
        adoptFile(result.path);
}

// Each refusal returns before m_file is touched, so the file chosen earlier stays with its result.
bool RestaurantBulkImportSheet::adoptFile(const QString &path)
{
    const QFileInfo info(path);
    // Refused before it is read: nothing over the bound is loaded or sent.
    if (info.size() > CatalogueDomain::kMaxImportFileBytes) {
        RestaurantSnackbar::error(CatalogueDomain::importFileTooLargeText());
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RestaurantSnackbar::error(QStringLiteral("Failed to select file: ") + file.errorString());
        return false;
    }
    File chosen;
    // Reads one byte beyond the bound, because the file may have grown since its size was checked.
    // A file exactly at the bound yields that many bytes and passes; a longer one yields one more
    // and is refused below.
    chosen.bytes = file.read(CatalogueDomain::kMaxImportFileBytes + 1);
    if (chosen.bytes.size() > CatalogueDomain::kMaxImportFileBytes) {
        RestaurantSnackbar::error(CatalogueDomain::importFileTooLargeText());
        return false;
    }
    chosen.name = info.fileName();
    chosen.path = info.absoluteFilePath();
    // The size shown is that of the bytes held, which are the ones sent, not the size the file
    // system reported earlier.
    chosen.size = chosen.bytes.size();
    m_file = chosen;
    ++m_fileTurn;
    // Another file: it may be sent.
    m_submission.restart();
    clearResult();
    Q_EMIT changed();
    return true;
}

void RestaurantBulkImportSheet::removeFile()
{
    clearResult();
    m_file.reset();
    // The submission is left alone: an upload under way goes on and still counts as busy, but its
    // refusal no longer matches the turn and is dropped.
    ++m_fileTurn;
    Q_EMIT changed();
}

void RestaurantBulkImportSheet::selectStation(const QString &name)
{
    m_station = name;
    Q_EMIT changed();
}

void RestaurantBulkImportSheet::startUpload()
{
    // Checked before the permission is asked for, so a tap with nothing to send goes no further.
    if (!canUpload())
        return;
    m_admin.enforcePermission(this, quenmora::permissions::createMenuItem, [this] {
        [](QPointer<RestaurantBulkImportSheet> self) -> QCoro::Task<> {
            if (self)
                co_await self->runUpload();
        }(this);
    });
}

QCoro::Task<bool> RestaurantBulkImportSheet::runUpload()
{
    // Checked again because the sheet may have changed before the permission was granted, and
    // because reading m_file below needs a file to be there.
    if (!canUpload())
        co_return false;
    QPointer<RestaurantBulkImportSheet> self(this);
    // One upload of a chosen file: not while it is sent, nor once the server took it.
    if (!m_submission.begin())
        co_return false;
    // Rows and reasons from the previous attempt disappear as soon as the new one starts.
    clearResult();
    Q_EMIT changed();
    // The upload keeps what it took; later changes of the sheet affect only a later upload.
    const File file = *m_file;
    // Remembers which choice is being sent, to compare it with the current one when the answer
    // arrives.
    const quint64 turn = m_fileTurn;
    const QString station = m_station;
    // The arguments come from local copies in this coroutine's frame, so replacing the file or
    // closing the sheet does not disturb them.
    QCoro::Task<CatalogueDomain::ImportOutcome> task = m_catalogue.bulkImportMenuItems(file.bytes, file.name, file.path, station);
    const CatalogueDomain::ImportOutcome outcome = co_await std::move(task);
    if (self) {
        self->m_submission.end(outcome.accepted);
        // An accepted file can still have skipped rows; the count line and the rows are then
        // filled in, and the sheet is not asked to close.
        if (!outcome.skippedRows.isEmpty()) {
            self->m_resultText = importResultText(outcome.imported, int(outcome.skippedRows.size()));
            self->m_skippedRows = outcome.skippedRows;
        }
        // If the file went out on turn 3 and another was picked meanwhile, the turn is now 4, and
        // the refusal is not pinned on the new file.
        if (self->m_fileTurn == turn)
            self->m_fileRefusal = outcome.fileRefusal;
        Q_EMIT self->changed();
        if (outcome.accepted && outcome.skippedRows.isEmpty())
            Q_EMIT self->closeRequested();
    }
    // The outcome is a local, so the caller gets its answer even when the sheet is gone.
    co_return outcome.accepted;
}

void RestaurantBulkImportSheet::saveTemplate()
{
    [](QPointer<RestaurantBulkImportSheet> self) -> QCoro::Task<> {
        if (self)
            co_await self->runSaveTemplate();
    }(this);
}

// Touches no member after the wait, so it needs no check that the sheet still exists.
QCoro::Task<bool> RestaurantBulkImportSheet::runSaveTemplate()
{
    const QString title = QStringLiteral("Save the menu template");
    const QString suggested = QStringLiteral("menu_items_template.csv");
    const QStringList filters{QStringLiteral("CSV files (*.csv)")};
    QCoro::Task<quenmora::files::SavedFile> saving =
        quenmora::files::saveTextFile(title, suggested, filters, QString(), menuTemplateCsv().toUtf8());
    const quenmora::files::SavedFile saved = co_await std::move(saving);
    // A cancelled dialog ends without a banner, since nothing went wrong; only a failure shows
    // one.
    if (saved.status == quenmora::files::SavedFile::Status::Cancelled)
        co_return false;
    if (saved.status == quenmora::files::SavedFile::Status::Failed) {
        RestaurantSnackbar::error(QStringLiteral("Failed to save the template: ") + saved.error);
        co_return false;
    }
    // Names the file that was really written, as the user may have changed the suggested name.
    RestaurantSnackbar::success(QStringLiteral("Downloaded ") + QFileInfo(saved.path).fileName());
    co_return true;
}
