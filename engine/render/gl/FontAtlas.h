#pragma once
// The game's TrueType font, its glyphs kept in the atlas as signed-distance pictures:
// one picture per character serves every text size, the shader turning distance into
// coverage. Glyphs are made the first time they are asked for.
//
// Metrics are in ems (multiply by the text's pixels per em), y up from the baseline.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/gl/TextureAtlas.h"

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
        std::optional<TextureAtlas::Region> picture;
    };

    explicit FontAtlas(TextureAtlas& atlas);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font file; false after one error line naming it when it is missing or
    // not a font we can read.
    bool Load(const std::string& file);
    bool loaded() const { return face_ != nullptr; }

    // Null for a character the font lacks (or before a font is loaded).
    const Glyph* Find(char32_t codepoint);
    float Kerning(const Glyph& left, const Glyph& right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline: negative
    float lineHeight() const { return ascent_ - descent_; }

  private:
    struct Face;
    std::optional<Glyph> MakeGlyph(char32_t codepoint);

    TextureAtlas& atlas_;
    std::unique_ptr<Face> face_;
    float ascent_ = 0;
    float descent_ = 0;
    std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;
};

}  // namespace engine
