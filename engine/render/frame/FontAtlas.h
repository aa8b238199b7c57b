#pragma once
// The game's font with its glyphs in the atlas as signed-distance pictures (FontFace):
// one picture per character serves every text size, the shader turning distance into
// coverage. A glyph's picture goes into the atlas the first time it is asked for,
// taken from the glyph sheet made ahead of time beside the font (GlyphSheet) when it
// holds the character, else made from the font.
//
// Metrics are in ems (multiply by the text's pixels per em), y up from the baseline.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/frame/PictureAtlas.h"

namespace engine {

class FontAtlas {
  public:
    struct Glyph {
        int index = 0;
        float advance = 0;
        // The picture's top left corner from the pen position, and its size; no
        // picture for a blank such as the space.
        Vector2 offset{0, 0};
        Vector2 size{0, 0};
        std::optional<PictureAtlas::Region> picture;
    };

    explicit FontAtlas(PictureAtlas& atlas);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font file and its glyph sheet (GlyphSheet::ListFileFor); false after
    // one error line naming the file when the font is missing or not a font we can
    // read. A damaged sheet is reported and left unused.
    bool Load(const std::string& file);
    bool loaded() const { return face_ != nullptr; }

    // Null for a character the font lacks (or before a font is loaded).
    const Glyph* Find(char32_t codepoint);
    float Kerning(const Glyph& left, const Glyph& right) const;
    float ascent() const { return face_ ? face_->ascent() : 0; }
    float descent() const { return face_ ? face_->descent() : 0; }  // negative
    float lineHeight() const { return ascent() - descent(); }

  private:
    std::optional<Glyph> MakeGlyph(char32_t codepoint);

    PictureAtlas& atlas_;
    std::unique_ptr<FontFace> face_;
    std::optional<GlyphSheet> sheet_;
    std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;
};

}  // namespace engine
