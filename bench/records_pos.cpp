// POS catalogue answer of 20,000 dishes: the bare JSON parse against the parse into PosItem
// records and their conversion into menu items; the answer read from its text without a JSON
// tree, held against simdjson's on-demand parse touching every field of the same text (measured
// in the same run), the whole load as the POS does it (records freed included) against the same
// limit, and the peak memory of a load against the answer's size.
#include "restaurant/core/Json.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosItemRead.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QtCore/QHash>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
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

// ---- The limit: simdjson on-demand touching every field -----------------------------------------

std::size_t touch(simdjson::ondemand::value value)
{
    using simdjson::ondemand::json_type;
    std::size_t n = 0;
    switch (value.type().value()) {
    case json_type::object:
        for (auto field : value.get_object()) {
            n += field.unescaped_key().value().size();
            n += touch(field.value().value());
        }
        break;
    case json_type::array:
        for (auto entry : value.get_array())
            n += touch(entry.value());
        break;
    case json_type::string:
        n += value.get_string().value().size();
        break;
    case json_type::number:
        n += value.get_double().value() > 0 ? 1 : 0;
        break;
    case json_type::boolean:
        n += value.get_bool().value() ? 1 : 0;
        break;
    case json_type::null:
        n += value.is_null() ? 1 : 0;
        break;
    }
    return n;
}

std::size_t touchEveryField(simdjson::ondemand::parser &parser, const simdjson::padded_string &text)
{
    std::size_t n = 0;
    simdjson::ondemand::document doc = parser.iterate(text);
    for (auto field : doc.get_object()) {
        n += field.unescaped_key().value().size();
        n += touch(field.value().value());
    }
    return n;
}

using Clock = std::chrono::steady_clock;

// The limit in seconds: the best of five runs, measured once per process.
double simdjsonSeconds()
{
    static const double seconds = [] {
        const simdjson::padded_string text(catalogueText());
        simdjson::ondemand::parser parser;
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(touchEveryField(parser, text));
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

void BM_PosCatalogue_SimdjsonTouchEveryField(benchmark::State &state)
{
    const simdjson::padded_string text(catalogueText());
    simdjson::ondemand::parser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(touchEveryField(parser, text));
    report(state, true);
}
BENCHMARK(BM_PosCatalogue_SimdjsonTouchEveryField)->Unit(benchmark::kMillisecond);

// Times each iteration of body and reports it against the limit ("x_simdjson", goal 5 or less:
// the mean iteration against simdjson's best run). "x_simdjson_best" holds the best iteration
// against the same, like against like. "x_simdjson_paired" holds the iterations against simdjson's
// best of three reads of the same text run after each of them (outside the benchmark's time): the
// machine's speed drifts, and a pair is read at one speed. What body returns (the records read) is let go
// inside the time: freeing the records is part of a load.
template <class Body>
void againstTheLimit(benchmark::State &state, Body body)
{
    const double limit = simdjsonSeconds();
    const simdjson::padded_string text(catalogueText());
    simdjson::ondemand::parser parser;
    double total = 0.0;
    double best = 1e9;
    double pairedLimit = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            auto records = body();
            benchmark::DoNotOptimize(records);
        }
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        total += seconds;
        best = std::min(best, seconds);
        state.PauseTiming();
        double limitNow = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto limitStart = Clock::now();
            benchmark::DoNotOptimize(touchEveryField(parser, text));
            limitNow = std::min(limitNow, std::chrono::duration<double>(Clock::now() - limitStart).count());
        }
        pairedLimit += limitNow;
        state.ResumeTiming();
    }
    report(state, true);
    state.counters["x_simdjson"] = total / double(state.iterations()) / limit;
    state.counters["x_simdjson_best"] = best / limit;
    state.counters["x_simdjson_paired"] = total / pairedLimit;
    state.counters["simdjson_ms"] = limit * 1e3;
}

// Answer text to PosItem records through the ordered JSON tree.
void BM_PosCatalogue_TreeToPosItems_VsLimit(benchmark::State &state)
{
    const std::string &text = catalogueText();
    againstTheLimit(state, [&] { return readItems(Json::parse(text)); });
}
BENCHMARK(BM_PosCatalogue_TreeToPosItems_VsLimit)->Unit(benchmark::kMillisecond);

