// Restaurant settings (with the session's restaurant profile) and taxes.
#include "restaurant/controllers/admin/AdminDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <memory>

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::toUtf8;

namespace {

using Json = AdminDomain::Json;

// The tax records of a non-empty list (an entry that is not an object throws); none otherwise.
std::optional<QList<RestaurantTaxRecord>> taxList(const Json *list)
{
    // A missing key, a value that is not a list and an empty list all give none, so fetchTaxesApi
    // treats "no taxes listed" like "no list" and turns to its second source.
    if (!list || !list->is_array() || list->empty())
        return std::nullopt;
    QList<RestaurantTaxRecord> out;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            throw quenmora::wire::ParseError("a tax entry is not an object: " + entry.dump());
        out.append(RestaurantTaxRecord::fromJson(entry));
    }
    return out;
}

// The one body for creating and updating a tax. The name is trimmed here, and holdsTax gets this
// same body, so a read-back compares the trimmed name and not the text as typed.
Json taxBody(const QString &name, double percent)
{
    return Json{{"tax_name", toUtf8(name.trimmed())}, {"percent", percent}};
}

// The taxes the server lists: what a tax write whose answer was lost reads back.
ListRead taxesOnServer()
{
    return listOf([](RestaurantApiService &api) { return api.getTaxes(); }, {"taxes", "data"});
}

// Name and rate are both asked for, so a tax of the same name at another rate is not taken for the
// one written. The last argument pairs "percent" with "tax_percent", a second key for the rate.
Match holdsTax(const Json &body) { return carriesAll(body, {"tax_name", "percent"}, {{"percent", "tax_percent"}}); }

// The name is trimmed as in taxBody, so the words shown name the tax as it was sent: "  VAT "
// gives Tax "VAT", quotes included.
QString taxSubject(const QString &name) { return QStringLiteral("Tax \"") + name.trimmed() + QLatin1Char('"'); }


}  // namespace

void AdminDomain::clearLoadedData() {}

// Loads the tax records from the tax list or, when that brings none, from the dish form's options.
// The record pair (get, set) lets runListLoadAsync keep the load state in this object, while the
// take below decides from the reply whether the load brought anything.
QCoro::Task<> AdminDomain::fetchTaxesApi()
{
    const Load load{.name = "fetchTaxesApi",
                    .registration = Registration::none,
                    .busy = [this](bool on) { setIsTaxesLoading(on); }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return taxesLoad(); },
                                .set = [this](const ListLoad &l) { setTaxesLoad(l); },
                                .failureText = QStringLiteral("Failed to load taxes")};
    const Request request = [](RestaurantApiService &api) { return api.getTaxes(); };
    const AsyncTake take = [this](const Json &reply) -> QCoro::Task<bool> {
        std::optional<QList<RestaurantTaxRecord>> taxes;
        // A reply that fails the status test leaves taxes unset and so also leads to the second
        // source. This call stands outside the try below: a list entry that is not an object
        // throws out of the take to runListLoadAsync, whereas the same fault in the form options
        // is caught and counts as none.
        if (passes(reply, SuccessTest::status))
            taxes = taxList(present(reply, "taxes"));
        if (!taxes) {
            // The dish form's options carry the taxes too; a failure there changes nothing.
            try {
                const Json options = co_await RestaurantApiService::to().getMenuItemFormOptions();
                // The options may hold the taxes at the top or one level down under "data"; the
                // top level wins when both are there.
                const Json *candidate = present(options, "taxes");
                if (!candidate) {
                    if (const Json *data = present(options, "data"))
                        candidate = present(*data, "taxes");
                }
                taxes = taxList(candidate);
            } catch (...) {
                taxes.reset();
            }
        }
        // Only a non-empty list gets here, so a load that brings nothing leaves the records held
        // before in place.
        if (taxes)
            m_taxRecords.replace(*taxes);
        // The hook gets the records now held, not just those of this reply: it also runs when this
        // load brought none but an earlier one, or the settings, had filled them.
        if (!m_taxRecords.isEmpty() && m_hooks.taxesLoaded)
            m_hooks.taxesLoaded(m_taxRecords);
        // False when neither source gave a tax, even if older records are still held and were just
        // passed to the hook.
        co_return taxes.has_value();
    };
    co_await runListLoadAsync(load, record, request, take);
}

