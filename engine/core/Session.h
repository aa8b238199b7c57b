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
    static Session& Current();

    // This session's T, default-constructed on first use.
    template <class T>
    T& Get() {
        const int id = TypeId::Of<T>();
        for (const Entry& entry : state_)
            if (entry.id == id) return *static_cast<T*>(entry.object.get());
        auto object = std::make_shared<T>();
        T& ref = *object;
        state_.push_back({id, std::move(object)});
        return ref;
    }

  private:
    struct Outside {};
    explicit Session(Outside) {}

    struct Entry {
        int id;
        std::shared_ptr<void> object;
    };
    static inline Session* current_ = nullptr;
    Session* previous_ = nullptr;
    std::vector<Entry> state_;
};

}  // namespace engine