// Answer text to PosItem records without a JSON tree (what the catalogue load does).
void BM_PosCatalogue_TextToPosItems_VsLimit(benchmark::State &state)
{
    const std::string &text = catalogueText();
    againstTheLimit(state, [&] {
        std::optional<PosItemsAnswer> answer = PosItem::readItemsAnswer(text);
        if (!answer || !answer->items || answer->items->size() != kItems)
            state.SkipWithError("the answer was not read");
        return answer;
    });
}
BENCHMARK(BM_PosCatalogue_TextToPosItems_VsLimit)->Unit(benchmark::kMillisecond);

// The whole load as the POS does it: the answer's bytes as received, each dish read and converted
// into its menu item, the dishes without a category name of their own named from the categories,
// those without minutes given their earlier ones; the new list replaces the previous load's, which
// is freed.
QList<RestaurantMenuItem> loadAsThePosDoes(const QByteArray &received, const QList<RestaurantMenuItem> &earlier)
{
    std::optional<PosItemsAnswerOf<PosMenuItems>> answer =
        PosItem::readMenuItemsAnswer(std::string_view(received.constData(), std::size_t(received.size())));
    if (!answer || !answer->items)
        return {};
    QHash<qint64, QString> categoryNames;
    for (qint64 c = 1; c <= 40; ++c)
        categoryNames.insert(c, QStringLiteral("Category %1").arg(c));
    answer->items->nameCategories(categoryNames);
    answer->items->takeEarlierMinutes(earlier);
    return std::move(answer->items->items);
}

// The load before: the answer read into records, then the records converted.
QList<RestaurantMenuItem> loadInTwoSteps(const QByteArray &received, const QList<RestaurantMenuItem> &earlier)
{
    std::optional<PosItemsAnswer> answer =
        PosItem::readItemsAnswer(std::string_view(received.constData(), std::size_t(received.size())));
    if (!answer || !answer->items)
        return {};
    QHash<QString, int> earlierMinutes;
    for (const RestaurantMenuItem &m : earlier)
        earlierMinutes.insert(m.id, m.preparationMinutes);
    QHash<qint64, QString> categoryNames;
    for (qint64 c = 1; c <= 40; ++c)
        categoryNames.insert(c, QStringLiteral("Category %1").arg(c));
    return PosItem::toRestaurantMenuItems(*answer->items, earlierMinutes, categoryNames);
}

template <class Load>
void wholeLoad(benchmark::State &state, Load load)
{
    const QByteArray received(catalogueText().data(), qsizetype(catalogueText().size()));
    QList<RestaurantMenuItem> shown = load(received, {});
    againstTheLimit(state, [&] {
        QList<RestaurantMenuItem> next = load(received, shown);
        if (next.size() != kItems)
            state.SkipWithError("the answer was not read");
        std::swap(shown, next);
        return next; // the previous load's list, freed within the time
    });
}

void BM_PosCatalogue_WholeLoad_VsLimit(benchmark::State &state)
{
    wholeLoad(state, loadAsThePosDoes);
}
BENCHMARK(BM_PosCatalogue_WholeLoad_VsLimit)->Unit(benchmark::kMillisecond);

void BM_PosCatalogue_WholeLoadInTwoSteps_VsLimit(benchmark::State &state)
{
    wholeLoad(state, loadInTwoSteps);
}
BENCHMARK(BM_PosCatalogue_WholeLoadInTwoSteps_VsLimit)->Unit(benchmark::kMillisecond);

// ---- The reader before the one-pass reader: simdjson's whole document, then the records ----------

using quenmora::wire::JsonKind;

using Fields = std::vector<std::pair<std::string_view, simdjson::dom::element>>;

// An element's object or array by value (a loop over the result of value_unsafe() would outlive
// the temporary that holds it); only called after the element's kind was checked.
simdjson::dom::object objectOf(simdjson::dom::element e)
{
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS)
        return {};
    return object;
}

simdjson::dom::array arrayOf(simdjson::dom::element e)
{
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS)
        return {};
    return array;
}

// The view of a simdjson document value. An object may come with its fields listed once
// (an item, whose keys are looked up some forty times), else each look-up walks the object.
class DomRef {
public:
    DomRef(simdjson::dom::element e, const Fields *fields = nullptr) : m_e(e), m_fields(fields) {}

