#pragma once
// A static list of listeners, called in the order they were added. Each listener
// belongs to a scene object or component: it is removed with RemoveListener(owner),
// and a listener whose owner has been destroyed is skipped and forgotten, so a
// static list never calls into a dead scene. Listeners added or removed while the
// list is being invoked take effect from the next Invoke.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

template <class... Args>
class MulticastCallback {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(const engine::Object& owner, Listener listener) {
        entries_.push_back({&owner, owner.LifeToken(), std::move(listener)});
    }
    // Removes every listener of `owner`.
    void RemoveListener(const engine::Object& owner) {
        std::erase_if(entries_, [&owner](const Entry& e) { return e.owner == &owner; });
    }
    void RemoveAllListeners() { entries_.clear(); }

    // Whether some listener's owner is alive.
    bool HasListeners() const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [](const Entry& e) { return Alive(e); });
    }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !Alive(e); });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot)
            if (Alive(entry)) entry.listener(args...);
    }

  private:
    struct Entry {
        const engine::Object* owner;
        std::weak_ptr<bool> life;
        Listener listener;
    };
    static bool Alive(const Entry& e) {
        const auto token = e.life.lock();
        return token && *token;
    }
    std::vector<Entry> entries_;
};
