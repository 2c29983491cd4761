// Writes of the money, people and floor domains whose answer is spoilt (UnknownOutcomeTable.h):
// every row gives what the domain reports, how many writes reached the stand-in and how many
// times it holds the write's effect, then what a second attempt sends.
#include "TestMain.h"
#include "UnknownOutcomeTable.h"

#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/money/ExpenseOperations.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantStaff.h"

#include <QtCore/QUrl>
#include <QtTest/QTest>

#include <map>

using namespace quenmora::test::unknown;
using quenmora::test::await;

// Named apart: the folder's files share compile units.
namespace fpm {

// The result goes into a query string, so the space in "Voucher 0007" has to become
// "Voucher%200007" before it joins the path.
std::string encoded(const QString &text) { return QUrl::toPercentEncoding(text).toStdString(); }
std::string utf8(const QString &text) { return text.toStdString(); }
// Ids arrive as JSON; idText turns one into text, and the QString made of it is what most domain
// calls in the rows take and what holding() and gone() look up.
QString idOf(const Json &record) { return QString::fromStdString(UnknownOutcomeTable::idText(record["id"])); }
// ISO form, such as 2030-01-31, read from the same Clock that the rows use for their dates, so
// that records made directly and records written through the app agree on the day.
std::string today() { return quenmora::Clock::now().date().toString(Qt::ISODate).toStdString(); }

}  // namespace fpm
using namespace fpm;

class TestUnknownOutcomesFloorPeopleMoney : public QObject {
    Q_OBJECT

    std::unique_ptr<UnknownOutcomeTable> table;
    // Raised before each data row and never reset, so the first row gets 1 and no number comes
    // twice. Names, phones, emails and table codes are built from it, which keeps records left by
    // earlier rows out of a later row's count.
    int serial = 0;
    Json expenseCategory;  // an expense category of the demo restaurant, its id
    Json area;             // an area of the demo restaurant, its id
    QString staffRole;     // a role the admin may give, as the staff form shows it

    // The three accessors dereference table, so they hold from initTestCase until cleanupTestCase
    // resets it. The closures call them at run time instead of keeping a domain reference.
    MoneyDomain &money() { return table->app().money(); }
    PeopleDomain &people() { return table->app().people(); }
    FloorDomain &floor() { return table->app().floor(); }

    // A record made at the stand-in as another terminal would; the record its answer holds
    // under key ("data" when empty).
    Json made(const std::string &path, const Json &body, const char *key = "data")
    {
        const backendtest::Answer a = table->backend().call("POST", path, body, table->token());
        // An answer that succeeds but lacks the key counts as a failure too. The warning gives the
        // path and the whole answer, since the builder itself has no way to report a problem.
        if (!a.success() || !a.body.contains(key)) {
            qWarning("could not make a record at %s: %s", path.c_str(), a.dump().c_str());
            return Json::object();
        }
        // The key differs by endpoint: expenses, riders and staff answer under "data", while
        // customers, tables, areas, reservations and calls use a name of their own.
        return a.body[key];
    }
    // 1 when the stand-in lists the record of id holding want, else 0.
    int holding(const std::string &target, std::initializer_list<const char *> keys, const QString &id, const Json &want)
    {
        // Gives a number and not a bool so that updates and actions report their effect in the
        // same unit as creates, which count matching records: 1 is written, 0 is not.
        return UnknownOutcomeTable::holds(table->entry(target, keys, fpm::utf8(id)), want) ? 1 : 0;
    }
    // 1 when the list was read and lacks the record of id, else 0.
    int gone(const std::string &target, std::initializer_list<const char *> keys, const QString &id)
    {
        // The array check comes first because a list that could not be read has no entry for the
        // id either, and would otherwise pass for a finished delete.
        return table->list(target, keys).is_array() && table->entry(target, keys, fpm::utf8(id)).is_null() ? 1 : 0;
    }

    // ---- Money ----------------------------------------------------------------------------

    Json voucher(int n, const char *status)
    {
        // The starting values differ from what the rows write later: 100 becomes 777 in the
        // update, and "pending" with "cash" becomes "paid" with "upi" in the payment. An effect
        // therefore cannot be there before the write is sent.
        return made("/api/v1/expenses", Json{{"expense_title", fpm::utf8(voucherTitle(n))},
                                             {"expense_category_id", expenseCategory},
                                             {"amount", 100.0},
                                             {"expense_date", fpm::today()},
                                             {"payment_status", status},
                                             {"payment_method", "cash"}});
    }
    // Of one width, so that a search for one finds no other.
    static QString voucherTitle(int n) { return QStringLiteral("Voucher %1").arg(n, 4, 10, QLatin1Char('0')); }
    // Searching by the full title narrows the list to the voucher of one row, however many
    // vouchers earlier rows have left behind.
    static std::string vouchersTitled(const QString &title) { return "/api/v1/expenses?search=" + fpm::encoded(title); }

