#include "engine/resources/Sprite.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/services/Debug.h"

namespace engine {
namespace {

// The game's pictures are at most 256 pixels a side; a header claiming more than this
// is damaged, and decoding it would ask for gigabytes.
constexpr int kLargestSide = 4096;
constexpr std::uintmax_t kLargestFile = 32u << 20;

std::uint32_t BigEndian(const std::vector<stbi_uc>& bytes, size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
           bytes[at + 3];
}

// The decoder sizes its buffers from chunk lengths and the header before it reads the
// data: each chunk must lie inside the file and the picture be of a sane size.
std::optional<std::string> Fault(const std::vector<stbi_uc>& bytes) {
    constexpr size_t kSignature = 8, kChunkFrame = 12;  // length, type, CRC
    for (size_t at = kSignature; at < bytes.size();) {
        if (bytes.size() - at < kChunkFrame ||
            BigEndian(bytes, at) > bytes.size() - at - kChunkFrame)
            return "a chunk runs past the end of the file";
        // An empty data chunk has the decoder copy into a buffer it never made.
        if (BigEndian(bytes, at) == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0)
            return "an empty data chunk";
        at += kChunkFrame + BigEndian(bytes, at);
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &channels))
        return stbi_failure_reason();
    if (width > kLargestSide || height > kLargestSide)
        return std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
               std::to_string(kLargestSide) + " pixels a side";
    return std::nullopt;
}

std::vector<stbi_uc> ReadFile(const std::string& file) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) > kLargestFile) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string Sprite::name() const {
    // A sprite made straight from a file has no resource path.
    if (path().empty()) return std::filesystem::path(file_).stem().string();
    const size_t slash = path().find_last_of('/');
    return slash == std::string::npos ? path() : path().substr(slash + 1);
}

const Sprite::Image& Sprite::Pixels() const {
    if (decoded_) return image_;
    decoded_ = true;
    const std::vector<stbi_uc> bytes = ReadFile(file_);
    const std::optional<std::string> fault = bytes.empty() ? "cannot read the file" : Fault(bytes);
    int channels = 0;
    stbi_uc* pixels = fault ? nullptr
                            : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                    &image_.width, &image_.height, &channels, 4);
    if (!pixels) {
        image_ = {};
        Debug::LogEngineError("Sprite: cannot decode \"" + file_ +
                              "\": " + fault.value_or(stbi_failure_reason()));
        return image_;
    }
    const size_t size = static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4;
    image_.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return image_;
}

}  // namespace engine
