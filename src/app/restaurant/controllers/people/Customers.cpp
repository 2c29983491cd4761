// Customers: the directory (with the POS customer list as fallback), create, update, delete and
// one customer's order history.
#include "restaurant/controllers/people/PeopleDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/services/RestaurantApiService.h"

#include <algorithm>

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::toUtf8;

namespace {

// Sends the customer requests and keeps the directory list, m_customers, in step with their
// answers. A single write builds its JSON body first, then describes its texts and its read-back
// in an Operation, and runOperation gets that together with the request and a step to run on
// acceptance. After an add or an update that step reloads the directory; after a delete it edits
// the list in place. The import sends its rows itself, one after another, with the same body and
// read-back as a single add. Save picks between the two shapes of that body, one for a new
// customer and one for an update.
enum class Save { create, update };

// The body of a create or update: keys in the order the server documents them. A new customer
// leaves a blank e-mail or address out; an update sends it blank, so that it is cleared. A new
// customer is dialled with "91"; an update leaves the dialling code out, since the form does not
// show it: the customer keeps the one stored.
PeopleDomain::Json customerBody(const QString &name, const QString &phone, const QString &email,
                              const QString &address, Save save = Save::create, const QString &storedPhone = QString())
{
    PeopleDomain::Json body = PeopleDomain::Json::object();
    body["name"] = toUtf8(name.trimmed());
    // The typed phone counts as unchanged when its trimmed text equals the stored one exactly.
    // With "+91 98765 43210" stored and typed, that text goes out as it stands; typed as "+91
    // 9876543210" it differs, so customerPhoneDigits reduces it to "9876543210".
    const bool phoneAsStored = save == Save::update && !storedPhone.isEmpty() && phone.trimmed() == storedPhone;
    body["phone"] = toUtf8(phoneAsStored ? storedPhone : PeopleDomain::customerPhoneDigits(phone));
    // The dialling code belongs with customerPhoneDigits, which cuts a leading "91" from longer
    // numbers, so that the code is not sent twice.
    if (save == Save::create)
        body["phone_code"] = "91";
    if (save == Save::update || !email.trimmed().isEmpty())
        body["email"] = toUtf8(email.trimmed());
    if (save == Save::update || !address.trimmed().isEmpty())
        body["delivery_address"] = toUtf8(address.trimmed());
    return body;
}

Operation customerSave(const char *name, const QString &successText, const QString &failureText,
                       const QString &exceptionPrefix)
{
    // Holds what create and update share. The subject and the read-back, and for an update the
    // target, are left for the caller to fill in before runOperation. Designated initializers have
    // to follow the order in which Operation declares its members.
    return Operation{.name = name,
                     .test = SuccessTest::statusOrSuccess,
                     .successBanner = SuccessBanner::fixedText,
                     .successText = successText,
                     .refusal = Chain::firstFieldError,
                     .failureText = failureText,
                     .exceptionPrefix = exceptionPrefix,
                     .logException = true};
}

// The customers found by a phone's digits (or, without any, a name), as the server lists them: the
// read sure to list a customer of that phone (the directory is one page of its own search).
constexpr int kCustomerPage = 15;
QString customerSearch(const QString &phoneDigits, const QString &name)
{
    // Digits win over the name: "9876543210" with any name searches for the number, and only a
    // phone without digits falls back to the trimmed name. The text is cut to 100 characters, and
    // it is empty when both are blank.
    return (phoneDigits.isEmpty() ? name.trimmed() : phoneDigits).left(100);
}
ListRead customersFoundBy(const QString &phoneDigits, const QString &name)
{
    const QString search = customerSearch(phoneDigits, name);
    // The search text is captured by value because the read may run long after this function has
    // returned.
    return listOf([search](RestaurantApiService &api) { return api.getCustomers(search); }, {"customers"});
}

Match carriesCustomer(const PeopleDomain::Json &body)
{
    // These are the five members customerBody can write. A member added there has to be named here
    // as well to take part in the comparison.
    return carriesAll(body, {"name", "phone", "phone_code", "email", "delivery_address"});
}

QString customerSubject(const QString &name) { return QStringLiteral("Customer \"") + name.trimmed() + QLatin1Char('"'); }

// A phone's digits, all of them (as the POS customer route keeps it).
QString phoneDigitsOnly(const QString &phone)
{
    // Unlike customerPhoneDigits, this keeps a leading "91": "+91 98765 43210" gives
    // "919876543210" here and "9876543210" there. The two must not be swapped, since each matches
    // the phone form of its own route.
    QString digits;
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

// The POS customer list found by a phone's digits (or a name), as the POS reads it.
ListRead posCustomersFoundBy(const QString &phoneDigits, const QString &name)
{
    const QString search = customerSearch(phoneDigits, name);
    return listOf([search](RestaurantApiService &api) {
        return api.get(QStringLiteral("/api/v1/pos/customers"), {{QStringLiteral("search"), search}});
    }, {"customers"});
}

// Whether a customer read back carries what the POS form sent: its phone as digits (the server
// keeps the digits), its address as the delivery address.
Match carriesPosCustomer(PeopleDomain::Json body)
{
    // The body is taken by value, so rewriting the phone changes only the copy used for comparing,
    // never the request that was sent.
    const PeopleDomain::Json *phone = present(body, "phone");
    if (phone && phone->is_string())
        body["phone"] = toUtf8(phoneDigitsOnly(QString::fromStdString(phone->get<std::string>())));
    // The pair maps the sent "address" to the "delivery_address" of the record read back.
    return carriesAll(std::move(body), {"name", "phone", "email", "address"}, {{"address", "delivery_address"}});
}

QString sentText(const PeopleDomain::Json &body, const char *key)
{
    // Callers take the phone from the finished body and not from the typed text, so that a
    // read-back searches for exactly what was sent. A member that is absent or not text gives an
    // empty string, and customerSearch then turns to the name.
    const PeopleDomain::Json *v = present(body, key);
    return v && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
}

}  // namespace

PeopleDomain::PeopleDomain(Answers answers, QObject *parent) : DomainBase(std::move(answers), parent) {}

PeopleDomain::~PeopleDomain() = default;

void PeopleDomain::clearSessionState()
{
    // Drops everything held for the session: the lists, pagination, load records, roles and phone
    // codes. The busy flags are not touched here; resetBusyFlags does that.
    m_customers.clear();
    setCustomersPagination(Json::object());
    setCustomersLoad({});
    setDeliveryExecutivesLoad({});
    m_staffMembers.clear();
    setStaffLoad({});
    setStaffRoleOptions({});
    m_staffRoles.clear();
    setRoleInternalNames({});
    m_deliveryExecutives.clear();
    setDeliveryPhoneCodes({});
    setDeliveryExecutivesMeta(Json::object());
}

void PeopleDomain::resetBusyFlags()
{
    setIsCustomersLoading(false);
    setIsStaffLoading(false);
    setIsDeliveryExecutivesLoading(false);
}

void PeopleDomain::clearLoadedData()
{
    // Empties just the three lists. Pagination, the load records and the roles stay, unlike in
    // clearSessionState.
    m_customers.clear();
    m_staffMembers.clear();
    m_deliveryExecutives.clear();
}

QString PeopleDomain::customerPhoneDigits(const QString &phone)
{
    QString digits;
    for (QChar c : phone) {
        // Compares with '0' to '9' and not with QChar::isDigit, which would also accept digits of
        // other scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    // The length test protects ten-digit numbers that happen to begin with 91: "9198765432" stays
    // whole, while the twelve digits "919876543210" become "9876543210". Eleven digits such as
    // "09876543210" stay as they are, since they do not start with "91".
    if (digits.size() > 10 && digits.startsWith(QLatin1String("91")))
        digits.remove(0, 2);
    return digits;
}

QString PeopleDomain::phoneProblem(const QString &phone)
{
    const bool blank = phone.trimmed().isEmpty();
    const bool digits = std::any_of(phone.cbegin(), phone.cend(),
                                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // A blank phone passes, so the phone is optional as far as this check goes. "---" is refused,
    // and "12" passes because the length is not looked at.
    return blank || digits ? QString() : QStringLiteral("Please enter a valid phone number");
}

QCoro::Task<> PeopleDomain::fetchCustomersApi(std::optional<QString> search)
{
    const Load load{.name = "fetchCustomersApi", .busy = [this](bool on) { setIsCustomersLoading(on); }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return customersLoad(); },
                                .set = [this](const ListLoad &l) { setCustomersLoad(l); },
                                .failureText = QStringLiteral("Failed to load customers")};
    const Request request = [search](RestaurantApiService &api) { return api.getCustomers(search); };
    // Returns true only when m_customers was replaced. A reply that fails the status test and one
    // without a readable "customers" list both fall through to the POS search.
    const AsyncTake take = [this, search](const Json &reply) -> QCoro::Task<bool> {
        if (passes(reply, SuccessTest::status)) {
            if (auto list = recordsUnder<RestaurantCustomer>(reply, {"customers"})) {
                m_customers.replace(*list);
                // Pagination changes only when the reply carries it as an object; otherwise the
                // former value stays. The POS branch below does not touch it either.
                if (const Json *pagination = present(reply, "pagination"); pagination && pagination->is_object())
                    setCustomersPagination(*pagination);
                co_return true;
            }
        }
        // The POS customer search stands in; it gives nothing when it failed too, and then the
        // directory keeps what it had rather than showing nobody.
        const QList<PosCustomer> pos = co_await RestaurantApiService::to().getPosCustomers(search);
        if (pos.isEmpty())
            co_return false;
        QList<RestaurantCustomer> converted;
        converted.reserve(pos.size());
        // POS records are converted first and put in with one replace, so the directory never
        // holds a half-built list.
        for (const PosCustomer &c : pos)
            converted.append(RestaurantCustomer::fromPosCustomer(c));
        m_customers.replace(converted);
        co_return true;
    };
    // Awaiting here keeps load, record, request and take alive in this coroutine's frame for as
    // long as the load uses them.
    co_await runListLoadAsync(load, record, request, take);
}

// The texts are taken by value because a coroutine can outlive its caller's arguments: references
// would dangle after the first suspension.
QCoro::Task<bool> PeopleDomain::addCustomerApi(QString name, QString phone, QString email, QString address)
{
    const Json body = customerBody(name, phone, email, address);
    Operation op = customerSave("addCustomerApi", name + QStringLiteral(" added to customers"),
                                QStringLiteral("Failed to add customer"), QStringLiteral("Error adding customer: "));
    op.subject = customerSubject(name);
    // Those found by the phone before the send are the note: the directory is a page.
    op.readBack = created(customersFoundBy(sentText(body, "phone"), name), {}, carriesCustomer(body));
    const Request request = [body](RestaurantApiService &api) { return api.createCustomer(body); };
    // The reload passes no search text, so the directory comes back unfiltered after an add.
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchCustomersApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> PeopleDomain::updateCustomerApi(QString customerId, QString name, QString phone,
                                                          QString email, QString address, QString storedPhone)
{
    Operation op = customerSave("updateCustomerApi", name + QStringLiteral(" updated successfully"),
                                QStringLiteral("Failed to update customer"), QStringLiteral("Error updating customer: "));
    op.target = customerId;
    const Json body = customerBody(name, phone, email, address, Save::update, storedPhone);
    op.subject = customerSubject(name);
    // Read back where the customer was found (the phone and name held) and where the save puts it.
    const qsizetype held = m_customers.indexWhere([&](const RestaurantCustomer &c) { return c.id == customerId; });
    ListRead where = customersFoundBy(sentText(body, "phone"), name);
    // A customer who is not in the loaded directory has no held phone or name to search by; the
    // read-back then uses just the values being saved.
    if (held >= 0) {
        const QString heldPhone = customerPhoneDigits(m_customers.at(held).phone);
        const QString heldName = m_customers.at(held).name;
        // Both places are read only when the two searches differ. Changing the phone from
        // 9876543210 to 9123456789 needs both, since the record is under the old number if the
        // save did not happen and under the new one if it did. Changing only the e-mail usually
        // needs one. A phone sent as stored with its "+91" also differs from its held digits, so
        // both are read then too.
        if (customerSearch(heldPhone, heldName) != customerSearch(sentText(body, "phone"), name))
            where = bothOf(customersFoundBy(heldPhone, heldName), where);
    }
    // The customer is picked out by id, so another customer sharing the phone or the name is not
    // taken for this one.
    op.readBack = changed(recordInPage(where, customerId, kCustomerPage), carriesCustomer(body));
    const Request request = [customerId, body](RestaurantApiService &api) {
        return api.updateCustomer(customerId, body);
    };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchCustomersApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> PeopleDomain::deleteCustomerApi(QString customerId, QString name)
{
    Operation op{.name = "deleteCustomerApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::fixedText,
                       .successText = name + QStringLiteral(" removed from customers"),
                       .refusal = Chain::messageError,
                       .failureText = QStringLiteral("Failed to delete customer"),
                       .exceptionPrefix = QStringLiteral("Error deleting customer: "),
                       .logException = true,
                       .target = customerId};
    op.subject = customerSubject(name);
    const qsizetype held = m_customers.indexWhere([&](const RestaurantCustomer &c) { return c.id == customerId; });
    // The caller gives no phone, so it comes from the held record, and it is read before the send
    // because the acceptance step removes that record. Without a held record the phone is empty
    // and the search goes by name.
    const QString heldPhone = held >= 0 ? customerPhoneDigits(m_customers.at(held).phone) : QString();
    op.readBack = removed(recordInPage(customersFoundBy(heldPhone, name), customerId, kCustomerPage));
    const Request request = [customerId](RestaurantApiService &api) { return api.deleteCustomer(customerId); };
    // The list is edited in place without a reload. Pagination therefore keeps its values from the
    // last directory load.
    const OnAccepted remove = [this, customerId](const Json &) -> QCoro::Task<> {
        m_customers.edit([&](QList<RestaurantCustomer> &list) {
            list.removeIf([&](const RestaurantCustomer &c) { return c.id == customerId; });
        });
        co_return;
    };
    co_return co_await runOperation(op, request, remove);
}

QCoro::Task<QList<CustomerOrder>> PeopleDomain::fetchCustomerOrdersApi(QString customerId)
{
    QList<CustomerOrder> orders;
    const Load load{.name = "fetchCustomerOrdersApi"};
    const Request request = [customerId](RestaurantApiService &api) { return api.getCustomerOrders(customerId); };
    // Writes into the local orders by reference, which holds because runLoad is awaited before
    // this function returns. A refused reply, or one without a readable "orders" list, leaves the
    // result empty, just like a customer without orders.
    const std::function<void(const Json &)> apply = [&orders](const Json &reply) {
        if (!passes(reply, SuccessTest::status))
            return;
        if (auto list = recordsUnder<CustomerOrder>(reply, {"orders"}))
            orders = *list;
    };
    co_await runLoad(load, request, apply);
    co_return orders;
}

QCoro::Task<QStringList> PeopleDomain::importCustomersApi(QList<QStringList> rows)
{
    QStringList outcome;
    bool anyAccepted = false;
    // Taken before the first send, so that the check after each row can tell whether the import
    // still belongs to the state it started in.
    const AnswerGuard::Ticket asked = m_answers.ticket();
    for (const QStringList &row : rows) {
        // QStringList::value gives an empty string past the end, so a short row is accepted: one
        // with only a name and a phone is sent without e-mail and address.
        const Json body = customerBody(row.value(0), row.value(1), row.value(2), row.value(3));
        // A row whose answer leaves its outcome open is read back, as a single save is: a row the
        // server made is not reported as refused (and imported again).
        const ReadBack readBack = created(customersFoundBy(sentText(body, "phone"), row.value(0)), {}, carriesCustomer(body));
        QString refusal;
        // The try block surrounds a single row, so a failure becomes that row's reason and the
        // loop goes on with the next one.
        try {
            co_await ensureApiServiceRegistered();
            // Has to run before the create: the note records who was already found by this phone,
            // and without it an older customer could pass for the new one.
            co_await readBack.note();
            const quenmora::api::Reply reply = co_await RestaurantApiService::to().createCustomer(body);
            const QString why = refusalText(reply, Chain::firstFieldError, QStringLiteral("Failed to add customer"));
            const quenmora::api::WriteOutcome written =
                quenmora::api::writeOutcomeOf(reply, passes(reply, SuccessTest::statusOrSuccess));
            if (written == quenmora::api::WriteOutcome::confirmed) {
                anyAccepted = true;
            } else if (written == quenmora::api::WriteOutcome::refused) {
                refusal = why;
            } else {
                // Reached only when the answer settles nothing. A record found counts as accepted,
                // one found missing gives the row a reason, and a check that cannot decide gives
                // the unsettled text.
                const ReadBackResult found = co_await readBack.check();
                if (found.held == Held::done)
                    anyAccepted = true;
                else if (found.held == Held::notDone)
                    refusal = unknownOutcomeText(ReadBack::Kind::create, found.held, customerSubject(row.value(0)), why);
                else
                    refusal = unsettledText(why);  // a file imported again would send it again
            }
        } catch (...) {
            refusal = QStringLiteral("Error adding customer: ") + errorText(std::current_exception());
            logFailure("importCustomersApi", refusal);
        }
        // Checked after the awaits of each row. Once the ticket is no longer current, the rows
        // left are not sent, this row's result is not added and the directory is not reloaded, so
        // the returned list is shorter than rows.
        if (!asked.current())
            co_return outcome;
        // One entry is added per row in row order, so entry 3 belongs to row 3; it is empty when
        // the row was accepted.
        outcome.append(refusal);
    }
    if (anyAccepted)
        co_await fetchCustomersApi();
    co_return outcome;
}

// ---- POS customer form -----------------------------------------------------------------------

QCoro::Task<std::optional<QList<PosCustomer>>> PeopleDomain::searchPosCustomersApi(QString text)
{
    // A standard exception ends in nullopt, which the caller can tell from an empty list, meaning
    // that the search ran and matched nobody.
    try {
        co_await ensureApiServiceRegistered();
        co_return co_await RestaurantApiService::to().getPosCustomers(text);
    } catch (const std::exception &e) {
        qDebug().noquote() << "Search customer error:" << e.what();
    }
    co_return std::nullopt;
}

Json PeopleDomain::posCustomerBody(const QString &name, const QString &phone, const QString &phoneCode,
                                 const QString &email, const QString &address)
{
    // Differs from customerBody: all five members are sent even when blank, the phone keeps its
    // typed form, and the address goes under "address".
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["phone"] = phone.trimmed().toStdString();
    body["phone_code"] = phoneCode.toStdString();
    body["email"] = email.trimmed().toStdString();
    body["address"] = address.trimmed().toStdString();
    return body;
}

QCoro::Task<PeopleDomain::PosCustomerSaved> PeopleDomain::savePosCustomerApi(QString name, QString phone,
                                                                         QString phoneCode, QString email,
                                                                         QString address)
{
    // Filled by the answer (or by the record a read-back found); a refusal's banner is the
    // operation's own, so its error stays empty.
    const auto result = std::make_shared<PosCustomerSaved>();
    // The same body feeds the request and carriesPosCustomer, so a read-back is compared with
    // exactly what was sent.
    const Json body = posCustomerBody(name, phone, phoneCode, email, address);
    // A start while a save runs sends nothing (no customer, no error): the operation's one write
    // at a time.
    const Operation op{.name = "savePosCustomerApi",
                       .successBanner = SuccessBanner::none,
                       .failureText = QStringLiteral("Failed to save customer"),
                       .exceptionBanner = QStringLiteral("Failed to save customer"),
                       .readBack = created(posCustomersFoundBy(phoneDigitsOnly(phone), name), {},
                                           carriesPosCustomer(body)),
                       .subject = customerSubject(name)};
    const Request request = [body](RestaurantApiService &api) { return api.createPosCustomer(body); };
    // The shared pointer is captured by value, so this step and the code after runOperation work
    // on one result.
    const OnAccepted take = [result, name, phone, email, address](const Json &reply) -> QCoro::Task<> {
        const Json *saved = present(reply, "customer");
        if (!saved || !saved->is_object())
            saved = present(reply, "data");  // the record a read-back found
        // An accepted answer without a customer record still counts as a failure for the form: the
        // server's message, or the fixed text when that is missing or empty, becomes the error and
        // customer stays unset.
        if (!saved || !saved->is_object()) {
            const Json *message = present(reply, "message");
            result->error = message && message->is_string() && !message->get<std::string>().empty()
                                ? QString::fromStdString(message->get<std::string>())
                                : QStringLiteral("Failed to save customer");
            co_return;
        }
        // A member the server left out falls back to the trimmed typed text, while an empty string
        // it did send is kept. Any other type throws, before result->customer is assigned, so no
        // partly filled customer gets out.
        const auto text = [&](const char *key, const QString &typed) {
            const Json *v = present(*saved, key);
            if (!v)
                return typed.trimmed();
            if (!v->is_string())
                throw std::runtime_error("customer member is not text");
            return QString::fromStdString(v->get<std::string>());
        };
        RestaurantCustomer customer;
        const Json *id = present(*saved, "id");
        // A text id is taken without its JSON quotes, which dump() would add; a number such as 42
        // goes through dump() and becomes "42".
        customer.id = id ? (id->is_string() ? QString::fromStdString(id->get<std::string>())
                                            : QString::fromStdString(id->dump()))
                         : QString();
        customer.name = text("name", name);
        customer.phone = text("phone", phone);
        customer.email = text("email", email);
        customer.address = text("delivery_address", address);
        result->customer = std::move(customer);
        co_return;
    };
    const bool ok = co_await runOperation(op, request, take);
    // A save that did not succeed must not hand out a customer, even if the step above had already
    // stored one.
    if (!ok)
        result->customer.reset();
    co_return *result;
}
