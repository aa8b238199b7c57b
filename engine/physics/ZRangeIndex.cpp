/*
 * Sorts boxes by z start and keeps a running maximum of their z ends, so Query can jump to the
 * last candidate and scan backwards until nothing earlier reaches it.
 */
#include "engine/physics/ZRangeIndex.h"

#include <algorithm>
#include <limits>

namespace engine {

void ZRangeIndex::Clear() {
    entries_.clear();
    reachZ_.clear();
}

void ZRangeIndex::Add(const Aabb& bounds, uint32_t id) {
    entries_.push_back({bounds, id});
}

void ZRangeIndex::Finish() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.bounds.min.z != b.bounds.min.z) return a.bounds.min.z < b.bounds.min.z;
        return a.id < b.id;
    });
    reachZ_.resize(entries_.size());
    // Ends 50, 12, 22 give reaches 50, 50, 50, so a query from z 30 scans back to the long first
    // box.
    float reach = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < entries_.size(); ++i) {
        reach = std::max(reach, entries_[i].bounds.max.z);
        reachZ_[i] = reach;
    }
}

// Strict comparison: a box starting exactly at z counts as before it, as Overlaps includes
// touching faces.
size_t ZRangeIndex::UpperBound(float z) const {
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), z,
                         [](float value, const Entry& e) { return value < e.bounds.min.z; });
    return static_cast<size_t>(at - entries_.begin());
}

}  // namespace engine
