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
    // A part of a kept text that shows a record many records share (a tax, a category's name):
    // its place in the text, and the kind and id of what it shows. A text whose shared records
    // changed in what they show, but not in which of them there are, is given again with these
    // parts written anew.
    struct Hole {
        std::uint32_t begin;
        std::uint32_t size;
        std::int64_t id;
        std::uint8_t kind;
    };
    struct Text {
        std::string text;
        std::vector<Hole> holes;
        std::int64_t written = 0; // the revision of the shared records its holes show
    };
    struct Wanted {
        std::int64_t id;
        std::int64_t revision;
        std::shared_ptr<const Text> text; // empty until found or written
    };
    using Keep = std::function<void(std::int64_t id, std::string_view text, const std::vector<Hole>& holes)>;
    // Writes the records of `missing`, handing each one's text to `keep`.
    using Write = std::function<void(const std::vector<std::int64_t>& missing, const Keep& keep)>;
    // The text a hole of `kind` and `id` shows now.
    using Shows = std::function<std::string_view(std::uint8_t kind, std::int64_t id)>;

    explicit KeptTexts(std::size_t maxEntries) : maxEntries_(maxEntries) {}

    // Gives each wanted record its kept text, or has `write` write those that have none (or an
    // outdated one) and keeps what it wrote. `shared` is the revision of what all records show;
    // `written` the revision the holes of the texts written now show.
    void fill(std::vector<Wanted>& wanted, std::int64_t shared, const Write& write, std::int64_t written = 0);

    // The bytes of the wanted texts joined by commas.
    static std::size_t joinedSize(const std::vector<Wanted>& wanted);
    static void join(std::string& out, const std::vector<Wanted>& wanted);
    // The same, with the holes of each text written at another revision than `current` filled
    // with what they show now; room for the whole is made in `out` first.
    static void join(std::string& out, const std::vector<Wanted>& wanted, std::int64_t current, const Shows& shows);

private:
    struct Entry {
        std::int64_t revision = 0;
        std::int64_t shared = 0;
        std::shared_ptr<const Text> text;
    };
    const std::size_t maxEntries_;
    std::shared_mutex mutex_;
    std::unordered_map<std::int64_t, Entry> entries_;
};

} // namespace qb
