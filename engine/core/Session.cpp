#include "engine/core/Session.h"

namespace engine {

Session::Session() : previous_(current_) {
    current_ = this;
}

Session::~Session() {
    // Newest first: a later state may refer to an earlier one.
    while (!state_.empty()) state_.pop_back();
    if (current_ == this) current_ = previous_;
}

Session& Session::Current() {
    if (current_) return *current_;
    static Session outside{Outside{}};
    return outside;
}

}  // namespace engine
