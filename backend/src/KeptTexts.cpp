#include "KeptTexts.h"

#include <mutex>

namespace qb {

void KeptTexts::fill(std::vector<Wanted>& wanted, std::int64_t shared, const Write& write)
{
    std::vector<std::int64_t> missing;
    {
        const std::shared_lock lock(mutex_);
        for (auto& w : wanted) {
            const auto it = entries_.find(w.id);
            if (it != entries_.end() && it->second.revision == w.revision && it->second.shared == shared)
                w.text = it->second.text;
            else
                missing.push_back(w.id);
        }
    }
    if (missing.empty())
        return;
    std::unordered_map<std::int64_t, std::shared_ptr<const std::string>> fresh;
    write(missing, [&](std::int64_t id, std::string_view text) { fresh[id] = std::make_shared<const std::string>(text); });
    const std::unique_lock lock(mutex_);
    if (entries_.size() + fresh.size() > maxEntries_)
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
        bytes += w.text ? w.text->size() + 1 : 0;
    return bytes;
}

void KeptTexts::join(std::string& out, const std::vector<Wanted>& wanted)
{
    bool first = true;
    for (const auto& w : wanted)
        if (w.text) {
            if (!first)
                out += ',';
            first = false;
            out += *w.text;
        }
}

} // namespace qb
