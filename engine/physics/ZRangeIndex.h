#pragma once
// Boxes sorted by their world z range, the direction a level runs, so that a query
// touches only the boxes near it. Built once, queried many times; rebuild it whenever
// a box changes.
#include <cstdint>
#include <vector>

#include "engine/physics/RoundedBox.h"

namespace engine {

class ZRangeIndex {
  public:
    void Clear();
    void Add(const Aabb& bounds, uint32_t id);
    // Call after the last Add, before queries. Equal z starts keep the order of ids.
    void Finish();

    // visit(id) for every box whose bounds overlap `query`, in decreasing z start.
    template <class Visit>
    void Query(const Aabb& query, Visit&& visit) const {
        size_t i = UpperBound(query.max.z);
        while (i > 0) {
            --i;
            if (reachZ_[i] < query.min.z) break;
            if (entries_[i].bounds.Overlaps(query)) visit(entries_[i].id);
        }
    }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Aabb bounds;
        uint32_t id;
    };
    // First entry whose z start lies beyond z.
    size_t UpperBound(float z) const;

    std::vector<Entry> entries_;
    // Largest z end among entries [0, i]: a long box early on keeps the backward scan
    // going only as far as it must.
    std::vector<float> reachZ_;
};

}  // namespace engine
