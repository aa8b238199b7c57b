/*
 * Loads a TrueType file into memory and answers glyph queries through stb_truetype. Load reads the
 * bytes, checks them and sets the scale and glyph count before it builds the face; a failure logs
 * one engine error and returns null. Metrics come out in ems, while MakePicture renders a glyph's
 * distance field at a fixed size.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/render/FontTables.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

// Distance units per picture pixel: the value changes by 128, half a byte's range, across kPadding
// pixels.
constexpr float kDistanceScale = 128.0f / FontFace::kPadding;

// A font file larger than this is not one the game ships.
constexpr std::streamoff kLargestFile = 64 << 20;

}  // namespace

// info points into bytes, so bytes must not be resized or replaced once stbtt_InitFont has run.
// Moving the owning pointer leaves both in place.
struct FontFace::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to ems
    int glyphs = 0;
    // The reader does not bound glyph indices in its metrics: one the character map
    // gives past the font's glyphs stands for the missing glyph.
    int Known(int glyph) const { return glyph >= 0 && glyph < glyphs ? glyph : 0; }
};

FontFace::FontFace(std::unique_ptr<Data> data) : data_(std::move(data)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * data_->emScale;
    descent_ = static_cast<float>(descent) * data_->emScale;
}

// Defined here, where Data is complete, as unique_ptr needs to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogEngineError("Font: cannot open \"" + file + "\"; texts are not drawn");
        return nullptr;
    }
    auto data = std::make_unique<Data>();
    // In one read: a character at a time, the font's 700 kB cost a first frame milliseconds.
    in.seekg(0, std::ios::end);
    // A failed tellg (-1) becomes 0. A 100 MiB file is cut to 64 MiB plus one byte, enough to be
    // refused below without loading the rest.
    const std::streamoff size = std::clamp<std::streamoff>(in.tellg(), 0, kLargestFile + 1);
    data->bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data->bytes.data()),
            static_cast<std::streamsize>(data->bytes.size()));
    if (!in || size > kLargestFile) data->bytes.clear();
    const std::optional<std::string> fault = FontTables::Fault(data->bytes);
    // stb_truetype does little bounds checking, so it sees the bytes only if the table check found
    // no fault. A nonzero offset means no font or a collection; both are refused.
    if (fault || stbtt_GetFontOffsetForIndex(data->bytes.data(), 0) != 0 ||
        !stbtt_InitFont(&data->info, data->bytes.data(), 0)) {
        Debug::LogEngineError("Font: \"" + file + "\" is not a TrueType font the game can read" +
                              (fault ? " (" + *fault + ")" : "") + "; texts are not drawn");
        return nullptr;
    }
    // One over the units per em: with 2048 units, an advance of 1024 becomes 0.5 em.
    data->emScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1);
    data->glyphs = FontTables::GlyphCount(data->bytes);
    return std::unique_ptr<FontFace>(new FontFace(std::move(data)));
}

int FontFace::GlyphIndex(char32_t codepoint) const {
    return data_->Known(stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint)));
}

float FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&data_->info, data_->Known(glyph), &advance, &bearing);
    return static_cast<float>(advance) * data_->emScale;
}

float FontFace::Kerning(int left, int right) const {
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&data_->info, data_->Known(left), data_->Known(right))) *
           data_->emScale;
}

std::optional<FontFace::Picture> FontFace::MakePicture(int glyph) const {
    Picture picture;
    unsigned char* distance = stbtt_GetGlyphSDF(
        &data_->info, data_->emScale * kPictureEm, data_->Known(glyph), kPadding, kOnEdge,
        kDistanceScale, &picture.width, &picture.height, &picture.left, &picture.top);
    // A glyph without an outline, such as a space, has no picture.
    if (!distance) return std::nullopt;
    picture.distance.assign(distance,
                            distance + static_cast<size_t>(picture.width) * picture.height);
    stbtt_FreeSDF(distance, nullptr);
    return picture;
}

}  // namespace engine
