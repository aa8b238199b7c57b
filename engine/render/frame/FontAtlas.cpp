/*
 * Keeps one entry per character asked for, made on the first Find and reused until the next Load.
 * MakeGlyph takes the index and metrics from the font and puts the picture, if there is one, into
 * the shared atlas.
 */
#include "engine/render/frame/FontAtlas.h"

#include <cstdint>
#include <vector>

namespace engine {

FontAtlas::FontAtlas(PictureAtlas& atlas) : atlas_(atlas) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& file) {
    // Cleared first because entries hold indices into the old font; after a failed load Find
    // returns null.
    glyphs_.clear();
    sheet_.reset();
    face_ = FontFace::Load(file);
    if (!face_) return false;
    sheet_ = GlyphSheet::Load(GlyphSheet::ListFileFor(file));
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) {
    if (!face_) return nullptr;
    // A character the font lacks stays as an empty entry, so it is looked up only once. Map
    // entries do not move as others are added, so returned pointers hold until the next Load.
    auto [entry, added] = glyphs_.try_emplace(codepoint);
    if (added) entry->second = MakeGlyph(codepoint);
    return entry->second ? &*entry->second : nullptr;
}

std::optional<FontAtlas::Glyph> FontAtlas::MakeGlyph(char32_t codepoint) {
    Glyph glyph;
    glyph.index = face_->GlyphIndex(codepoint);
    if (glyph.index == 0) return std::nullopt;
    glyph.advance = face_->Advance(glyph.index);
    std::optional<FontFace::Picture> picture;
    if (sheet_) picture = sheet_->Find(codepoint, glyph.index);
    if (!picture) picture = face_->MakePicture(glyph.index);
    if (!picture) return glyph;
    // White with the distance as alpha: a distance of 128 becomes 255, 255, 255, 128.
    std::vector<std::uint8_t> rgba(picture->distance.size() * 4, 255);
    for (size_t i = 0; i < picture->distance.size(); ++i) rgba[i * 4 + 3] = picture->distance[i];
    glyph.picture = atlas_.Add(picture->width, picture->height, rgba.data());
    constexpr float em = FontFace::kPictureEm;
    // `top` counts downward, hence the sign: -30 lies 30 pixels above the baseline.
    glyph.offset =
        Vector2(static_cast<float>(picture->left), -static_cast<float>(picture->top)) / em;
    glyph.size =
        Vector2(static_cast<float>(picture->width), static_cast<float>(picture->height)) / em;
    return glyph;
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right) const {
    return face_ ? face_->Kerning(left.index, right.index) : 0;
}

}  // namespace engine