    JsonKind kind() const
    {
        switch (m_e.type()) {
        case simdjson::dom::element_type::ARRAY:
            return JsonKind::list;
        case simdjson::dom::element_type::OBJECT:
            return JsonKind::object;
        case simdjson::dom::element_type::INT64:
            return JsonKind::integer;
        case simdjson::dom::element_type::UINT64:
            return JsonKind::unsignedInteger;
        case simdjson::dom::element_type::DOUBLE:
            return JsonKind::real;
        case simdjson::dom::element_type::STRING:
            return JsonKind::string;
        case simdjson::dom::element_type::BOOL:
            return JsonKind::boolean;
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        }
        return JsonKind::null;
    }
    bool boolean() const { return m_e.get_bool().value_unsafe(); }
    std::int64_t int64() const { return m_e.get_int64().value_unsafe(); }
    std::uint64_t uint64() const { return m_e.get_uint64().value_unsafe(); }
    double real() const { return m_e.get_double().value_unsafe(); }
    std::string_view string() const { return m_e.get_string().value_unsafe(); }
    // The last value of a repeated key, as the JSON tree keeps it.
    std::optional<DomRef> member(std::string_view key) const
    {
        if (m_fields) {
            for (auto it = m_fields->crbegin(); it != m_fields->crend(); ++it) {
                if (it->first == key)
                    return DomRef(it->second);
            }
            return std::nullopt;
        }
        std::optional<DomRef> found;
        for (const simdjson::dom::key_value_pair field : objectOf(m_e)) {
            if (field.key == key)
                found = DomRef(field.value);
        }
        return found;
    }
    template <class F>
    void forEach(F f) const
    {
        for (const simdjson::dom::element e : arrayOf(m_e))
            f(DomRef(e));
    }
    std::size_t size() const { return arrayOf(m_e).size(); }
    simdjson::dom::element element() const { return m_e; }
    // Rare (a list or an object read as text): the tree's own text of the value.
    std::string dump() const { return tree(m_e).dump(); }

private:
    static Json tree(simdjson::dom::element e)
    {
        switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
            Json out = Json::array();
            for (const simdjson::dom::element v : arrayOf(e))
                out.push_back(tree(v));
            return out;
        }
        case simdjson::dom::element_type::OBJECT: {
            Json out = Json::object();
            for (const simdjson::dom::key_value_pair field : objectOf(e))
                out[std::string(field.key)] = tree(field.value);
            return out;
        }
        case simdjson::dom::element_type::INT64:
            return Json(e.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return Json(e.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            return Json(e.get_double().value_unsafe());
        case simdjson::dom::element_type::STRING:
            return Json(std::string(e.get_string().value_unsafe()));
        case simdjson::dom::element_type::BOOL:
            return Json(e.get_bool().value_unsafe());
        case simdjson::dom::element_type::NULL_VALUE:
            break;
        }
        return Json(nullptr);
    }

    simdjson::dom::element m_e;
    const Fields *m_fields;
};

constexpr std::size_t previousReadDepth = 64;

