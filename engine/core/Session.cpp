#include "engine/core/Session.h"

namespace engine {

Session::Session() : previous_(current_) {
    current_ = this;
}

Session::~Session() {
    // Newest first: a later state may refer to an earlier one. Each leaves the table
    // before it dies, so one that reaches the session from its destructor finds a
    // fresh piece, which goes the same way.
    while (!made_.empty()) {
        std::shared_ptr<void> last = std::move(byType_[made_.back()]);
        made_.pop_back();
        last.reset();
    }
    if (current_ == this) current_ = previous_;
}

Session& Session::Outside() {
    static Session outside{OutsideTag{}};
    return outside;
}

}  // namespace engine