    WriteRow addExpenseRow(int n)
    {
        const QString title = voucherTitle(n);
        // Taken once while building, so that a second attempt sends the same dates as the first
        // and differs in nothing but its timing.
        const QDateTime now = quenmora::Clock::now();
        WriteRow row{.routes = {{"POST", "/api/v1/expenses"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Expense \"") + title + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/expenses"},
                     .readsBeforeSend = 1};
        // The closures outlive this method, so title and now are captured by value. Capturing them
        // by reference would leave the closures reading dead locals when play() calls them.
        row.run = [this, title, now] {
            return await(quenmora::controller::addExpense(money(), title, expenseCategory, 555.0, now, QStringLiteral("Paid"),
                                                          now, std::nullopt, QStringLiteral("cash"), std::nullopt, QString()));
        };
        // Counts records and does not stop at the first, so a write that landed twice shows as 2.
        // Amount 555 is matched along with the title, so a record under this title with another
        // amount is not counted.
        row.effects = [this, title] {
            return table->count(vouchersTitled(title), {"data"}, Json{{"expense_title", fpm::utf8(title)}, {"amount", 555.0}});
        };
        return row;
    }
    WriteRow updateExpenseRow(int n)
    {
        const QString id = fpm::idOf(voucher(n, "paid"));
        const QString title = voucherTitle(n);
        // Brings the new voucher into the domain's own list before the update; the title search
        // keeps the fetch to this one record.
        await(money().fetchExpensesApi(std::nullopt, std::nullopt, title));
        const QDateTime now = quenmora::Clock::now();
        // The id is part of the route, so only a PUT to this voucher is named as the row's write.
        WriteRow row{.routes = {{"PUT", "/api/v1/expenses/" + fpm::utf8(id)}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Expense \"") + title + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/expenses"}};
        row.run = [this, id, title, now] {
            return await(money().updateExpenseApi(id, title, expenseCategory, 777.0, now, QStringLiteral("Paid"), now,
                                                  std::nullopt, QStringLiteral("cash"), std::nullopt));
        };
        // The title is unchanged by the update, so it still finds the voucher; the id then picks
        // the record and 777 against the original 100 shows the write.
        row.effects = [this, id, title] { return holding(vouchersTitled(title), {"data"}, id, Json{{"amount", 777.0}}); };
        return row;
    }
    // Goes from a pending cash voucher to one paid by upi. The subject here begins with "Voucher",
    // whereas the other expense rows say "Expense".
    WriteRow markExpensePaidRow(int n)
    {
        const QString id = fpm::idOf(voucher(n, "pending"));
        const QString title = voucherTitle(n);
        await(money().fetchExpensesApi(std::nullopt, std::nullopt, title));
        // markExpensePaid takes a whole expense and not an id, so the record is copied out of the
        // list that the fetch above has just filled.
        RestaurantExpense held;
        for (const RestaurantExpense &e : money().expenses())
            if (e.id == id)
                held = e;
        WriteRow row{.routes = {{"PUT", "/api/v1/expenses/" + fpm::utf8(id)}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("Voucher \"") + title + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/expenses"}};
        // The captured copy is the voucher as it stood before payment. A second attempt starts
        // from that same copy, whatever the domain's list holds by then.
        row.run = [this, held] { return await(quenmora::controller::markExpensePaid(money(), held, QStringLiteral("upi"))); };
        // Both fields are checked, since the payment has to change the status and the method
        // together: pending and cash before, paid and upi after.
        row.effects = [this, id, title] {
            return holding(vouchersTitled(title), {"data"}, id, Json{{"payment_status", "paid"}, {"payment_method", "upi"}});
        };
        return row;
    }
    // The voucher is fetched before the delete, so the domain knows the record that it is asked to
    // remove.
    WriteRow deleteExpenseRow(int n)
    {
        const QString id = fpm::idOf(voucher(n, "paid"));
        const QString title = voucherTitle(n);
        await(money().fetchExpensesApi(std::nullopt, std::nullopt, title));
        WriteRow row{.routes = {{"DELETE", "/api/v1/expenses/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Expense \"") + title + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/expenses"}};
        row.run = [this, id, title] { return await(money().deleteExpenseApi(id, title)); };
        // The search by title would list the voucher if it were still there, so a readable list
        // without the id means the delete took effect.
        row.effects = [this, id, title] { return gone(vouchersTitled(title), {"data"}, id); };
        return row;
    }
    // Used for the checks and by initTestCase, with all=true in the query. The readBack fields of
    // the category rows name the bare path, because they describe the app's own read.
    static constexpr const char *kCategories = "/api/v1/expense-categories?all=true";
    // New categories are called "Supplies", while the update and delete rows start from "Stock",
    // so a name also tells which kind of row made the record.
    WriteRow addExpenseCategoryRow(int n)
    {
        const QString name = QStringLiteral("Supplies %1").arg(n);
        WriteRow row{.routes = {{"POST", "/api/v1/expense-categories"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Category \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/expense-categories"},
                     .readsBeforeSend = 1};
        row.run = [this, name] { return await(money().addExpenseCategoryApi(name, QStringLiteral("Kitchen supplies"))); };
        row.effects = [this, name] { return table->count(kCategories, {"data"}, Json{{"name", fpm::utf8(name)}}); };
        return row;
    }
    // Renames "Stock n" to "Stores n". The subject carries the new name, because that is the one
    // handed to the domain with the write.
    WriteRow updateExpenseCategoryRow(int n)
    {
        const QString id = fpm::idOf(made("/api/v1/expense-categories", Json{{"name", "Stock " + std::to_string(n)}}));
        await(money().fetchExpenseCategoriesApi());
        const QString name = QStringLiteral("Stores %1").arg(n);
        WriteRow row{.routes = {{"PUT", "/api/v1/expense-categories/" + fpm::utf8(id)}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Category \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/expense-categories"}};
        row.run = [this, id, name] { return await(money().updateExpenseCategoryApi(id, name, QStringLiteral("Dry stores"))); };
        // Looks the record up by id and then compares the name, so the check follows the category
        // through its renaming.
        row.effects = [this, id, name] { return holding(kCategories, {"data"}, id, Json{{"name", fpm::utf8(name)}}); };
        return row;
    }
    // The subject keeps the name "Stock n", as a delete changes nothing about the record that it
    // names.
    WriteRow deleteExpenseCategoryRow(int n)
    {
        const std::string name = "Stock " + std::to_string(n);
        const QString id = fpm::idOf(made("/api/v1/expense-categories", Json{{"name", name}}));
        await(money().fetchExpenseCategoriesApi());
        WriteRow row{.routes = {{"DELETE", "/api/v1/expense-categories/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Category \"%1\"").arg(QString::fromStdString(name)),
                     .readBack = {"GET", "/api/v1/expense-categories"}};
        row.run = [this, id, name] { return await(money().deleteExpenseCategoryApi(id, QString::fromStdString(name))); };
        row.effects = [this, id] { return gone(kCategories, {"data"}, id); };
        return row;
    }

    // ---- People ---------------------------------------------------------------------------

    static constexpr const char *kRiders = "/api/v1/delivery-executives?all=true";
    // A 9 followed by the number padded to nine digits, so 7 gives 9000000007. Every phone is ten
    // digits long for numbers up to 999999999, and a search for one therefore cannot match part of
    // another.
    static QString phoneOf(int n) { return QStringLiteral("9%1").arg(n, 9, 10, QLatin1Char('0')); }
    Json rider(int n)
    {
        return made("/api/v1/delivery-executives", Json{{"name", "Rider " + std::to_string(n)},
                                                        {"phone", fpm::utf8(phoneOf(n))},
                                                        {"phone_code", "91"},
                                                        {"status", "available"}});
    }
    WriteRow addRiderRow(int n)
    {
        const QString name = QStringLiteral("Rider %1").arg(n);
        WriteRow row{.routes = {{"POST", "/api/v1/delivery-executives"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Delivery executive \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/delivery-executives"},
                     .readsBeforeSend = 1};
        row.run = [this, name, n] {
            return await(people().addDeliveryExecutive(name, phoneOf(n), QStringLiteral("+91"), QStringLiteral("Available")));
        };
        // Name and phone must both match; the phone is compared without the country code, which
        // travels as a separate argument.
        row.effects = [this, name, n] {
            return table->count(kRiders, {"data"}, Json{{"name", fpm::utf8(name)}, {"phone", fpm::utf8(phoneOf(n))}});
        };
        return row;
    }
    // Starts from an available "Rider n" and changes name and status in one write. The phone
    // passed twice to the domain is the one the rider already has.
    WriteRow updateRiderRow(int n)
    {
        const QString id = fpm::idOf(rider(n));
        await(people().fetchDeliveryExecutivesApi());
        const QString name = QStringLiteral("Courier %1").arg(n);
        WriteRow row{.routes = {{"PUT", "/api/v1/delivery-executives/" + fpm::utf8(id)}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Delivery executive \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/delivery-executives"}};
        row.run = [this, id, name, n] {
            return await(people().updateDeliveryExecutive(id, name, phoneOf(n), QStringLiteral("+91"),
                                                          QStringLiteral("Inactive"), phoneOf(n)));
        };
        row.effects = [this, id, name] {
            return holding(kRiders, {"data"}, id, Json{{"name", fpm::utf8(name)}, {"status", "inactive"}});
        };
        return row;
    }
    // The subject says "Rider n" because rider() made the record under that name.
    WriteRow deleteRiderRow(int n)
    {
        const QString id = fpm::idOf(rider(n));
        await(people().fetchDeliveryExecutivesApi());
        WriteRow row{.routes = {{"DELETE", "/api/v1/delivery-executives/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Delivery executive \"Rider %1\"").arg(n),
                     .readBack = {"GET", "/api/v1/delivery-executives"}};
        row.run = [this, id] { return await(people().deleteDeliveryExecutive(id)); };
        row.effects = [this, id] { return gone(kRiders, {"data"}, id); };
        return row;
    }
    // Customers are looked up by phone and not by name: the update row changes the name but keeps
    // the phone, so one search serves before and after the write.
    static std::string customersFound(const QString &search) { return "/api/v1/customers?search=" + fpm::encoded(search); }
    Json customer(int n)
    {
        // This endpoint answers with the record under "customer", so the key is passed in place of
        // the default "data".
        return made("/api/v1/customers",
                    Json{{"name", "Guest " + std::to_string(n)}, {"phone", fpm::utf8(phoneOf(n))}, {"phone_code", "91"}},
                    "customer");
    }
    WriteRow addCustomerRow(int n)
    {
        const QString name = QStringLiteral("Guest %1").arg(n);
        WriteRow row{.routes = {{"POST", "/api/v1/customers"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Customer \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/customers"},
                     .readsBeforeSend = 1};
        row.run = [this, name, n] { return await(people().addCustomerApi(name, phoneOf(n), QString(), QString())); };
        // The phone comes from the serial number, so the search finds nobody from another row, and
        // two matches would mean that this customer was written twice.
        row.effects = [this, name, n] {
            return table->count(customersFound(phoneOf(n)), {"customers"}, Json{{"name", fpm::utf8(name)}, {"phone", fpm::utf8(phoneOf(n))}});
        };
        return row;
    }
    // Writes and reads back through the POS routes, yet the effect is counted in the general
    // customer list, where the saved customer has to appear as well.
    WriteRow posCustomerRow(int n)
    {
        const QString name = QStringLiteral("Walk-in %1").arg(n);
        WriteRow row{.routes = {{"POST", "/api/v1/pos/customers"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Customer \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/pos/customers"},
                     .readsBeforeSend = 1};
        // savePosCustomerApi returns a structure and not a plain yes or no, so the row takes a
        // returned customer as the sign of success.
        row.run = [this, name, n] {
            return await(people().savePosCustomerApi(name, phoneOf(n), QStringLiteral("+91"), QString(), QString()))
                .customer.has_value();
        };
        row.effects = [this, name, n] {
            return table->count(customersFound(phoneOf(n)), {"customers"}, Json{{"name", fpm::utf8(name)}, {"phone", fpm::utf8(phoneOf(n))}});
        };
        return row;
    }
    // Sends the same POST as addCustomerRow, but through the import call, which answers with a
    // reason for each line of the file. Banners are switched off for this row, so the outcome is
    // read from the returned reasons.
    WriteRow importCustomerRow(int n)
    {
        const QString name = QStringLiteral("Imported %1").arg(n);
        WriteRow row{.routes = {{"POST", "/api/v1/customers"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Customer \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/customers"},
                     .readsBeforeSend = 1,
                     .banners = false};
        row.run = [this, name, n] {
            const QStringList reasons = await(people().importCustomersApi({{name, phoneOf(n), QString(), QString()}}));
            // One line was imported, so success is a list of exactly one blank reason. An empty
            // list does not equal it and counts as failure, as does a list with any text in it.
            return reasons == QStringList{QString()};
        };
        row.effects = [this, name, n] {
            return table->count(customersFound(phoneOf(n)), {"customers"}, Json{{"name", fpm::utf8(name)}, {"phone", fpm::utf8(phoneOf(n))}});
        };
        return row;
    }
    // The customer starts without email or address, so the values sent here are additions, and the
    // name changes from "Guest n" to "Patron n".
    WriteRow updateCustomerRow(int n)
    {
        const QString id = fpm::idOf(customer(n));
        await(people().fetchCustomersApi());
        const QString name = QStringLiteral("Patron %1").arg(n);
        WriteRow row{.routes = {{"PUT", "/api/v1/customers/" + fpm::utf8(id)}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Customer \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/customers"}};
        row.run = [this, id, name, n] {
            return await(people().updateCustomerApi(id, name, phoneOf(n), QStringLiteral("patron@example.test"),
                                                    QStringLiteral("12 Hill Road"), phoneOf(n)));
        };
        // The email is compared as well as the name: the original record had none, so both parts
        // of the update must have arrived.
        row.effects = [this, id, name, n] {
            return holding(customersFound(phoneOf(n)), {"customers"}, id,
                           Json{{"name", fpm::utf8(name)}, {"email", "patron@example.test"}});
        };
        return row;
    }
    WriteRow deleteCustomerRow(int n)
    {
        const QString id = fpm::idOf(customer(n));
        await(people().fetchCustomersApi());
        const QString name = QStringLiteral("Guest %1").arg(n);
        WriteRow row{.routes = {{"DELETE", "/api/v1/customers/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Customer \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/customers"}};
        row.run = [this, id, name] { return await(people().deleteCustomerApi(id, name)); };
        // The phone search would still return the customer if the record were there; gone() then
        // looks for the id in that answer.
        row.effects = [this, id, n] { return gone(customersFound(phoneOf(n)), {"customers"}, id); };
        return row;
    }
    static constexpr const char *kStaff = "/api/v1/staff";
    static QString emailOf(int n) { return QStringLiteral("member%1@example.test").arg(n); }
    // Needs staffRole, which initTestCase sets after fetching the staff. The body takes the
    // internal role name, so the label "Waiter" is resolved first, whereas addStaff and
    // updateStaff are given the label itself.
    Json member(int n)
    {
        return made(kStaff, Json{{"name", "Member " + std::to_string(n)},
                                 {"email", fpm::utf8(emailOf(n))},
                                 {"phone_number", fpm::utf8(phoneOf(n))},
                                 {"role", fpm::utf8(people().resolveRoleInternalName(staffRole))},
                                 {"password", "kitchen-4321"},
                                 {"password_confirmation", "kitchen-4321"}});
    }
    WriteRow addStaffRow(int n)
    {
        const QString name = QStringLiteral("Member %1").arg(n);
        // The staff list is loaded before the write, so this create does not set readsBeforeSend,
        // unlike the rider and customer creates.
        await(people().fetchStaffApi());
        WriteRow row{.routes = {{"POST", kStaff}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Staff member \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", kStaff}};
        row.run = [this, name, n] {
            return await(people().addStaff(emailOf(n), name, QStringLiteral("kitchen-4321"), phoneOf(n), QStringLiteral("+91"),
                                           staffRole));
        };
        row.effects = [this, name] { return table->count(kStaff, {"data"}, Json{{"name", fpm::utf8(name)}}); };
        return row;
    }
    // Email, phone and role are sent as member() made them, so the name, from "Member n" to
    // "Associate n", is the change to look for. The blank argument stands where addStaff passes
    // the password.
    WriteRow updateStaffRow(int n)
    {
        const QString id = fpm::idOf(member(n));
        await(people().fetchStaffApi());
        const QString name = QStringLiteral("Associate %1").arg(n);
        // The star leaves the end of the path open, so the PUT is matched even when something
        // follows the id. The other update rows name their full path.
        WriteRow row{.routes = {{"PUT", "/api/v1/staff/" + fpm::utf8(id) + "*"}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Staff member \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", kStaff}};
        row.run = [this, id, name, n] {
            return await(people().updateStaff(emailOf(n), id, name, QString(), phoneOf(n), QStringLiteral("+91"), staffRole));
        };
        row.effects = [this, id, name] { return holding(kStaff, {"data"}, id, Json{{"name", fpm::utf8(name)}}); };
        return row;
    }
    WriteRow deleteStaffRow(int n)
    {
        const QString id = fpm::idOf(member(n));
        await(people().fetchStaffApi());
        WriteRow row{.routes = {{"DELETE", "/api/v1/staff/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Staff member \"Member %1\"").arg(n),
                     .readBack = {"GET", kStaff}};
        // deleteStaff gets the id alone, while the subject holds the member's name, so the name
        // has to come from the list fetched above.
        row.run = [this, id] { return await(people().deleteStaff(id)); };
        row.effects = [this, id] { return gone(kStaff, {"data"}, id); };
        return row;
    }

    // ---- Floor ----------------------------------------------------------------------------

    static constexpr const char *kTables = "/api/v1/tables";
    static constexpr const char *kAreas = "/api/v1/areas";
    // Table codes look like Q7. The subjects of the table rows give the code without quotation
    // marks, unlike the quoted names of areas and customers.
    static QString codeOf(int n) { return QStringLiteral("Q%1").arg(n); }
    Json floorTable(int n)
    {
        // Four seats to begin with, which the update row raises to six. The table is placed in the
        // borrowed demo area and returned under "table".
        return made(kTables, Json{{"table_code", fpm::utf8(codeOf(n))}, {"area_id", area}, {"seating_capacity", 4}}, "table");
    }
    // The code is counted over the whole table list, so a table created twice shows as 2.
    WriteRow createTableRow(int n)
    {
        await(floor().fetchTablesApi());
        const QString code = codeOf(n);
        WriteRow row{.routes = {{"POST", kTables}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Table ") + code,
                     .readBack = {"GET", kTables}};
        row.run = [this, code] { return await(floor().createTableApi(area, 4, code)); };
        row.effects = [this, code] { return table->count(kTables, {"tables"}, Json{{"table_code", fpm::utf8(code)}}); };
        return row;
    }
    WriteRow updateTableRow(int n)
    {
        const QString id = fpm::idOf(floorTable(n));
        await(floor().fetchTablesApi());
        const QString code = codeOf(n);
        WriteRow row{.routes = {{"PUT", "/api/v1/tables/" + fpm::utf8(id)}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Table ") + code,
                     .readBack = {"GET", kTables}};
        row.run = [this, id, code] { return await(floor().updateTableApi(area, 6, id, QStringLiteral("active"), code)); };
        // Area and code are sent as they already were, so the seat count, 4 before and 6 after, is
        // what shows the write.
        row.effects = [this, id] { return holding(kTables, {"tables"}, id, Json{{"seating_capacity", 6}}); };
        return row;
    }
    WriteRow deleteTableRow(int n)
    {
        const QString id = fpm::idOf(floorTable(n));
        await(floor().fetchTablesApi());
        WriteRow row{.routes = {{"DELETE", "/api/v1/tables/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Table ") + codeOf(n),
                     .readBack = {"GET", kTables}};
        row.run = [this, id] { return await(floor().deleteTableApi(id)); };
        row.effects = [this, id] { return gone(kTables, {"tables"}, id); };
        return row;
    }
    // The route is addressed by the table's current hash and not by its id. Route and closure both
    // keep the hash from before the write, so a second attempt goes to the same path as the first.
    WriteRow regenerateQrRow(int n)
    {
        const Json seat = floorTable(n);
        const QString id = fpm::idOf(seat);
        const std::string hash = seat.value("hash", std::string());
        await(floor().fetchTablesApi());
        WriteRow row{.routes = {{"POST", "/api/v1/qrcodes/regenerate/" + hash}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("The QR code of Table ") + codeOf(n),
                     .readBack = {"GET", kTables}};
        row.run = [this, hash] { return await(floor().regenerateTableQrCodeApi(QString::fromStdString(hash))); };
        // The new hash cannot be known in advance, so the check is that it differs from the old
        // one. The old hash is also the fallback value, so a record without a hash counts as
        // unchanged, and a table that is not listed gives 0.
        row.effects = [this, id, hash] {
            const Json held = table->entry(kTables, {"tables"}, fpm::utf8(id));
            return held.is_object() && held.value("hash", hash) != hash ? 1 : 0;
        };
        return row;
    }
    // The update and delete rows also make areas called "Zone n"; the counts stay apart because no
    // two rows share a number.
    WriteRow createAreaRow(int n)
    {
        await(floor().fetchAreasApi());
        const QString name = QStringLiteral("Zone %1").arg(n);
        WriteRow row{.routes = {{"POST", kAreas}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Area \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", kAreas}};
        row.run = [this, name] { return await(floor().createAreaApi(name)); };
        row.effects = [this, name] { return table->count(kAreas, {"areas"}, Json{{"area_name", fpm::utf8(name)}}); };
        return row;
    }
    WriteRow updateAreaRow(int n)
    {
        // The id stays as JSON because updateAreaApi takes it in that form. It is turned into text
        // where the path and the lookup need it.
        const Json id = made(kAreas, Json{{"area_name", "Zone " + std::to_string(n)}}, "area")["id"];
        await(floor().fetchAreasApi());
        const QString name = QStringLiteral("Terrace %1").arg(n);
        WriteRow row{.routes = {{"PUT", "/api/v1/areas/" + UnknownOutcomeTable::idText(id)}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("Area \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", kAreas}};
        row.run = [this, id, name] { return await(floor().updateAreaApi(id, name)); };
        // The lookup goes by id, so the area is found under either name, and the comparison then
        // asks for "Terrace n".
        row.effects = [this, id, name] {
            return holding(kAreas, {"areas"}, QString::fromStdString(UnknownOutcomeTable::idText(id)),
                           Json{{"area_name", fpm::utf8(name)}});
        };
        return row;
    }
    WriteRow deleteAreaRow(int n)
    {
        const Json id = made(kAreas, Json{{"area_name", "Zone " + std::to_string(n)}}, "area")["id"];
        await(floor().fetchAreasApi());
        WriteRow row{.routes = {{"DELETE", "/api/v1/areas/" + UnknownOutcomeTable::idText(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Area \"Zone %1\"").arg(n),
                     .readBack = {"GET", kAreas}};
        row.run = [this, id] { return await(floor().deleteAreaApi(id)); };
        row.effects = [this, id] { return gone(kAreas, {"areas"}, QString::fromStdString(UnknownOutcomeTable::idText(id))); };
        return row;
    }
    static constexpr const char *kBookings = "/api/v1/reservations";
    // Together with 20:00 this gives a time that is still ahead at whatever hour the test runs,
    // which the same hour today would not.
    static std::string tomorrow() { return quenmora::Clock::now().date().addDays(1).toString(Qt::ISODate).toStdString(); }
    Json booking(int n)
    {
        // The booking carries no table, so reservationTableRow can tell the assignment from the
        // state before it.
        return made(kBookings, Json{{"customer_name", "Asha " + std::to_string(n)}, {"customer_phone", fpm::utf8(phoneOf(n))},
                                    {"party_size", 4}, {"date", tomorrow()}, {"time", "20:00"}},
                    "reservation");
    }
    WriteRow addReservationRow(int n)
    {
        await(floor().fetchReservationsApi());
        const QString guest = QStringLiteral("Asha %1").arg(n);
        RestaurantReservation r;
        r.id = QStringLiteral("res_local_%1").arg(n);
        r.customerName = guest;
        r.customerPhone = phoneOf(n);
        r.partySize = 4;
        r.slotType = QStringLiteral("Dinner");
        // The same day and hour that booking() sends as separate date and time texts, here as one
        // local date and time.
        r.dateTime = QDateTime(quenmora::Clock::now().date().addDays(1), QTime(20, 0));
        WriteRow row{.routes = {{"POST", kBookings}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Reservation for ") + guest,
                     .readBack = {"GET", kBookings}};
        row.run = [this, r] { return await(floor().addReservation(r)); };
        row.effects = [this, guest] { return table->count(kBookings, {"reservations"}, Json{{"customer_name", fpm::utf8(guest)}}); };
        return row;
    }
    // The body of booking() sets no status, and the effect asks for "Checked_In" spelt exactly as
    // it is passed to the domain.
    WriteRow reservationStatusRow(int n)
    {
        const QString id = fpm::idOf(booking(n));
        await(floor().fetchReservationsApi());
        WriteRow row{.routes = {{"PUT", "/api/v1/reservations/" + fpm::utf8(id)}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("Reservation for Asha %1").arg(n),
                     .readBack = {"GET", kBookings}};
        row.run = [this, id] { return await(floor().updateReservationStatus(id, QStringLiteral("Checked_In"))); };
        row.effects = [this, id] { return holding(kBookings, {"reservations"}, id, Json{{"reservation_status", "Checked_In"}}); };
        return row;
    }
    WriteRow reservationTableRow(int n)
    {
        const QString id = fpm::idOf(booking(n));
        const Json seat = floorTable(n)["id"];
        await(floor().fetchTablesApi());
        await(floor().fetchReservationsApi());
        WriteRow row{.routes = {{"PUT", "/api/v1/reservations/" + fpm::utf8(id)}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("Reservation for Asha %1").arg(n),
                     .readBack = {"GET", kBookings}};
        row.run = [this, id, n] { return await(floor().assignReservationTable(id, codeOf(n))); };
        row.effects = [this, id, seat] { return holding(kBookings, {"reservations"}, id, Json{{"table_id", seat}}); };
        return row;
    }
    WriteRow deleteReservationRow(int n)
    {
        const QString id = fpm::idOf(booking(n));
        await(floor().fetchReservationsApi());
        WriteRow row{.routes = {{"DELETE", "/api/v1/reservations/" + fpm::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = QStringLiteral("Reservation for Asha %1").arg(n),
                     .readBack = {"GET", kBookings}};
        row.run = [this, id] { return await(floor().deleteReservation(id)); };
        row.effects = [this, id] { return gone(kBookings, {"reservations"}, id); };
        return row;
    }
    static constexpr const char *kCalls = "/api/v1/waiter-requests";
    WriteRow raiseCallRow(int n)
    {
        const Json seat = floorTable(n)["id"];
        await(table->app().catalogue().fetchPosTables());
        await(floor().fetchWaiterRequestsApi());
        const QString code = codeOf(n);
        // Two paths are listed, and a POST to either is this row's write.
        WriteRow row{.routes = {{"POST", "/api/v1/waiter-requests/call"}, {"POST", kCalls}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("The call from table ") + code,
                     .readBack = {"GET", kCalls}};
        row.run = [this, code] { return await(floor().createWaiterRequest(code, QStringLiteral("Water"), QStringLiteral("Hall"))); };
        // Counts pending calls of this one table, which had none before, so a call raised twice
        // gives 2.
        row.effects = [this, seat] {
            return table->count(kCalls, {"requests_list"}, Json{{"table_id", seat}, {"status", "pending"}});
        };
        return row;
    }
    // A fresh table with one open call; the call's id.
    QString openCall(int n)
    {
        // The table is new, so this call is the first one it has.
        const Json seat = floorTable(n)["id"];
        return fpm::idOf(made("/api/v1/waiter-requests/call", Json{{"table_id", seat}}, "request"));
    }
    WriteRow resolveCallRow(int n)
    {
        const QString id = openCall(n);
        await(floor().fetchWaiterRequestsApi());
        // The call can be closed through three paths, one of them a PATCH; all are listed so that
        // whichever the domain sends is taken as the write.
        WriteRow row{.routes = {{"POST", "/api/v1/waiter-requests/" + fpm::utf8(id) + "/complete"},
                                {"POST", "/api/v1/waiter-requests/complete"},
                                {"PATCH", "/api/v1/waiter-requests/" + fpm::utf8(id) + "/resolve"}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("The call from table ") + codeOf(n),
                     .readBack = {"GET", kCalls}};
        row.run = [this, id] { return await(floor().resolveWaiterRequest(id)); };
        // The call stays in the list after it is closed, so the check reads its is_resolved flag
        // and does not look for its absence.
        row.effects = [this, id] { return holding(kCalls, {"requests_list"}, id, Json{{"is_resolved", true}}); };
        return row;
    }
    WriteRow resolveAllRow(int n)
    {
        // The only open call on the board is this row's.
        table->backend().call("POST", "/api/v1/waiter-requests/complete", Json::object(), table->token());
        // Opened after the clearing call above; the other way round, this call would be closed
        // before the write under test and the effect would already be there.
        const QString id = openCall(n);
        await(floor().fetchWaiterRequestsApi());
        // Open-ended paths, because the domain may address the whole list or a single call by its
        // id.
        WriteRow row{.routes = {{"POST", "/api/v1/waiter-requests/*"}, {"PATCH", "/api/v1/waiter-requests/*"}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("The call list"),
                     .readBack = {"GET", kCalls}};
        row.run = [this] { return await(floor().markAllWaiterRequestsCompleted()); };
        // The write names no call, so its effect is judged by the one call that was open when it
        // was sent.
        row.effects = [this, id] { return holding(kCalls, {"requests_list"}, id, Json{{"is_resolved", true}}); };
        return row;
    }

    using Builder = WriteRow (TestUnknownOutcomesFloorPeopleMoney::*)(int);
    // The single list of rows, used twice: spoiltAnswers_data numbers the writes by position and
    // labels them with the text, and spoiltAnswers uses that position to find the builder. A new
    // builder is not played until it is entered here.
    static const std::vector<std::pair<const char *, Builder>> &writes()
    {
        using T = TestUnknownOutcomesFloorPeopleMoney;
        // Built on the first call and kept, so both users see the same order and an index stays
        // valid for the whole run.
        static const std::vector<std::pair<const char *, Builder>> all{
            {"add expense", &T::addExpenseRow},
            {"update expense", &T::updateExpenseRow},
            {"mark expense paid", &T::markExpensePaidRow},
            {"delete expense", &T::deleteExpenseRow},
            {"add expense category", &T::addExpenseCategoryRow},
            {"update expense category", &T::updateExpenseCategoryRow},
            {"delete expense category", &T::deleteExpenseCategoryRow},
            {"add delivery executive", &T::addRiderRow},
            {"update delivery executive", &T::updateRiderRow},
            {"delete delivery executive", &T::deleteRiderRow},
            {"add customer", &T::addCustomerRow},
            {"add customer from the POS", &T::posCustomerRow},
            {"import a customer", &T::importCustomerRow},
            {"update customer", &T::updateCustomerRow},
            {"delete customer", &T::deleteCustomerRow},
            {"add staff", &T::addStaffRow},
            {"update staff", &T::updateStaffRow},
            {"delete staff", &T::deleteStaffRow},
            {"create table", &T::createTableRow},
            {"update table", &T::updateTableRow},
            {"delete table", &T::deleteTableRow},
            {"regenerate table QR", &T::regenerateQrRow},
            {"create area", &T::createAreaRow},
            {"update area", &T::updateAreaRow},
            {"delete area", &T::deleteAreaRow},
            {"add reservation", &T::addReservationRow},
            {"reservation status", &T::reservationStatusRow},
            {"reservation table", &T::reservationTableRow},
            {"delete reservation", &T::deleteReservationRow},
            {"raise waiter call", &T::raiseCallRow},
            {"resolve waiter call", &T::resolveCallRow},
            {"resolve all waiter calls", &T::resolveAllRow},
        };
        return all;
    }

private Q_SLOTS:
    // Stops at the first check that does not hold, because later rows borrow what is gathered
    // here: an expense category, an area and a role.
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        table = std::make_unique<UnknownOutcomeTable>();
        QVERIFY2(table->ready(), qPrintable(table->problem()));
        const Json categories = table->list(kCategories, {"data"});
        // An empty list is refused along with an unreadable one, as the next line takes its first
        // entry.
        QVERIFY(categories.is_array() && !categories.empty());
        expenseCategory = categories.front()["id"];
        const Json areas = table->list(kAreas, {"areas"});
        QVERIFY(areas.is_array() && !areas.empty());
        area = areas.front()["id"];
        await(people().fetchStaffApi());
        // The role options are looked at after the staff fetch. Without this check, a missing
        // "Waiter" role would show up later as failures in the staff rows.
        QVERIFY(people().staffRoleOptions().contains(QStringLiteral("Waiter")));
        staffRole = QStringLiteral("Waiter");
    }

    void cleanupTestCase()
    {
        // The table is absent when initTestCase ended before making it, and there are no figures
        // to print then.
        if (table)
            qInfo("unknown-outcome table: %d rows, %d writes sent, %d effects held", table->figures().rows,
                  table->figures().writesSent, table->figures().effectsHeld);
        // Released here, after the figures are read, and not left to the destructor of the test
        // object.
        table.reset();
    }

    // Every write × every fault, and the write whose read-back is lost as well.
    void spoiltAnswers_data()
    {
        // An import keeps no write to settle later: a row it could not read back says to check
        // before the file is imported again.
        addFaultRows(int(writes().size()), [](int w) { return writes()[w].first; },
                     [](int w) { return writes()[w].second != &TestUnknownOutcomesFloorPeopleMoney::importCustomerRow; });
    }
    void spoiltAnswers()
    {
        // The names and types of these three values must match the columns that addFaultRows
        // creates.
        QFETCH(int, write);
        QFETCH(int, fault);
        QFETCH(bool, readBackLost);
        // The builder runs in full before play() is given the fault, so its own posts and fetches
        // are done by then. It runs anew for each data row, which gives every fault fresh records
        // under a fresh number.
        const WriteRow row = (this->*writes()[write].second)(++serial);
        // play() answers with a description of what went wrong, and an empty text means that the
        // row passed.
        const QString failure = table->play(Fault(fault), row, readBackLost);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

// The moc include below is needed because a class with Q_OBJECT is declared in a .cpp here, and it
// has to come after the class.
QUENMORA_TEST(TestUnknownOutcomesFloorPeopleMoney)
#include "tst_unknown_outcomes_floor_people_money.moc"
