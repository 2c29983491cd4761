#pragma once
// The registry of the run's long-lived objects (backend client, controllers, services),
// found by type. The container owns what it holds; nothing is freed while the run lasts.
#include <memory>
#include <typeindex>

namespace quenmora {

class DependencyContainer {
public:
    // Registers instance under its type and takes ownership; runs its onInit() once when it
    // has one. A permanent instance is never removed. Registering a type again makes the new
    // instance the one found; the old one stays alive (it may still be in use) until reset().
    template <typename T>
    static T *put(T *instance, bool permanent = false)
    {
        store(std::type_index(typeid(T)), instance, [](void *p) { delete static_cast<T *>(p); }, permanent);
        if constexpr (requires(T *t) { t->onInit(); })
            instance->onInit();
        return instance;
    }

    // The registered instance, or null.
    template <typename T>
    static T *find()
    {
        return static_cast<T *>(lookup(std::type_index(typeid(T))));
    }

    template <typename T>
    static bool isRegistered()
    {
        return find<T>() != nullptr;
    }

    template <typename T>
    static bool isPermanent()
    {
        return permanent(std::type_index(typeid(T)));
    }

    // Removes and frees a registered instance unless it is permanent; false when nothing was removed.
    template <typename T>
    static bool remove()
    {
        return drop(std::type_index(typeid(T)));
    }

    // Frees everything, permanent instances included (tests only).
    static void reset();

private:
    using Deleter = void (*)(void *);
    static void store(std::type_index type, void *instance, Deleter deleter, bool permanent);
    static void *lookup(std::type_index type);
    static bool permanent(std::type_index type);
    static bool drop(std::type_index type);
};

}  // namespace quenmora
