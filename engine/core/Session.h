#pragma once
// Everything one run of the game keeps besides its scene objects: saved-progress caches,
// published instances, the scene's look, input flags. Each piece is a state object of
// its own type, made on first use and destroyed with the session, newest first, so a
// new session (a relaunch) starts from each type's member initialisers and nothing
// needs resetting by hand.
//
// Every World owns one (reached as World::session()), made before its objects and
// destroyed after them, so components may still reach the session from their
// destructors. Sessions nest like worlds: the newest live one is current. Code that
// runs with no world at all (a unit test of one class) gets a process-wide session of
// its own. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/TypeId.h"

namespace engine {

class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The newest live session, else the one outside any world.
    static Session& Current() { return current_ ? *current_ : Outside(); }

    // This session's T, default-constructed on first use. Indexed by type, as the clock
    // and the input are read many times a frame.
    template <class T>
    T& Get() {
        const auto id = static_cast<size_t>(TypeId::Of<T>());
        if (id < byType_.size() && byType_[id]) return *static_cast<T*>(byType_[id].get());
        auto object = std::make_shared<T>();
        T& ref = *object;
        if (id >= byType_.size()) byType_.resize(id + 1);
        byType_[id] = std::move(object);
        made_.push_back(id);
        return ref;
    }

  private:
    struct OutsideTag {};
    explicit Session(OutsideTag) {}
    static Session& Outside();

    static inline Session* current_ = nullptr;
    Session* previous_ = nullptr;
    std::vector<std::shared_ptr<void>> byType_;  // by TypeId
    std::vector<size_t> made_;                   // TypeIds, oldest first
};

}  // namespace engine
