// Every record's lenient reader over arbitrary JSON. Input: one byte choosing the record, then
// JSON text; 0xFF reads the value as every record, 0xFE reads the text as a POS items answer in
// one pass and checks it against reading the JSON tree. A record that cannot be read at all throws wire::ParseError, which the loading
// operations report; any other exception, a crash or a record that cannot be written back out
// is a fault.
#include "FuzzCheck.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/models/RestaurantWaiterRequest.h"

#include <concepts>
#include <string_view>

using quenmora::fuzz::check;
using quenmora::wire::Json;

namespace {

// Absent dates read as the present time: one fixed time makes two readings comparable.
class FixedTime : public quenmora::Clock {
public:
    QDateTime currentDateTime() const override { return QDateTime(QDate(2026, 12, 15), QTime(12, 30)); }
};

template <typename Record>
void readRecord(const Json &json)
{
    try {
        const Record record = Record::fromJson(json);
        if constexpr (std::equality_comparable<Record>) {
            // Read twice, the same record: reading keeps no state (and reads no NaN).
            check(Record::fromJson(json) == record, "reading is repeatable");
        }
        if constexpr (requires { record.toJson(); }) {
            const Json written = record.toJson();
            check(!written.dump().empty(), "the record writes out");
        }
    } catch (const quenmora::wire::ParseError &) {
        // A value of the wrong kind where the record needs a list or a map: a failed load.
    }
}

using Reader = void (*)(const Json &);

const Reader readers[] = {
    readRecord<PosOrderTypePrice>, readRecord<PosVariation>, readRecord<PosModifierOption>,
    readRecord<PosModifierGroup>, readRecord<PosItem>, readRecord<PosCategory>, readRecord<PosMenu>,
    readRecord<PosWaiter>, readRecord<PosTax>, readRecord<PosDeliveryPlatform>, readRecord<PosOrderType>,
    readRecord<PosCustomer>, readRecord<PosActiveOrder>, readRecord<PosTable>, readRecord<RestaurantArea>,
    readRecord<CustomerOrder>, readRecord<RestaurantCustomer>, readRecord<DashboardHeaderBadges>,
    readRecord<StatOrderInfo>, readRecord<StatCustomerInfo>, readRecord<StatEarningsInfo>,
    readRecord<StatAvgEarningsInfo>, readRecord<DashboardStatistics>, readRecord<DailySalesItem>,
    readRecord<DashboardSalesChart>, readRecord<PaymentMethodBreakdown>, readRecord<TopMenuItemBreakdown>,
    readRecord<TopTableBreakdown>, readRecord<DashboardBreakdowns>, readRecord<DashboardOrderListItem>,
    readRecord<RestaurantDashboardResponse>, readRecord<RestaurantDeliveryExecutive>, readRecord<RestaurantExpense>,
    readRecord<RestaurantExpenseCategoryRecord>, readRecord<RestaurantKOTItem>, readRecord<RestaurantKOT>,
    readRecord<RestaurantOrder>, readRecord<RestaurantPayment>, readRecord<RestaurantDuePaymentRecord>,
    readRecord<RestaurantReservation>, readRecord<RestaurantRole>, readRecord<RestaurantPermission>,
    readRecord<RestaurantAuthUser>, readRecord<RestaurantCurrencyInfo>, readRecord<RestaurantInfo>,
    readRecord<RestaurantBranchInfo>, readRecord<RestaurantLoginResponse>, readRecord<RestaurantSettingsData>,
    readRecord<RestaurantStaff>, readRecord<RestaurantTable>, readRecord<RestaurantTaxRecord>,
    readRecord<RestaurantWaiterRequest>,
};
constexpr std::size_t readerCount = sizeof readers / sizeof readers[0];

const QString photoOrigin = QStringLiteral("https://images.example");

// The items answer as the tree gives it: a true status, then the first of the item keys that is
// present and not null, read when it is a list with entries.
PosItemsAnswer itemsFromTree(const Json &json)
{
    PosItemsAnswer out;
    if (!json.is_object())
        return out;
    const auto status = json.find("status");
    out.statusTrue = status != json.end() && status->is_boolean() && status->get<bool>();
    if (!out.statusTrue)
        return out;
    for (const char *key : {"menu_items", "items", "data"}) {
        const auto list = json.find(key);
        if (list == json.end() || list->is_null())
            continue;
        if (!list->is_array() || list->empty())
            return out;
        QList<PosItem> items;
        for (const Json &entry : *list) {
            if (!entry.is_object())
                throw quenmora::wire::ParseError("list entry is not an object");
            items.append(PosItem::fromJson(entry, photoOrigin));
        }
        out.items = std::move(items);
        return out;
    }
    return out;
}

// The one-pass reader agrees with the tree: the same items, or both refuse the same answer; it
// reads nothing from a text that is not JSON.
void compareItemsAnswer(std::string_view text, const std::optional<Json> &tree)
{
    std::optional<PosItemsAnswer> fast;
    bool fastRefused = false;
    try {
        fast = PosItem::readItemsAnswer(text, photoOrigin);
    } catch (const quenmora::wire::ParseError &) {
        fastRefused = true;
    }
    if (!tree) {
        check(!fast && !fastRefused, "text that is not JSON is left to the tree reader");
        return;
    }
    if (!fast && !fastRefused)
        return;  // not an object, or nested deeper than the one pass reads
    check(tree->is_object(), "only an object is read in one pass");
    PosItemsAnswer slow;
    bool slowRefused = false;
    try {
        slow = itemsFromTree(*tree);
    } catch (const quenmora::wire::ParseError &) {
        slowRefused = true;
    }
    check(fastRefused == slowRefused, "both readers refuse the same answers");
    if (fastRefused)
        return;
    check(fast->statusTrue == slow.statusTrue, "both readers see the same status");
    check(fast->items == slow.items, "both readers read the same items");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FixedTime fixedTime;
    quenmora::Clock::install(&fixedTime);
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    Json json;
    try {
        json = quenmora::wire::parseJsonText(text);
    } catch (const quenmora::wire::ParseError &) {
        json = Json(Json::value_t::discarded);  // nested deeper than any answer is read
    }
    if (data[0] == 0xFE) {
        compareItemsAnswer(text, json.is_discarded() ? std::nullopt : std::optional<Json>(json));
        return 0;
    }
    if (json.is_discarded())
        return 0;
    if (data[0] == 0xFF) {
        // Every reader over the same value.
        for (const Reader read : readers)
            read(json);
    } else {
        readers[data[0] % readerCount](json);
    }
    return 0;
}
