/*
 * Reads a TrueType file into memory and answers metrics and distance pictures from it through
 * stb_truetype, whose implementation is compiled here and so must not be defined in another
 * source. Load checks the bytes before the library parses them, then the constructor takes the
 * vertical metrics. Results leave in ems by way of emScale, except pictures, which are in pixels.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/services/Debug.h"

namespace engine {
namespace {

// Distance steps per picture pixel: 128 / 6 is about 21.3, so the value falls from kOnEdge at the
// outline to 0 six pixels outside, just where the padding ends.
constexpr float kDistanceScale = 128.0f / FontFace::kPadding;

std::uint32_t BigEndian(const std::vector<unsigned char>& data, size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | data[at + i];
    return value;
}

// stb_truetype trusts the file's table directory; a truncated or damaged file would
// make it read past the end, so every table must lie inside the file.
bool TablesInsideFile(const std::vector<unsigned char>& data) {
    constexpr size_t kHeader = 12, kEntry = 16;
    if (data.size() < kHeader) return false;
    const size_t tables = BigEndian(data, 4, 2);
    if (tables == 0 || data.size() < kHeader + tables * kEntry) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = kHeader + i * kEntry;
        // 64 bits wide so that the sum cannot wrap: offset 0xFFFFFFFF with length 2 would come to
        // 1 in 32 bits and pass.
        const std::uint64_t offset = BigEndian(data, entry + 8, 4);
        const std::uint64_t length = BigEndian(data, entry + 12, 4);
        if (offset + length > data.size()) return false;
    }
    return true;
}

}  // namespace

// info points into bytes, so bytes must neither change size nor be released once stbtt_InitFont
// has run.
struct FontFace::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to ems
};

FontFace::FontFace(std::unique_ptr<Data> data) : data_(std::move(data)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * data_->emScale;
    descent_ = static_cast<float>(descent) * data_->emScale;
}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Font: cannot open \"" + file + "\"; texts are not drawn");
        return nullptr;
    }
    auto data = std::make_unique<Data>();
    // In one read: a character at a time, the font's 700 kB cost a first frame milliseconds.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; taken as 0, it leaves no bytes and the table check refuses the
    // file.
    data->bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data->bytes.data()),
            static_cast<std::streamsize>(data->bytes.size()));
    // A short read would leave zeros at the end; emptying the buffer makes the check below fail
    // instead.
    if (!in) data->bytes.clear();
    // The order matters: the library reads the bytes only after the table check. An offset other
    // than 0 means a font collection or an unknown format, and the check has looked only at a
    // directory at the start of the file.
    if (!TablesInsideFile(data->bytes) || stbtt_GetFontOffsetForIndex(data->bytes.data(), 0) != 0 ||
        !stbtt_InitFont(&data->info, data->bytes.data(), 0)) {
        Debug::LogError("Font: \"" + file + "\" is not a TrueType font; texts are not drawn");
        return nullptr;
    }
    // One over the font's units per em: with 2048 units, an advance of 1024 becomes 0.5 em.
    data->emScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1);
    return std::unique_ptr<FontFace>(new FontFace(std::move(data)));
}

int FontFace::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint));
}

float FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&data_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * data_->emScale;
}

float FontFace::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&data_->info, left, right)) *
           data_->emScale;
}

std::optional<FontFace::Picture> FontFace::MakePicture(int glyph) const {
    Picture picture;
    unsigned char* distance = stbtt_GetGlyphSDF(&data_->info, data_->emScale * kPictureEm, glyph,
                                                kPadding, kOnEdge, kDistanceScale, &picture.width,
                                                &picture.height, &picture.left, &picture.top);
    if (!distance) return std::nullopt;
    picture.distance.assign(distance,
                            distance + static_cast<size_t>(picture.width) * picture.height);
    // The library allocated the picture, so it is copied into the vector and then given back
    // through the library's own call.
    stbtt_FreeSDF(distance, nullptr);
    return picture;
}

}  // namespace engine
