// POS catalogue endpoints: tables, categories, menus, items and the reference lists.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/services/ApiReplies.h"

#include <QtCore/QDebug>

#include <exception>
#include <type_traits>
#include <utility>

using quenmora::api::Json;
using quenmora::api::listAt;
using quenmora::api::Query;
using quenmora::api::recordsFrom;
using quenmora::api::Reply;
using quenmora::api::statusIsTrue;
using quenmora::api::Write;

namespace {

// The list under key when the reply's status is true; else the "data" list whatever the status.
template <class T>
QList<T> recordsFromKeyOrData(const Json &reply, std::string_view key)
{
    // The status guards only the named key. With {"status": false, "data": [...]} the records
    // under "data" are still returned, and a true status without a list under key falls through to
    // "data" as well.
    if (statusIsTrue(reply)) {
        if (const Json *list = listAt(reply, key))
            return recordsFrom<T>(*list);
    }
    if (const Json *data = listAt(reply, "data"))
        return recordsFrom<T>(*data);
    // An empty result therefore stands for an empty list, a failed request and an unexpected shape
    // alike; callers of this helper cannot tell them apart.
    return {};
}

// The list under key when the reply's status is true; else nothing.
template <class T>
QList<T> recordsWhenAccepted(const Json &reply, std::string_view key)
{
    if (!statusIsTrue(reply))
        return {};
    if (const Json *list = listAt(reply, key))
        return recordsFrom<T>(*list);
    return {};
}

// A list candidate that counts only when the status is true and it is a list (and, where asked,
// not empty); null otherwise.
const Json *acceptedList(const Json &reply, const Json *candidate, bool requireEntries)
{
    // The candidate may be null, as when no expected key was present, so it is tested before
    // is_array. The returned pointer leads into the reply and is valid only as long as that reply
    // lives.
    if (!statusIsTrue(reply) || !candidate || !candidate->is_array())
        return nullptr;
    // Callers with another route to try ask for entries, so that an empty list sends them on to
    // it.
    if (requireEntries && candidate->empty())
        return nullptr;
    return candidate;
}

const Write mergePosTablesWrite{"POST", u"/api/v1/pos/tables/merge"};
const Write createPosCustomerWrite{"POST", u"/api/v1/pos/customers"};

}  // namespace

QCoro::Task<QList<PosTable>> RestaurantApiService::getPosTables()
{
    // The awaited reply lives to the end of this statement, long enough for the helper to follow
    // pointers into it while it builds the records.
    co_return recordsWhenAccepted<PosTable>(co_await get("/api/v1/pos/tables"), "tables");
}

// Keeps "no tables" apart from "no answer": an empty list means the server sent an empty "tables"
// list, nullopt means a failed request, a status that is not true or no list at all.
QCoro::Task<std::optional<QList<PosTable>>> RestaurantApiService::getPosTablesIfAnswered()
{
    const Json reply = co_await get("/api/v1/pos/tables");
    if (!statusIsTrue(reply))
        co_return std::nullopt;
    if (const Json *list = listAt(reply, "tables"))
        co_return recordsFrom<PosTable>(*list);
    co_return std::nullopt;
}

