#pragma once
// Runs the suspended timed sequences and delayed calls of every component. Resumes
// happen in start order; a sequence started while others resume waits for the next
// frame. Stopping is deferred: a stopped frame is destroyed after the resume pass,
// never while its body is on the stack.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;

class CoroutineScheduler {
  public:
    ~CoroutineScheduler();

    void Start(Component& owner, std::string name, Coroutine routine);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    void AddInvoke(Component& owner, std::string name, double atScaledTime,
                   std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    // Number of sequences still running for the owner under that name.
    int Count(const Component& owner, std::string_view name) const;

    // Resume what is due, then fire due delayed calls.
    void Advance();
    // Stop everything (the world is closing).
    void Clear();

  private:
    struct Sequence {
        Component* owner;
        std::weak_ptr<bool> ownerLife;
        std::string name;
        Coroutine::Handle handle;
        bool stopped = false;
    };
    struct DelayedCall {
        Component* owner;
        std::weak_ptr<bool> ownerLife;
        std::string name;
        double at;
        std::function<void()> call;
        bool cancelled = false;
    };
    static bool Due(const WaitCondition& wait);
    static bool OwnerGone(const std::weak_ptr<bool>& life);
    void Sweep();

    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<std::unique_ptr<DelayedCall>> calls_;
};

}  // namespace engine