// Without the hook this completes at once and adopts nothing. With it the callers wait until the
// adoption is done before they go on.
QCoro::Task<> AdminDomain::_adoptRestaurantProfile(const Json &reply)
{
    if (m_hooks.adoptProfile)
        co_await m_hooks.adoptProfile(reply);
}

// Looks the service up with find and checks the pointer, so asking for the origin when no service
// is found gives none.
std::optional<QString> AdminDomain::backendOrigin() const
{
    const RestaurantApiService *api = quenmora::DependencyContainer::find<RestaurantApiService>();
    return api ? std::optional<QString>(api->origin()) : std::nullopt;
}

// Loads the settings and passes on what other parts need from the same reply, in this order: the
// settings themselves, the restaurant's name, the taxes, then the profile. The load counts as
// successful only after the profile has been adopted.
QCoro::Task<> AdminDomain::fetchRestaurantSettingsApi()
{
    const Load load{.name = "fetchRestaurantSettingsApi",
                    .registration = Registration::none,
                    .busy = [this](bool on) { setIsSettingsLoading(on); }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return settingsLoad(); },
                                .set = [this](const ListLoad &l) { setSettingsLoad(l); },
                                .failureText = QStringLiteral("Failed to load the restaurant settings")};
    const Request request = [](RestaurantApiService &api) { return api.getRestaurantSettings(); };
    const AsyncTake take = [this](const Json &reply) -> QCoro::Task<bool> {
        // There is no second source here, unlike in fetchTaxesApi: a refused reply changes nothing
        // and ends the load as failed.
        if (!passes(reply, SuccessTest::status))
            co_return false;
        const RestaurantSettingsData settings = RestaurantSettingsData::fromJson(reply);
        setRestaurantSettings(settings);
        // A blank name is not passed on, so a reply without one does not blank the name used
        // elsewhere.
        if (!settings.name.isEmpty() && m_hooks.restaurantNamed)
            m_hooks.restaurantNamed(settings.name);
        // These are the same records fetchTaxesApi fills, so whichever load ends last decides
        // them. Settings without taxes leave them alone, and the taxesLoaded hook is not called
        // from here.
        if (!settings.taxes.isEmpty())
            m_taxRecords.replace(settings.taxes);
        // The hook gets the raw reply, not the parsed settings, so it can read fields that
        // RestaurantSettingsData does not take.
        co_await _adoptRestaurantProfile(reply);
        co_return true;
    };
    co_await runListLoadAsync(load, record, request, take);
}

