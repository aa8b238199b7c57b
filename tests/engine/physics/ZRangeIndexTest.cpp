/*
 * Checks a box index against a plain scan of the same boxes. Boxes go in with their ids, Finish is
 * called once all are added, and then each random query must report the ids that a direct overlap
 * test picks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/ZRangeIndex.h"

using namespace engine;

namespace {

// Lengths start at 0.05, so no box is empty or inverted.
Aabb RandomBox(std::mt19937& rng, float maxLength) {
    std::uniform_real_distribution<float> along(0, 300);
    std::uniform_real_distribution<float> across(-5, 5);
    std::uniform_real_distribution<float> length(0.05f, maxLength);
    const Vector3 min(across(rng), across(rng), along(rng));
    return {min, min + Vector3(length(rng), length(rng), length(rng))};
}

// The index must find exactly what a scan of every box finds, long boxes included
// (they keep the backward scan going).
TEST(ZRangeIndexTest, QueryFindsExactlyTheOverlappingBoxes) {
    // The fixed seed lets a failing run be repeated.
    std::mt19937 rng(7);
    for (const float maxLength : {1.0f, 40.0f}) {
        std::vector<Aabb> boxes;
        ZRangeIndex index;
        for (uint32_t id = 0; id < 300; ++id) {
            boxes.push_back(RandomBox(rng, maxLength));
            index.Add(boxes.back(), id);
        }
        // The scan uses positions in `boxes` as ids, so 300 must match this box's place after the
        // first 300.
        index.Add({{-1, -1, -50}, {1, 1, 400}}, 300);  // one box along the whole track
        boxes.push_back({{-1, -1, -50}, {1, 1, 400}});
        index.Finish();
        for (int q = 0; q < 200; ++q) {
            const Aabb query = RandomBox(rng, 3);
            std::vector<uint32_t> expected;
            for (uint32_t id = 0; id < boxes.size(); ++id)
                if (boxes[id].Overlaps(query)) expected.push_back(id);
            std::vector<uint32_t> found;
            index.Query(query, [&found](uint32_t id) { found.push_back(id); });
            // The scan lists ids in ascending order, so the found ones are sorted to match.
            // Duplicates are kept, so an id reported twice still fails.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << "max length " << maxLength << ", query " << q;
        }
    }
}

}  // namespace
