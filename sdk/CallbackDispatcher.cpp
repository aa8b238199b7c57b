/*
 * Holds posted calls with their due times and, on each Advance, moves the due ones out of the
 * queue, sorts them and runs them.
 */
#include "sdk/CallbackDispatcher.h"

#include <algorithm>
#include <iterator>

namespace sdk {

namespace {
// Frame times are floats: thirty frames of 1/60 s must reach a 0.5 s delay.
constexpr double kSlackSeconds = 1e-6;
}  // namespace

void CallbackDispatcher::Post(double delaySeconds, std::function<void()> call) {
    // A negative delay counts as zero.
    queue_.push_back({now_ + std::max(0.0, delaySeconds), nextSequence_++, std::move(call)});
}

void CallbackDispatcher::Advance(float, float unscaledDelta) {
    now_ += unscaledDelta;
    // Waiting entries go to the front and due ones to the back, ready to be cut off as one block.
    const auto firstDue =
        std::stable_partition(queue_.begin(), queue_.end(),
                              [this](const Entry& e) { return e.due > now_ + kSlackSeconds; });
    if (firstDue == queue_.end()) return;
    std::vector<Entry> due(std::make_move_iterator(firstDue),
                           std::make_move_iterator(queue_.end()));
    // Removed before any call runs, so a call that posts again cannot disturb the loop below.
    queue_.erase(firstDue, queue_.end());
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Entry& entry : due) entry.call();
}

}  // namespace sdk
