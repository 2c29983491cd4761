// The dashboard answer's read when a large list of objects sits under a key other than today's
// orders (a server's own addition, or a hostile one), beside the same entries as today's orders,
// at 4,000 to 32,000 entries. A linear read keeps "us_per_entry" flat as the list grows; the
// parser's callback form, which looked through the whole list at the end of every entry, took
// 2.2 s for 32,000 entries (41 ms for 4,000) where the read of today takes 107 ms (11 ms); one
// of 200,000 entries is refused after 50,000 of them, in 140 ms.
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantDashboardResponse.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// {"status": true, <key>: [entries], "statistics": {...}}, each entry an order-like object.
std::string answerWithList(const std::string &key, int entries)
{
    std::string text = "{\"status\": true, \"" + key + "\": [";
    for (int i = 0; i < entries; ++i) {
        text += i ? ", " : "";
        text += "{\"id\": " + std::to_string(100000 + i) + ", \"order_number\": \"" + std::to_string(i + 1)
            + "\", \"customer_name\": \"Guest " + std::to_string(i % 500) + "\", \"total\": " + std::to_string(100 + i % 700)
            + ".5, \"status\": \"paid\", \"items\": [{\"item_name\": \"Dal\", \"quantity\": 2, \"price\": 45}]}";
    }
    text += "], \"statistics\": {\"today_orders\": {\"count\": 3}}}";
    return text;
}

template <bool todayOrders>
void BM_DashboardLargeList(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const std::string text = answerWithList(todayOrders ? "today_orders_list" : "orders", entries);
    for (auto _ : state) {
        RestaurantDashboardText read = RestaurantDashboardText::parse(text);
        if (!read.json.is_object())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(read);
    }
    state.counters["us_per_entry"] = benchmark::Counter(double(entries) * 1e-6,
                                                        benchmark::Counter::kIsIterationInvariantRate
                                                            | benchmark::Counter::kInvert);
}

// An answer from a hostile server, 200,000 entries under another key: refused once the read has
// met more entries than any answer holds (RestaurantDashboardText::mostEntries).
void BM_DashboardTooLargeList(benchmark::State &state)
{
    const std::string text = answerWithList("orders", int(state.range(0)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(RestaurantDashboardText::parse(text));
            state.SkipWithError("read whole");
        } catch (const quenmora::wire::ParseError &) {
        }
    }
}

}  // namespace

BENCHMARK(BM_DashboardTooLargeList)->Name("other_key_refused")->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardLargeList<false>)->Name("other_key")->RangeMultiplier(2)->Range(4000, 32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardLargeList<true>)->Name("today_orders")->RangeMultiplier(2)->Range(4000, 32000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
