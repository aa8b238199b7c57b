/*
 * Turns characters of one TrueType file into signed-distance pictures in a shared atlas. Load
 * checks the file, keeps its bytes and sets the vertical metrics; Find then has MakeGlyph build a
 * glyph at its first request and answers later requests from glyphs_. Kerning takes two glyphs got
 * from Find. While no font is loaded, Find returns null and Kerning returns 0.
 */
#include "engine/render/gl/FontAtlas.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/services/Debug.h"

namespace engine {
namespace {

// Pixels per em of the distance pictures, and the distance they cover outside the
// outline; a larger picture only sharpens big text.
constexpr float kPictureEm = 48;
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// The stored value falls by 128 / 6, about 21.3, per picture pixel outwards, so it reaches 0 just
// where the padding ends. On the outline it is 128 of 255, close to the one half where the quad
// shader puts the edge.
constexpr float kDistanceScale = 128.0f / kPadding;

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
        // Summed in 64 bits: an offset of 0xFFFFFFFF with a length of 2 would wrap to 1 in 32 bits
        // and pass the test.
        const std::uint64_t offset = BigEndian(data, entry + 8, 4);
        const std::uint64_t length = BigEndian(data, entry + 12, 4);
        if (offset + length > data.size()) return false;
    }
    return true;
}

}  // namespace

// info points into data instead of copying it, so the bytes must stay in place for as long as info
// is used.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to ems
};

FontAtlas::FontAtlas(TextureAtlas& atlas) : atlas_(atlas) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& file) {
    // The old font goes first, so a failed load leaves none; glyph pointers got from Find end
    // here.
    face_.reset();
    glyphs_.clear();
    auto face = std::make_unique<Face>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Font: cannot open \"" + file + "\"; texts are not drawn");
        return false;
    }
    // In one read: a character at a time, the font's 700 kB cost a first frame milliseconds.
    in.seekg(0, std::ios::end);
    face->data.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(face->data.data()),
            static_cast<std::streamsize>(face->data.size()));
    if (!in) face->data.clear();
    // The table check comes first because the two stb calls read the data unchecked. Only offset 0
    // is accepted: -1 means no font, and in a collection the first font starts further in.
    if (!TablesInsideFile(face->data) || stbtt_GetFontOffsetForIndex(face->data.data(), 0) != 0 ||
        !stbtt_InitFont(&face->info, face->data.data(), 0)) {
        Debug::LogError("Font: \"" + file + "\" is not a TrueType font; texts are not drawn");
        return false;
    }
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * face->emScale;
    descent_ = static_cast<float>(descent) * face->emScale;
    face_ = std::move(face);
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) {
    if (!face_) return nullptr;
    // A character the font lacks is kept as an empty entry, so it is looked up only once. The map
    // never moves its entries as it grows, so returned pointers hold until the next Load.
    auto [entry, added] = glyphs_.try_emplace(codepoint);
    if (added) entry->second = MakeGlyph(codepoint);
    return entry->second ? &*entry->second : nullptr;
}

std::optional<FontAtlas::Glyph> FontAtlas::MakeGlyph(char32_t codepoint) {
    Glyph glyph;
    glyph.index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    if (glyph.index == 0) return std::nullopt;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph.index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * face_->emScale;
    int width = 0, height = 0, left = 0, top = 0;
    unsigned char* distance =
        stbtt_GetGlyphSDF(&face_->info, face_->emScale * kPictureEm, glyph.index, kPadding, kOnEdge,
                          kDistanceScale, &width, &height, &left, &top);
    // A blank has no outline and so no distances, but its advance still moves the pen.
    if (!distance) return glyph;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) rgba[i * 4 + 3] = distance[i];
    stbtt_FreeSDF(distance, nullptr);
    glyph.picture = atlas_.Add(width, height, rgba.data());
    // stb measures top with y down: a picture starting 36 pixels above the baseline has top = -36
    // and gets 36 / 48 = 0.75 ems.
    glyph.offset = Vector2(static_cast<float>(left), -static_cast<float>(top)) / kPictureEm;
    glyph.size = Vector2(static_cast<float>(width), static_cast<float>(height)) / kPictureEm;
    return glyph;
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right) const {
    if (!face_) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left.index, right.index)) *
           face_->emScale;
}

}  // namespace engine