QCoro::Task<Reply> RestaurantApiService::mergePosTables(QList<qint64> sourceTableIds, qint64 targetTableId)
{
    Json body = Json::object();
    // Merging tables 3 and 4 into 5 sends {"target_table_id": 5, "source_table_ids": [3, 4]}. An
    // empty source list is sent as [].
    body["target_table_id"] = targetTableId;
    Json sources = Json::array();
    for (qint64 id : sourceTableIds)
        sources.push_back(id);
    body["source_table_ids"] = std::move(sources);
    const Write::Target target = mergePosTablesWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<QList<PosCategory>> RestaurantApiService::getPosCategories()
{
    co_return recordsWhenAccepted<PosCategory>(co_await get("/api/v1/pos/categories"), "categories");
}

QCoro::Task<std::optional<QList<PosCategory>>> RestaurantApiService::getPosCategoriesIfAnswered()
{
    const Json reply = co_await get("/api/v1/pos/categories");
    if (!statusIsTrue(reply))
        co_return std::nullopt;
    // Unlike getPosTablesIfAnswered, a true status without a "categories" list counts as an answer
    // here and gives an empty list, not nullopt.
    co_return recordsWhenAccepted<PosCategory>(reply, "categories");
}

QCoro::Task<QList<PosMenu>> RestaurantApiService::getPosMenus()
{
    // The difference between no answer and no menus is dropped here; a caller that needs it uses
    // getPosMenusIfAnswered.
    std::optional<QList<PosMenu>> menus = co_await getPosMenusIfAnswered();
    co_return quenmora::api::orEmpty(std::move(menus));
}

QCoro::Task<std::optional<QList<PosMenu>>> RestaurantApiService::getPosMenusIfAnswered()
{
    using quenmora::wire::firstPresent;
    // An empty list is not accepted from this route, so {"status": true, "menus": []} still leads
    // to the second request. If that one then fails, the true status of this reply makes the
    // result an empty list instead of nullopt.
    const Json first = co_await get("/api/v1/pos/menus");
    if (const Json *list = acceptedList(first, firstPresent(first, {"menus", "data"}), true))
        co_return recordsFrom<PosMenu>(*list);

    // The general menu list stands in; here an empty list is an answer too.
    try {
        // get turns the errors of the exchange into failure replies by itself. The try block
        // covers what is thrown while the second reply is read, so that such an error does not
        // lose the verdict on the first one.
        const Json second = co_await get("/api/v1/menus");
        if (const Json *list = acceptedList(second, firstPresent(second, {"menus", "data"}), false))
            co_return recordsFrom<PosMenu>(*list);
        if (statusIsTrue(second))
            co_return QList<PosMenu>{};
    } catch (const std::exception &e) {
        qDebug().noquote() << "❌ [getPosMenus] fallback:" << e.what();
    }
    if (statusIsTrue(first))
        co_return QList<PosMenu>{};
    co_return std::nullopt;
}

QCoro::Task<QList<PosItem>> RestaurantApiService::getPosItems(std::optional<qint64> menuId)
{
    std::optional<QList<PosItem>> items = co_await getPosItemsIfAnswered(menuId);
    co_return quenmora::api::orEmpty(std::move(items));
}

QCoro::Task<std::optional<QList<PosItem>>> RestaurantApiService::getPosItemsIfAnswered(std::optional<qint64> menuId,
                                                                                    int *httpStatus)
{
    // httpStatus is written after the requests have been awaited, so the caller's integer must
    // stay alive until the task has finished. Null is allowed and means the code is not wanted.
    co_return co_await posItemsAnswer<QList<PosItem>>(menuId, httpStatus);
}

QCoro::Task<PosMenuItems> RestaurantApiService::getPosMenuItems()
{
    std::optional<PosMenuItems> items = co_await posItemsAnswer<PosMenuItems>(std::nullopt, nullptr);
    co_return quenmora::api::orEmpty(std::move(items));
}

// Asks the POS route first and the general menu-items route when the first gives no items. Each
// answer is read straight from its text if the reader takes it, else from the reply's JSON. The
// result is nullopt only when neither answer had a true status.
template <class Items>
QCoro::Task<std::optional<Items>> RestaurantApiService::posItemsAnswer(std::optional<qint64> menuId, int *httpStatus)
{
    using quenmora::wire::firstPresent;
    constexpr bool asMenuItems = std::is_same_v<Items, PosMenuItems>;
    QueryParams query;
    // Both requests use this query, so a menu filter holds for the fallback route too.
    if (menuId)
        query.append({QStringLiteral("menu_id"), QString::number(*menuId)});

    // A catalogue answer can be large: it is read from its text without building a JSON tree
    // when it is a JSON object, else as a response map.
    std::optional<PosItemsAnswerOf<Items>> read;
    // These two live in this coroutine's frame because the reader fills them on a worker thread
    // while getReading is suspended. itemsOf looks at them only after that reading has ended.
    std::exception_ptr readError;
    const AnswerReader reader = textReader(read, readError, [](std::string_view body) {
        if constexpr (asMenuItems)
            return PosItem::readMenuItemsAnswer(body);
        else
            return PosItem::readItemsAnswer(body);
    });
    // The items of one answer, or none; whether its status was true.
    const auto itemsOf = [&](const Reading &reading, bool &statusTrue) -> std::optional<Items> {
        // A request that got no response reports 0, which must not hide a code received earlier.
        // After 500 and then a lost connection the caller sees 500; after a lost connection and
        // then 404 it sees 404.
        if (httpStatus && (reading.reply.httpStatus() != 0 || *httpStatus == 0))
            *httpStatus = reading.reply.httpStatus();
        // The pointer is emptied as it is thrown, so the second request starts without the first
        // one's error. Thrown for the first answer, the error leaves this method; for the second,
        // it is caught and logged below.
        if (readError)
            std::rethrow_exception(std::exchange(readError, nullptr));
        // When the reader took the answer, the reply holds only the HTTP code and no JSON, so both
        // items and status must come from read.
        if (reading.taken) {
            statusTrue = read->statusTrue;
            return std::move(read->items);
        }
        const Json &reply = reading.reply;
        statusTrue = statusIsTrue(reply);
        // Entries are required, so an empty list counts as no items and the status alone decides
        // whether the route answered.
        if (const Json *list = acceptedList(reply, firstPresent(reply, {"menu_items", "items", "data"}), true)) {
            QList<PosItem> records = recordsFrom<PosItem>(*list);
            if constexpr (asMenuItems) {
                PosMenuItemsBuilder builder;
                builder.reserve(records.size());
                for (PosItem &record : records)
                    builder.append(std::move(record));
                return builder.take();
            } else {
                return records;
            }
        }
        return std::nullopt;
    };

    // Each request is made in a statement of its own (GCC 12: no callable temporaries in a co_await).
    bool answered = false;
    // The rule in itemsOf keeps an earlier code, so a value left over in the caller's integer has
    // to be cleared first.
    if (httpStatus)
        *httpStatus = 0;
    auto firstRequest = getReading("/api/v1/pos/items", query, reader);
    const Reading first = co_await std::move(firstRequest);
    // answered is set by this call even when it returns nothing; the final choice between an empty
    // result and nullopt needs it.
    if (auto items = itemsOf(first, answered))
        co_return items;
    try {
        bool secondAnswered = false;
        // Drops the first reading, so the items and status seen after the second request can only
        // be its own.
        read.reset();
        auto secondRequest = getReading("/api/v1/menu-items", query, reader);
        const Reading second = co_await std::move(secondRequest);
        if (auto items = itemsOf(second, secondAnswered))
            co_return items;
        answered = answered || secondAnswered;
    } catch (const std::exception &e) {
        qDebug().noquote() << "❌ [getPosItems] fallback:" << e.what();
    }
    // One true status from either route is enough to call the catalogue empty rather than unknown.
    if (answered)
        co_return Items{};
    co_return std::nullopt;
}

QCoro::Task<QStringList> RestaurantApiService::getPosPhoneCodes()
{
    const Json reply = co_await get("/api/v1/pos/phone-codes");
    QStringList codes;
    if (!statusIsTrue(reply))
        co_return codes;
    if (const Json *list = listAt(reply, "phone_codes")) {
        // Entries go through textForm, so they need not be JSON strings to end up in the list.
        for (const Json &entry : *list)
            codes.append(quenmora::wire::textForm(entry));
    }
    co_return codes;
}

QCoro::Task<QList<PosWaiter>> RestaurantApiService::getPosWaiters()
{
    co_return recordsFromKeyOrData<PosWaiter>(co_await get("/api/v1/pos/waiters"), "waiters");
}

QCoro::Task<QList<PosTax>> RestaurantApiService::getPosTaxes()
{
    co_return recordsFromKeyOrData<PosTax>(co_await get("/api/v1/pos/taxes"), "taxes");
}

QCoro::Task<QList<PosDeliveryPlatform>> RestaurantApiService::getPosDeliveryPlatforms()
{
    const Json reply = co_await get("/api/v1/pos/delivery-platforms");
    // The first present key decides, even when it is not a list; no status test.
    const Json *candidate =
        quenmora::wire::firstPresent(reply, {"delivery_platforms", "platforms", "deliveryPlatforms", "data"});
    // A reply with "platforms" as an object and a filled "data" list gives an empty result, since
    // the search stops at "platforms".
    if (candidate && candidate->is_array())
        co_return recordsFrom<PosDeliveryPlatform>(*candidate);
    co_return QList<PosDeliveryPlatform>{};
}

QCoro::Task<QList<PosOrderType>> RestaurantApiService::getPosOrderTypes()
{
    co_return recordsFromKeyOrData<PosOrderType>(co_await get("/api/v1/pos/order-types"), "order_types");
}

QCoro::Task<QList<PosCustomer>> RestaurantApiService::getPosCustomers(std::optional<QString> search)
{
    Query query;
    if (search)
        query.addNonEmpty(QStringLiteral("search"), *search); // sent as typed, not trimmed
    co_return recordsFromKeyOrData<PosCustomer>(co_await get("/api/v1/pos/customers", query.entries()),
                                                "customers");
}

QCoro::Task<Reply> RestaurantApiService::createPosCustomer(Json body)
{
    const Write::Target target = createPosCustomerWrite.at();
    // The whole reply goes back, not a record, so the caller has to check the status itself.
    co_return co_await send(target, std::move(body));
}
