#pragma once
// Texts of records (orders, dishes) kept between requests, each with the revision of its record
// and the revision of what all records show (both counted by triggers, whoever writes the file)
// that it was written at: a text is used again only while both still hold in the reader's
// snapshot.
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb {

class KeptTexts {
public:
    struct Wanted {
        std::int64_t id;
        std::int64_t revision;
        std::shared_ptr<const std::string> text; // empty until found or written
    };
    using Keep = std::function<void(std::int64_t id, std::string_view text)>;
    // Writes the records of `missing`, handing each one's text to `keep`.
    using Write = std::function<void(const std::vector<std::int64_t>& missing, const Keep& keep)>;

    explicit KeptTexts(std::size_t maxEntries) : maxEntries_(maxEntries) {}

    // Gives each wanted record its kept text, or has `write` write those that have none (or an
    // outdated one) and keeps what it wrote. `shared` is the revision of what all records show.
    void fill(std::vector<Wanted>& wanted, std::int64_t shared, const Write& write);

    // The bytes of the wanted texts joined by commas.
    static std::size_t joinedSize(const std::vector<Wanted>& wanted);
    static void join(std::string& out, const std::vector<Wanted>& wanted);

private:
    struct Entry {
        std::int64_t revision = 0;
        std::int64_t shared = 0;
        std::shared_ptr<const std::string> text;
    };
    const std::size_t maxEntries_;
    std::shared_mutex mutex_;
    std::unordered_map<std::int64_t, Entry> entries_;
};

} // namespace qb
