// Delivery executives: the riders with their counts, the rider forms' changes and dialling codes.
#include "restaurant/controllers/people/PeopleDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

using Json = quenmora::wire::Json;

// The rider form as the server takes it: the code without "+", the phone as digits without a
// leading code when that makes it longer than ten digits (a phone as stored, given in
// storedPhone, is sent as it is), the status as a wire word.
Json riderBody(const QString &name, const QString &phone, const QString &phoneCode, const QString &status,
               const QString &storedPhone = QString())
{
    // The "+" goes first and the spaces after it, so "+ 44" and "44" both give "44".
    const QString code = QString(phoneCode).remove(QLatin1Char('+')).trimmed();
    QString digits;
    // Only the ASCII digits 0 to 9 are kept, so spaces, dashes, brackets and a leading "+" all
    // drop out.
    for (const QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    // With code "1", "+1 555 010 1234" gives 11 digits and is cut to "5550101234". A ten-digit
    // number that happens to start with 1 keeps all its digits. An empty code matches any number
    // but cuts nothing. The stored phone is tested first, so an untouched number is not shortened
    // when the form is saved again.
    if (!storedPhone.isEmpty() && phone.trimmed() == storedPhone)
        digits = storedPhone;
    else if (digits.startsWith(code) && digits.size() > 10)
        digits = digits.mid(code.size());

    Json body = Json::object();
    body["name"] = toUtf8(name.trimmed());
    body["phone"] = toUtf8(digits);
    body["phone_code"] = toUtf8(code);
    // A label such as "On Delivery" is sent as "on_delivery".
    body["status"] = toUtf8(status.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
    return body;
}

// Common settings of the add, update and delete operations. The callers fill in the subject and
// the read-back, and the target where a rider already exists; delete also replaces the refusal
// chain.
Operation riderChange(const char *name, const char *failureText, const char *exceptionPrefix)
{
    return Operation{.name = name,
                     .test = SuccessTest::statusOrSuccess,
                     .successBanner = SuccessBanner::none,
                     .refusal = Chain::firstFieldError,
                     .failureText = QString::fromUtf8(failureText),
                     .exceptionPrefix = QString::fromUtf8(exceptionPrefix),
                     .logException = true};
}

// After a create or update: all riders, without the screen's filter, awaited.
PeopleDomain::OnAccepted reloadRiders(PeopleDomain *c)
{
    // The closure holds a plain pointer, so the PeopleDomain has to outlive the reload.
    return [c](const Json &) -> QCoro::Task<> { co_await c->fetchDeliveryExecutivesApi(); };
}

// Every rider of the branch as the server lists them (the screen's list may be filtered).
ListRead allRiders()
{
    return listOf([](RestaurantApiService &api) { return api.getDeliveryExecutives(std::nullopt, std::nullopt); },
                  {"executives", "data"});
}

// These are the four keys riderBody writes, and the match is built from that normalised body, not
// from the form's text. A key added to riderBody must be added here too if it is to take part in
// the match.
Match carriesRider(const Json &body) { return carriesAll(body, {"name", "phone", "phone_code", "status"}); }

QString riderSubject(const QString &name) { return QStringLiteral("Delivery executive \"") + name.trimmed() + QLatin1Char('"'); }

// The rider's name as listed, for the words of a delete.
QString listedRiderName(const RecordList<RestaurantDeliveryExecutive> &riders, const QString &id)
{
    const qsizetype i = riders.indexWhere([&](const RestaurantDeliveryExecutive &r) { return r.id == id; });
    // An empty result covers both an unlisted rider and one with a blank name;
    // deleteDeliveryExecutive then uses a general subject.
    return i >= 0 ? riders.at(i).name : QString();
}

}  // namespace

// Builds the request, the busy switch, the load record and the reply handler, and leaves
// runListLoad to drive them. Without arguments it also serves as the reload after an add or
// update.
QCoro::Task<> PeopleDomain::fetchDeliveryExecutivesApi(std::optional<QString> search,
                                                               std::optional<QString> status)
{
    const Request request = [search, status](RestaurantApiService &api) {
        return api.getDeliveryExecutives(search, status);
    };
    const Load load{.name = "fetchDeliveryExecutivesApi", .busy = [this](bool on) { setIsDeliveryExecutivesLoading(on); }};
    // Gives runListLoad access to the load state, which stays in this object.
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return deliveryExecutivesLoad(); },
                                .set = [this](const ListLoad &l) { setDeliveryExecutivesLoad(l); },
                                .failureText = QStringLiteral("Failed to load delivery executives")};
    // Returns false for a reply that does not pass, before anything is changed, and true once the
    // riders have been replaced.
    const Take take = [this](const Json &reply) {
            // A refused or failed load keeps the riders and the counts.
            if (!passes(reply, SuccessTest::statusOrSuccess))
                return false;
            const Json *data = present(reply, "data");
            // Two reply shapes are read: "data" as the array itself, or "data" as an object with
            // an "executives" array. An object without that array leaves list pointing at the
            // object, which fails the array test below, so the riders become empty.
            const Json *list = data;
            if (data && data->is_object()) {
                if (const Json *nested = present(*data, "executives"); nested && nested->is_array())
                    list = nested;
            }
            QList<RestaurantDeliveryExecutive> riders;
            if (list && list->is_array()) {
                for (const Json &entry : *list) {
                    // Entries that are not objects are skipped, so one odd entry does not cost the
                    // rest of the list.
                    if (entry.is_object())
                        riders.append(RestaurantDeliveryExecutive::fromJson(entry));
                }
            }
            m_deliveryExecutives.replace(std::move(riders));

            // The top-level "meta" wins over one nested in "data". With neither present, the
            // earlier counts stay although the riders are new.
            if (const Json *meta = present(reply, "meta"); meta && meta->is_object())
                setDeliveryExecutivesMeta(*meta);
            else if (const Json *nested = data && data->is_object() ? present(*data, "meta") : nullptr;
                     nested && nested->is_object())
                setDeliveryExecutivesMeta(*nested);
            return true;
    };
    // Awaited here so that the locals passed in stay alive in this coroutine's frame until the
    // load is over.
    co_await runListLoad(load, record, request, take);
}

