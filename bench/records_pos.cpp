// POS catalogue answer of 20,000 dishes: the bare JSON parse against the parse into PosItem
// records and their conversion into menu items.
#include "restaurant/core/Json.h"
#include "restaurant/models/PosItem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

using quenmora::wire::Json;

namespace {

constexpr int kItems = 20000;

// A catalogue answer shaped like the POS items endpoint's, with the key spellings and value
// kinds the backend mixes (numbers as text, nested categories, photo paths to resolve).
const std::string &catalogueText()
{
    static const std::string text = [] {
        std::uint32_t seed = 12345;
        auto next = [&seed](std::uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        static const char *const types[] = {"veg", "non-veg", "egg", "drink", "halal"};
        static const char *const orderTypes[] = {"Dine In", "Pickup", "Delivery"};
        Json items = Json::array();
        for (int i = 1; i <= kItems; ++i) {
            Json item;
            item["id"] = i;
            item["item_name"] = "Dish " + std::to_string(i);
            item["type"] = types[next(5)];
            item["price"] = (i % 3 == 0) ? Json(std::to_string(80 + next(400)) + ".50") : Json(80 + next(400));
            item["description"] = "House special number " + std::to_string(i) + ", cooked to order with fresh spices";
            item["item_category_id"] = 1 + next(40);
            item["category"] = {{"id", 1 + next(40)}, {"name", "Category " + std::to_string(next(40))}};
            item["menu_id"] = 1 + next(5);
            item["menus"] = Json::array({Json{{"id", 1 + next(5)}}, Json{{"id", 1 + next(5)}}});
            item["item_photo_url"] = (i % 10 == 0) ? std::string("images/food.svg")
                                                   : "/user-uploads/item/dish-" + std::to_string(i) + ".jpg";
            item["is_available"] = (i % 7 == 0) ? 0 : 1;
            Json variations = Json::array();
            const int variationCount = int(next(4)); // 0 to 3
            for (int v = 0; v < variationCount; ++v)
                variations.push_back({{"id", i * 10 + v},
                                      {"variation", v == 0 ? "Half" : (v == 1 ? "Full" : "Family")},
                                      {"price", std::to_string(100 + 50 * v) + ".00"}});
            item["variations"] = variations;
            Json options = Json::array();
            for (int o = 0; o < 3; ++o)
                options.push_back({{"id", i * 100 + o}, {"name", "Extra " + std::to_string(o)}, {"price", 10 * (o + 1)}});
            item["modifier_groups"] = Json::array({Json{{"id", i}, {"title", "Add-ons"}, {"options", options}}});
            Json prices = Json::array();
            for (int t = 0; t < 3; ++t)
                prices.push_back({{"order_type_id", t + 1},
                                  {"order_type_name", orderTypes[t]},
                                  {"price", std::to_string(90 + 10 * t + next(50))}});
            item["order_type_prices"] = prices;
            item["taxes"] = Json::array({Json{{"tax_id", 1}}, Json{{"tax", {{"id", 2}}}}});
            item["preparation_time"] = std::to_string(5 + next(30));
            items.push_back(std::move(item));
        }
        Json answer;
        answer["status"] = true;
        answer["menu_items"] = std::move(items);
        return answer.dump();
    }();
    return text;
}

QList<PosItem> readItems(const Json &answer)
{
    const Json &list = answer.at("menu_items");
    QList<PosItem> out;
    out.reserve(qsizetype(list.size()));
    for (const Json &entry : list)
        out.append(PosItem::fromJson(entry));
    return out;
}

void report(benchmark::State &state, bool withBytes)
{
    if (withBytes)
        state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(catalogueText().size()));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kItems);
    state.counters["json_MB"] = double(catalogueText().size()) / 1e6;
}

// The bare JSON parse of the answer text.
void BM_PosCatalogue_JsonParse(benchmark::State &state)
{
    const std::string &text = catalogueText();
    for (auto _ : state) {
        Json answer = Json::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    report(state, true);
}
BENCHMARK(BM_PosCatalogue_JsonParse)->Unit(benchmark::kMillisecond);

// Answer text to PosItem records.
void BM_PosCatalogue_ParseToPosItems(benchmark::State &state)
{
    const std::string &text = catalogueText();
    for (auto _ : state) {
        QList<PosItem> items = readItems(Json::parse(text));
        benchmark::DoNotOptimize(items);
    }
    report(state, true);
}
BENCHMARK(BM_PosCatalogue_ParseToPosItems)->Unit(benchmark::kMillisecond);

// Answer text to PosItem records to the shared menu items (what the catalogue load does).
void BM_PosCatalogue_ParseToMenuItems(benchmark::State &state)
{
    const std::string &text = catalogueText();
    for (auto _ : state) {
        const QList<PosItem> items = readItems(Json::parse(text));
        QList<RestaurantMenuItem> menu;
        menu.reserve(items.size());
        for (const PosItem &item : items)
            menu.append(item.toRestaurantMenuItem(std::nullopt));
        benchmark::DoNotOptimize(menu);
    }
    report(state, true);
}
BENCHMARK(BM_PosCatalogue_ParseToMenuItems)->Unit(benchmark::kMillisecond);

// The record step alone: an already parsed answer to PosItem records.
void BM_PosCatalogue_RecordsFromParsedJson(benchmark::State &state)
{
    const Json answer = Json::parse(catalogueText());
    for (auto _ : state) {
        QList<PosItem> items = readItems(answer);
        benchmark::DoNotOptimize(items);
    }
    report(state, false);
}
BENCHMARK(BM_PosCatalogue_RecordsFromParsedJson)->Unit(benchmark::kMillisecond);

// The conversion alone: PosItem records to menu items.
void BM_PosCatalogue_ConvertToMenuItems(benchmark::State &state)
{
    const QList<PosItem> items = readItems(Json::parse(catalogueText()));
    for (auto _ : state) {
        QList<RestaurantMenuItem> menu;
        menu.reserve(items.size());
        for (const PosItem &item : items)
            menu.append(item.toRestaurantMenuItem(std::nullopt));
        benchmark::DoNotOptimize(menu);
    }
    report(state, false);
}
BENCHMARK(BM_PosCatalogue_ConvertToMenuItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