std::optional<PosItemsAnswer> previousReadItemsAnswer(std::string_view text, const QString &photoOrigin = quenmora::images::configuredOrigin())
{
    namespace rules = quenmora::wire::rules;
    simdjson::dom::parser parser;
    if (parser.allocate(text.size(), previousReadDepth) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    const DomRef answer(root);
    if (answer.kind() != JsonKind::object)
        return std::nullopt;

    PosItemsAnswer out;
    const std::optional<DomRef> status = rules::present(answer, "status");
    out.statusTrue = status && status->kind() == JsonKind::boolean && status->boolean();
    if (!out.statusTrue)
        return out;
    const std::optional<DomRef> list = rules::firstPresent(answer, {"menu_items", "items", "data"});
    if (!list || list->kind() != JsonKind::list || list->size() == 0)
        return out;
    QList<PosItem> items;
    items.reserve(qsizetype(list->size()));
    Fields fields;
    list->forEach([&](const DomRef &entry) {
        if (entry.kind() != JsonKind::object)
            throw quenmora::wire::ParseError("list entry is not an object: " + entry.dump());
        fields.clear();
        for (const simdjson::dom::key_value_pair field : objectOf(entry.element()))
            fields.emplace_back(field.key, field.value);
        items.append(quenmora::posread::item(DomRef(entry.element(), &fields), photoOrigin));
    });
    out.items = std::move(items);
    return out;
}

// The previous reader, side by side with the one-pass reader above.
void BM_PosCatalogue_PreviousTextToPosItems_VsLimit(benchmark::State &state)
{
    const std::string &text = catalogueText();
    againstTheLimit(state, [&] {
        std::optional<PosItemsAnswer> answer = previousReadItemsAnswer(text);
        if (!answer || !answer->items || answer->items->size() != kItems)
            state.SkipWithError("the answer was not read");
        return answer;
    });
}
BENCHMARK(BM_PosCatalogue_PreviousTextToPosItems_VsLimit)->Unit(benchmark::kMillisecond);

// ---- Peak memory of a load, as a multiple of the answer's size ----------------------------------

long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Runs load once and reports the resident peak above the resident size before it
// ("peak_x_answer"), the answer text itself already in memory. Run alone (a filter of one
// benchmark) so that memory freed by others does not hide the peak.
template <class Load>
void peakMemory(benchmark::State &state, Load load)
{
    const std::string &text = catalogueText();
    double peak = 0.0;
    for (auto _ : state) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKiB("VmRSS");
        load(text);
        const long high = statusKiB("VmHWM");
        peak = std::max(peak, double(high - before) * 1024.0);
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_x_answer"] = peak / double(text.size());
}

// The load as it was: the JSON tree, its records, the menu items.
void BM_PosCatalogue_PeakMemory_Tree(benchmark::State &state)
{
    peakMemory(state, [](const std::string &text) {
        const QList<PosItem> items = readItems(Json::parse(text));
        QList<RestaurantMenuItem> menu;
        menu.reserve(items.size());
        for (const PosItem &item : items)
            menu.append(item.toRestaurantMenuItem(std::nullopt));
        benchmark::DoNotOptimize(menu);
    });
}
BENCHMARK(BM_PosCatalogue_PeakMemory_Tree)->Iterations(1)->Unit(benchmark::kMillisecond);

// The load from the text: records and menu items, no tree.
void BM_PosCatalogue_PeakMemory_Text(benchmark::State &state)
{
    peakMemory(state, [](const std::string &text) {
        const std::optional<PosItemsAnswer> answer = PosItem::readItemsAnswer(text);
        QList<RestaurantMenuItem> menu;
        menu.reserve(answer->items->size());
        for (const PosItem &item : *answer->items)
            menu.append(item.toRestaurantMenuItem(std::nullopt));
        benchmark::DoNotOptimize(menu);
    });
}
BENCHMARK(BM_PosCatalogue_PeakMemory_Text)->Iterations(1)->Unit(benchmark::kMillisecond);

// The load as the POS does it: the answer's bytes arrive (counted) and each dish is read and
// converted into its menu item as it is read; the bytes are let go once read.
void BM_PosCatalogue_PeakMemory_Load(benchmark::State &state)
{
    peakMemory(state, [](const std::string &text) {
        auto received = std::make_unique<QByteArray>(text.data(), qsizetype(text.size()));
        std::optional<PosItemsAnswerOf<PosMenuItems>> answer =
            PosItem::readMenuItemsAnswer(std::string_view(received->constData(), std::size_t(received->size())));
        received.reset();
        benchmark::DoNotOptimize(answer);
    });
}
BENCHMARK(BM_PosCatalogue_PeakMemory_Load)->Iterations(1)->Unit(benchmark::kMillisecond);

// The load before: the answer read into records and let go; each record then converted into a
// menu item and let go.
void BM_PosCatalogue_PeakMemory_LoadInTwoSteps(benchmark::State &state)
{
    peakMemory(state, [](const std::string &text) {
        auto received = std::make_unique<QByteArray>(text.data(), qsizetype(text.size()));
        std::optional<PosItemsAnswer> answer =
            PosItem::readItemsAnswer(std::string_view(received->constData(), std::size_t(received->size())));
        received.reset();
        QList<PosItem> &items = *answer->items;
        QList<RestaurantMenuItem> menu;
        menu.reserve(items.size());
        for (PosItem &item : items) {
            menu.append(item.toRestaurantMenuItem(std::nullopt));
            item = PosItem();
        }
        items.clear();
        benchmark::DoNotOptimize(menu);
    });
}
BENCHMARK(BM_PosCatalogue_PeakMemory_LoadInTwoSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same through the previous reader.
void BM_PosCatalogue_PeakMemory_PreviousText(benchmark::State &state)
{
    peakMemory(state, [](const std::string &text) {
        const std::optional<PosItemsAnswer> answer = previousReadItemsAnswer(text);
        QList<RestaurantMenuItem> menu;
        menu.reserve(answer->items->size());
        for (const PosItem &item : *answer->items)
            menu.append(item.toRestaurantMenuItem(std::nullopt));
        benchmark::DoNotOptimize(menu);
    });
}
BENCHMARK(BM_PosCatalogue_PeakMemory_PreviousText)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
