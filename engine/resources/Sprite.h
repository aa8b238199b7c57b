#pragma once
// A picture loaded from assets/<path>.png. Its pixels are decoded only when drawn
// (Pixels()), so a headless run never decodes one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Sprite : public Asset {
  public:
    // file: the PNG on disk.
    explicit Sprite(std::string file) : file_(std::move(file)) {}

    // The asset name: the last step of the resource path ("PlayerSprite/Player3" → "Player3").
    std::string name() const;
    const std::string& file() const { return file_; }

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width × height × 4, rows top to bottom
    };
    // Decodes on first call; an empty image when the file cannot be decoded.
    const Image& Pixels() const;

  private:
    std::string file_;
    mutable bool decoded_ = false;
    mutable Image image_;
};

}  // namespace engine
