#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners that a widget calls in the order they were added. A listener
// may add or remove listeners while it runs; that takes effect from the next Invoke.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
