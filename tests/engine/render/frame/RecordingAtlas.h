#pragma once
// For tests: an atlas that keeps what it is given instead of uploading it, each
// picture on a page of its own number.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/frame/PictureAtlas.h"

namespace frame_test {

class RecordingAtlas : public engine::PictureAtlas {
  public:
    struct Added {
        int width;
        int height;
        std::vector<std::uint8_t> rgba;
    };

    std::optional<Region> Add(int width, int height, const std::uint8_t* rgba) override {
        if (width <= 0 || height <= 0 || !rgba) return std::nullopt;
        added.push_back({width, height, {rgba, rgba + static_cast<size_t>(width) * height * 4}});
        return Region{static_cast<unsigned int>(added.size()), {0, 0}, {1, 1}};
    }

    std::vector<Added> added;
};

}  // namespace frame_test
