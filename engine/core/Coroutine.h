#pragma once
// Timed sequences as C++20 coroutines. The body runs at once, up to its first
// co_await (a sequence's first step happens in the frame that starts it); the
// scheduler resumes it between frames when its wait is over. This is the only
// file that includes the coroutine header, so that older standard libraries
// (the web build's) can be served from <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif

#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a suspended sequence waits for.
struct WaitCondition {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds };
    Kind kind = Kind::NextFrame;
    double until = 0;        // scaled or real time at which the wait ends
    int64_t afterFrame = 0;  // never resumes in or before this frame
};

class Coroutine {
  public:
    struct promise_type {
        WaitCondition wait;
        Coroutine get_return_object() {
            return Coroutine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable every wait returns.
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const noexcept {
        handle.promise().wait = condition;
    }
    void await_resume() const noexcept {}
};

namespace Wait {
// Seconds of scaled game time; frozen while the time scale is 0. A wait of 0 still
// lasts until the next frame.
WaitAwaiter Seconds(float seconds);
// Seconds of real time, unaffected by the time scale.
WaitAwaiter Realtime(float seconds);
// Until the next frame.
WaitAwaiter Frame();
}  // namespace Wait

}  // namespace engine
