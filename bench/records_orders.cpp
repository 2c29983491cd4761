// Parsing an order list answer of 10,000 orders with their lines: the bare JSON parse, and
// the parse into order records. Reports bytes/s of JSON and records (orders)/s.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantOrder.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using quenmora::wire::Json;

namespace {

constexpr int kOrders = 10000;

// A deterministic order list in the shapes the order list answers use.
const std::string &orderListAnswer()
{
    // Built once, on the first call, and kept for the life of the process, so the benchmarks share
    // the same bytes. Callers take it before their timed loop, which keeps the building out of the
    // measurement.
    static const std::string text = [] {
        // The seed is fixed and the draws come in program order, so adding, removing or moving one
        // pick() changes the values drawn after it, and with them the text that earlier results
        // were measured on.
        std::mt19937 rng(20240305);
        // Gives 0 to n - 1; n must be above zero, as it is the divisor.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        static const char *dishes[] = {"Paneer Tikka", "Dal Makhani", "Butter Naan", "Masala Dosa", "Veg Biryani",
                                       "Gulab Jamun", "Masala Chai", "Fresh Lime Soda"};
        static const char *types[] = {"Dine In", "Pickup", "Delivery (Swiggy)", "dine_in"};
        static const char *statuses[] = {"in_kitchen", "food_ready", "served", "completed", "cancelled", "draft"};
        static const char *payments[] = {"paid", "unpaid", "1", "pending"};

        Json list = Json::array();
        for (int i = 0; i < kOrders; ++i) {
            Json order = Json::object();
            order["id"] = 100000 + i;
            order["order_number"] = i + 1;
            order["formatted_order_number"] = "#" + std::to_string(i + 1);
            order["order_type"] = types[pick(4)];
            // The id (0 to 39) and the code (T1 to T40) are separate draws, so they do not
            // identify the same table.
            order["table"] = {{"id", pick(40)}, {"table_code", "T" + std::to_string(pick(40) + 1)}};
            // The drawn part runs from 10000000 to 99999998, always eight digits, so each phone
            // has ten.
            order["customer"] = {{"name", "Customer " + std::to_string(pick(500))}, {"phone", "98" + std::to_string(10000000 + pick(89999999))}};
            order["waiter"] = {{"name", "Waiter " + std::to_string(pick(12))}};
            Json items = Json::array();
            double subtotal = 0;
            const int lines = 2 + pick(5);
            for (int l = 0; l < lines; ++l) {
                const int dish = pick(8);
                const double price = 40.0 + 10 * pick(30);
                const int qty = 1 + pick(3);
                subtotal += price * qty;
                Json line = {{"id", i * 10 + l},
                             {"menu_item_id", dish + 1},
                             {"item_name", dishes[dish]},
                             {"quantity", l % 3 == 0 ? Json(std::to_string(qty)) : Json(qty)},
                             {"price", l % 4 == 0 ? Json(std::to_string(price)) : Json(price)},
                             {"item_photo_url", "/storage/dishes/" + std::to_string(dish + 1) + ".jpg"},
                             {"menu_item", {{"id", dish + 1}, {"name", dishes[dish]}, {"image", "dishes/x.jpg"}}}};
                if (l % 2 == 1)
                    line["variation_name"] = "Full";
                items.push_back(std::move(line));
            }
            order["items"] = std::move(items);
            // Taken from the line count, since items has just been moved from.
            order["items_count"] = lines;
            // The sums agree with the lines: a subtotal of 200 gives tax 10 and total 210.
            order["sub_total"] = subtotal;
            order["total_tax_amount"] = subtotal * 0.05;
            order["discount_amount"] = 0;
            order["total"] = subtotal * 1.05;
            order["status"] = statuses[pick(6)];
            order["order_status"] = statuses[pick(6)];
            order["payment_status"] = payments[pick(4)];
            // Both arms are wrapped in Json so that the second is a JSON null; bare, the two would
            // meet as a char pointer.
            order["payment_method"] = pick(2) ? Json("cash") : Json(nullptr);
            order["number_of_pax"] = 1 + pick(6);
            order["date_time"] = pick(2) ? "2024-03-05T10:15:30.000000Z" : "2024-03-05 16:45:30";
            order["formatted_time"] = "04:45 PM";
            order["all_kot_numbers"] = "KOT #" + std::to_string(i + 1);
            list.push_back(std::move(order));
        }
        Json answer = {{"status", true}, {"data", std::move(list)}};
        return answer.dump();
    }();
    return text;
}

void reportRates(benchmark::State &state)
{
    // Called after the loop, when iterations() holds the full count; widening before multiplying
    // keeps the product out of 32-bit range limits.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(orderListAnswer().size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kOrders);
}

QList<RestaurantOrder> ordersOf(const Json &answer)
{
    QList<RestaurantOrder> orders;
    // A reference into answer, which must outlive this call; a temporary passed by the caller
    // does.
    const Json &data = answer.at("data");
    orders.reserve(qsizetype(data.size()));
    for (const Json &entry : data)
        orders.append(RestaurantOrder::fromJson(entry));
    return orders;
}

void BM_OrderListBareJsonParse(benchmark::State &state)
{
    const std::string &text = orderListAnswer();
    for (auto _ : state) {
        // The tree is destroyed at the end of each iteration, so freeing it counts in the time.
        Json answer = Json::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    reportRates(state);
}

void BM_OrderListParseIntoRecords(benchmark::State &state)
{
    const std::string &text = orderListAnswer();
    for (auto _ : state) {
        // The temporary tree lives until ordersOf returns, so the time covers parsing, building
        // the records and freeing both.
        const QList<RestaurantOrder> orders = ordersOf(Json::parse(text));
        benchmark::DoNotOptimize(orders.constData());
    }
    reportRates(state);
}

// The record step alone, over an already parsed answer.
void BM_OrderListRecordsFromParsedJson(benchmark::State &state)
{
    // Parsed once outside the loop, so neither the parse nor freeing the tree is timed; the
    // bytes/s reported here refers to the text the tree came from.
    const Json answer = Json::parse(orderListAnswer());
    for (auto _ : state) {
        const QList<RestaurantOrder> orders = ordersOf(answer);
        benchmark::DoNotOptimize(orders.constData());
    }
    reportRates(state);
}

}  // namespace

BENCHMARK(BM_OrderListBareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderListParseIntoRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderListRecordsFromParsedJson)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
