#include "engine/core/Session.h"

namespace engine {

Session::Session() : previous_(current_) {
    current_ = this;
}

Session::~Session() {
    // Newest first: a later state may refer to an earlier one. Each leaves the table
    // before it dies, so one that reaches the session from its destructor finds a
    // fresh piece, which goes the same way.
    while (!state_.empty()) {
        std::shared_ptr<void> last = std::move(state_.back().object);
        state_.pop_back();
        last.reset();
    }
    if (current_ == this) current_ = previous_;
}

Session& Session::Current() {
    if (current_) return *current_;
    static Session outside{Outside{}};
    return outside;
}

}  // namespace engine
