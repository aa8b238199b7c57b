#include "engine/resources/Sprite.h"

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/services/Debug.h"

namespace engine {

std::string Sprite::name() const {
    // A sprite made straight from a file has no resource path.
    if (path().empty()) return std::filesystem::path(file_).stem().string();
    const size_t slash = path().find_last_of('/');
    return slash == std::string::npos ? path() : path().substr(slash + 1);
}

const Sprite::Image& Sprite::Pixels() const {
    if (decoded_) return image_;
    decoded_ = true;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file_.c_str(), &image_.width, &image_.height, &channels, 4);
    if (!pixels) {
        image_ = {};
        Debug::LogEngineError("Sprite: cannot decode \"" + file_ + "\": " + stbi_failure_reason());
        return image_;
    }
    const size_t bytes = static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4;
    image_.rgba.assign(pixels, pixels + bytes);
    stbi_image_free(pixels);
    return image_;
}

}  // namespace engine
