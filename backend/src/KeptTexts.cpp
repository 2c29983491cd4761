/*
 * Keeps written texts by record id and joins them into lists. fill looks up the wanted records
 * under a shared lock, has the caller write the missing ones with no lock held, then stores them
 * under an exclusive lock. join needs only the pointers that fill left in the wanted records. A
 * kept text is immutable, so a reader may go on using it after its entry is replaced or dropped.
 */
#include "KeptTexts.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

namespace qb {

void KeptTexts::fill(std::vector<Wanted>& wanted, std::int64_t shared, const Write& write, std::int64_t written)
{
    std::vector<std::int64_t> missing;
    {
        const std::shared_lock lock(mutex_);
        for (auto& w : wanted) {
            const auto it = entries_.find(w.id);
            // Both revisions are compared for equality, since a reader in an older snapshot must
            // not get a newer text either.
            if (it != entries_.end() && it->second.revision == w.revision && it->second.shared == shared)
                w.text = it->second.text;
            else
                missing.push_back(w.id);
        }
    }
    if (missing.empty())
        return;
    std::unordered_map<std::int64_t, std::shared_ptr<const Text>> fresh;
    write(missing, [&](std::int64_t id, std::string_view text, const std::vector<Hole>& holes) {
        fresh[id] = std::make_shared<const Text>(Text{std::string(text), holes, written});
    });
    const std::unique_lock lock(mutex_);
    // A fresh text of a record kept already takes its place: only the others need room.
    std::size_t added = 0;
    for (const auto& entry : fresh)
        added += entries_.count(entry.first) ? 0 : 1;
    // Dropping all entries is the whole eviction; texts already handed to wanted records live on
    // through their pointers.
    if (entries_.size() + added > maxEntries_)
        entries_.clear();
    for (auto& w : wanted)
        if (const auto it = fresh.find(w.id); it != fresh.end()) {
            w.text = it->second;
            entries_[w.id] = Entry{w.revision, shared, it->second};
        }
}

std::size_t KeptTexts::joinedSize(const std::vector<Wanted>& wanted)
{
    std::size_t bytes = 0;
    for (const auto& w : wanted)
        bytes += w.text ? w.text->text.size() + 1 : 0;
    return bytes;
}

void KeptTexts::join(std::string& out, const std::vector<Wanted>& wanted)
{
    join(out, wanted, 0, nullptr);
}

void KeptTexts::join(std::string& out, const std::vector<Wanted>& wanted, std::int64_t current, const Shows& shows)
{
    // Room for all of it at once (a text whose holes are written anew may have grown): a large
    // answer is never copied into a larger buffer.
    std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(joinedSize(wanted));
    // shows is asked twice for a hole, here for its size and below for its text, so both answers
    // must agree.
    if (shows)
        for (const auto& w : wanted)
            if (w.text && w.text->written != current)
                for (const Hole& h : w.text->holes)
                    bytes += static_cast<std::ptrdiff_t>(shows(h.kind, h.id).size()) - static_cast<std::ptrdiff_t>(h.size);
    out.reserve(out.size() + static_cast<std::size_t>(std::max<std::ptrdiff_t>(bytes, 0)) + 2);
    bool first = true;
    for (const auto& w : wanted) {
        if (!w.text)
            continue;
        if (!first)
            out += ',';
        first = false;
        const Text& t = *w.text;
        if (!shows || t.written == current || t.holes.empty()) {
            out += t.text;
            continue;
        }
        const std::string_view text(t.text);
        std::size_t at = 0;
        // Holes must be ascending and disjoint: in "a[old]b" a hole at 2 of size 3 copies "a[",
        // writes the new text and goes on at 5.
        for (const Hole& h : t.holes) {
            out += text.substr(at, h.begin - at);
            out += shows(h.kind, h.id);
            at = h.begin + h.size;
        }
        out += text.substr(at);
    }
}

} // namespace qb
