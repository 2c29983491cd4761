/*
 * Keeps one untyped instance per type in a process-wide map, together with the deleter that can
 * destroy it. Changes are made to the map first and announced through changed() last, so a
 * follower that looks up again finds the new state. Nothing here locks, so calls from different
 * threads must not overlap.
 */
#include "restaurant/utils/DependencyContainer.h"

#include "restaurant/utils/DependencyChanges.h"

#include <unordered_map>
#include <vector>

namespace quenmora {

namespace {

struct Entry {
    void *instance = nullptr;
    void (*deleter)(void *) = nullptr;
    bool permanent = false;
};

struct Registry {
    std::unordered_map<std::type_index, Entry> entries;
    std::vector<Entry> retired;  // replaced instances, kept alive until reset
};

Registry &registry()
{
    // Never destroyed: the run's objects live until the process ends.
    static Registry *r = new Registry;
    return *r;
}

}  // namespace

DependencyChanges &DependencyChanges::instance()
{
    static DependencyChanges *changes = new DependencyChanges;
    return *changes;
}

void DependencyContainer::store(std::type_index type, void *instance, Deleter deleter, bool permanent)
{
    auto &r = registry();
    const auto it = r.entries.find(type);
    if (it != r.entries.end()) {
        // Registering the same pointer again can only raise the permanent flag, and emits nothing.
        // Without this check the instance would be both retired and current, and reset() would
        // delete it twice.
        if (it->second.instance == instance) {
            it->second.permanent = it->second.permanent || permanent;
            return;
        }
        // Pointers from earlier lookups may still be in use, so the old instance is not deleted
        // here. A permanent entry can be replaced too.
        r.retired.push_back(it->second);
        r.entries.erase(it);
    }
    r.entries.emplace(type, Entry{instance, deleter, permanent});
    Q_EMIT DependencyChanges::instance().changed();
}

void *DependencyContainer::lookup(std::type_index type)
{
    auto &r = registry();
    const auto it = r.entries.find(type);
    return it == r.entries.end() ? nullptr : it->second.instance;
}

bool DependencyContainer::permanent(std::type_index type)
{
    auto &r = registry();
    const auto it = r.entries.find(type);
    return it != r.entries.end() && it->second.permanent;
}

bool DependencyContainer::drop(std::type_index type)
{
    auto &r = registry();
    const auto it = r.entries.find(type);
    if (it == r.entries.end() || it->second.permanent)
        return false;
    // Copied because erase() destroys the entry, and erased before the deleter runs so that a
    // destructor's lookup no longer finds the dying instance.
    const Entry e = it->second;
    r.entries.erase(it);
    e.deleter(e.instance);
    Q_EMIT DependencyChanges::instance().changed();
    return true;
}

void DependencyContainer::reset()
{
    auto &r = registry();
    // Both stores are emptied before any deleter runs, so destructors that call the container see
    // no old entries. Permanent instances are deleted as well.
    std::vector<Entry> all = std::move(r.retired);
    r.retired.clear();
    for (auto &[type, e] : r.entries)
        all.push_back(e);
    r.entries.clear();
    for (const Entry &e : all)
        e.deleter(e.instance);
    Q_EMIT DependencyChanges::instance().changed();
}

}  // namespace quenmora