// Saves the settings. The logo is not part of the JSON body: its path goes to the service as a
// separate argument. All parameters are taken by value because the coroutine may suspend, and
// references could outlive what the caller passed.
QCoro::Task<bool> AdminDomain::updateRestaurantSettingsApi(QString name, std::optional<QString> address,
                                                                    std::optional<QString> email,
                                                                    std::optional<QString> phoneNumber,
                                                                    std::optional<QString> upiId,
                                                                    std::optional<QString> themeHex,
                                                                    std::optional<QString> logoPath)
{
    Json body = Json::object();
    body["name"] = toUtf8(name.trimmed());
    // Pairs each key with a pointer to its parameter, which saves copying the optionals. The
    // parameters live in the coroutine's frame, and the table is used up before the first
    // suspension.
    const std::pair<const char *, const std::optional<QString> *> optional[] = {
        {"phone_number", &phoneNumber}, {"email", &email}, {"address", &address},
        {"upi_id", &upiId},             {"theme_hex", &themeHex},
    };
    // A value given blank is sent blank, which clears it on the server; none leaves it out.
    for (const auto &[key, value] : optional) {
        // The star reaches through the pointer to the optional, so this asks whether a value was
        // given, not whether the pointer is null. An email of "  " is given and goes out as "",
        // while an unset one adds no key.
        if (*value)
            body[key] = toUtf8((*value)->trimmed());
    }
    // The read-back compares the name and the four contact and payment fields. The theme colour
    // and the logo take no part in it, so it cannot tell whether those two were stored.
    const Operation op{.name = "updateRestaurantSettingsApi",
                       .registration = Registration::none,
                       .successText = QStringLiteral("Settings updated successfully"),
                       .refusal = Chain::firstFieldErrorListOnly,
                       .failureText = QStringLiteral("Failed to update settings"),
                       .exceptionPrefix = QStringLiteral("Error updating settings: "),
                       .busy = [this](bool on) { setIsSettingsSaving(on); },
                       .readBack = changed(recordOf([](RestaurantApiService &api) { return api.getRestaurantSettings(); },
                                                    {"restaurant"}),
                                           carriesAll(body, {"name", "phone_number", "email", "address", "upi_id"})),
                       .subject = QStringLiteral("The restaurant settings")};
    const Request request = [body, logoPath](RestaurantApiService &api) {
        return api.updateRestaurantSettings(body, logoPath);
    };
    // The write's own reply updates the profile first. Then the settings are loaded again, so that
    // what is shown is what the server holds and not what was typed.
    const OnAccepted reload = [this](const Json &reply) -> QCoro::Task<> {
        co_await _adoptRestaurantProfile(reply);
        co_await fetchRestaurantSettingsApi();
    };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> AdminDomain::createTaxApi(QString name, double percent)
{
    const Json body = taxBody(name, percent);
    // The ids already loaded are collected here, before the request is sent. They let the
    // read-back tell a new tax from one that was there before with the same name and rate.
    const Operation op{.name = "createTaxApi",
                       .registration = Registration::none,
                       .successText = QStringLiteral("Tax added successfully"),
                       .failureText = QStringLiteral("Failed to add tax"),
                       .exceptionPrefix = QStringLiteral("Error adding tax: "),
                       .readBack = created(taxesOnServer(), loadedIds(m_taxRecords, taxesLoad()),
                                           holdsTax(body)),
                       .subject = taxSubject(name)};
    const Request request = [body](RestaurantApiService &api) { return api.createTax(body); };
    // The list is loaded again instead of appending the new tax here, as this code takes no record
    // or id from the reply.
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchTaxesApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> AdminDomain::updateTaxApi(qint64 taxId, QString name, double percent)
{
    const Json body = taxBody(name, percent);
    // The read-back looks at the one record with this id. updateTaxApi(7, " VAT ", 5) sends "VAT"
    // with 5 and then expects record 7 to hold both.
    const Operation op{.name = "updateTaxApi",
                       .registration = Registration::none,
                       .successText = QStringLiteral("Tax updated successfully"),
                       .failureText = QStringLiteral("Failed to update tax"),
                       .exceptionPrefix = QStringLiteral("Error updating tax: "),
                       .target = QString::number(taxId),
                       .readBack = changed(recordIn(taxesOnServer(), QString::number(taxId)), holdsTax(body)),
                       .subject = taxSubject(name)};
    const Request request = [taxId, body](RestaurantApiService &api) { return api.updateTax(taxId, body); };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchTaxesApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> AdminDomain::deleteTaxApi(qint64 taxId)
{
    // The caller gives only an id, so the name for the messages comes from the loaded records. For
    // an id that is not loaded the id stands in, as in Tax "7".
    const auto taxNameOf = [this](qint64 id) {
        const qsizetype at = m_taxRecords.indexWhere([id](const RestaurantTaxRecord &t) { return t.id == id; });
        return at >= 0 ? m_taxRecords.at(at).name : QString::number(id);
    };
    // The subject is worked out now, while the record is still in the list; once the deletion is
    // accepted the name can no longer be looked up.
    const Operation op{.name = "deleteTaxApi",
                       .registration = Registration::none,
                       .successText = QStringLiteral("Tax deleted successfully"),
                       .failureText = QStringLiteral("Failed to delete tax"),
                       .exceptionPrefix = QStringLiteral("Error deleting tax: "),
                       .target = QString::number(taxId),
                       .readBack = removed(recordIn(taxesOnServer(), QString::number(taxId))),
                       .subject = taxSubject(taxNameOf(taxId))};
    const Request request = [taxId](RestaurantApiService &api) { return api.deleteTax(taxId); };
    // The record is taken out here without a reload. fetchTaxesApi keeps the old records when no
    // source lists a tax, so after the last tax is deleted a reload alone would leave it on the
    // screen. An id that is not in the list removes nothing.
    const OnAccepted remove = [this, taxId](const Json &) -> QCoro::Task<> {
        m_taxRecords.edit([&](QList<RestaurantTaxRecord> &list) {
            list.removeIf([&](const RestaurantTaxRecord &t) { return t.id == taxId; });
        });
        co_return;
    };
    co_return co_await runOperation(op, request, remove);
}