// The strings are taken by value because a coroutine can outlive the caller's arguments. The same
// body is used for the send and for the read-back match.
QCoro::Task<bool> PeopleDomain::addDeliveryExecutive(QString name, QString phone, QString phoneCode,
                                                             QString status)
{
    const Json body = riderBody(name, phone, phoneCode, status);
    Request request = [body](RestaurantApiService &api) { return api.createDeliveryExecutive(body); };
    Operation op =
        riderChange("addDeliveryExecutive", "Failed to add delivery executive", "Error adding delivery executive: ");
    op.subject = riderSubject(name);
    // What the branch held before is read before the send: the list shown may be filtered.
    op.readBack = created(allRiders(), {}, carriesRider(body));
    co_return co_await runOperation(op, std::move(request), reloadRiders(this));
}

QCoro::Task<bool> PeopleDomain::updateDeliveryExecutive(QString executiveId, QString name, QString phone,
                                                                QString phoneCode, QString status, QString storedPhone)
{
    // Passing storedPhone lets an unedited number go out exactly as it was stored.
    const Json body = riderBody(name, phone, phoneCode, status, storedPhone);
    Request request = [executiveId, body](RestaurantApiService &api) {
        return api.updateDeliveryExecutiveApi(executiveId, body);
    };
    Operation op = riderChange("updateDeliveryExecutive", "Failed to update delivery executive",
                               "Error updating delivery executive: ");
    op.target = executiveId;
    op.subject = riderSubject(name);
    // The rider is looked up by id in the unfiltered list, so the check also works when the
    // screen's filter hides the rider.
    op.readBack = changed(recordIn(allRiders(), executiveId), carriesRider(body));
    co_return co_await runOperation(op, std::move(request), reloadRiders(this));
}

// Unlike add and update, an accepted delete does not fetch the list again; it takes the rider out
// of the local list.
QCoro::Task<bool> PeopleDomain::deleteDeliveryExecutive(QString executiveId)
{
    Operation op = riderChange("deleteDeliveryExecutive", "Failed to delete delivery executive",
                               "Error deleting delivery executive: ");
    // Replaces the first-field-error chain set by riderChange; a delete sends an id and no form
    // fields.
    op.refusal = Chain::message;
    op.target = executiveId;
    // The name is read before the request, while the rider is still listed. The list may be
    // filtered, hence the fallback wording.
    if (const QString listed = listedRiderName(m_deliveryExecutives, executiveId); !listed.isEmpty())
        op.subject = riderSubject(listed);
    else
        op.subject = QStringLiteral("The delivery executive");
    op.readBack = removed(recordIn(allRiders(), executiveId));
    Request request = [executiveId](RestaurantApiService &api) { return api.deleteDeliveryExecutiveApi(executiveId); };
    OnAccepted removeLocally = [this, executiveId](const Json &) -> QCoro::Task<> {
        auto byId = [&](const RestaurantDeliveryExecutive &r) { return r.id == executiveId; };
        // The rider may not be in the local list, for instance under a filter; edit is then not
        // called at all.
        if (m_deliveryExecutives.indexWhere(byId) >= 0)
            m_deliveryExecutives.edit([&](QList<RestaurantDeliveryExecutive> &list) { list.removeIf(byId); });
        // Without this the lambda would hold no coroutine keyword and could not produce the Task
        // its return type promises.
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(removeLocally));
}

// Loads the dialling codes for the rider forms. A refused reply, a missing or non-array "data" and
// an empty array all leave the current codes in place.
QCoro::Task<> PeopleDomain::fetchDeliveryPhoneCodesApi()
{
    const Load load{.name = "fetchDeliveryPhoneCodesApi"};
    Request request = [](RestaurantApiService &api) { return api.getDeliveryPhoneCodes(); };
    Apply apply = [this](const Json &reply) {
        if (!passes(reply, SuccessTest::success))
            return;
        const Json *data = present(reply, "data");
        if (!data || !data->is_array())
            return;
        QStringList codes;
        for (const Json &entry : *data) {
            QString code = textForm(entry);
            // The "+" is added before the duplicate test, so "44" and "+44" end up as a single
            // "+44". The codes keep the order in which they first appear; riderBody takes the "+"
            // off again when sending.
            if (!code.startsWith(QLatin1Char('+')))
                code.prepend(QLatin1Char('+'));
            if (!codes.contains(code))
                codes.append(code);
        }
        if (!codes.isEmpty())
            setDeliveryPhoneCodes(codes);
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}
