#pragma once
// Glyph pictures made ahead of time (tools/glyphbake), so that a launch draws its
// texts without making any: FontFace::MakePicture takes the better part of a
// millisecond a glyph. A list file (JSON) beside the font names a greyscale sheet
// (binary PGM) beside it and where each character's picture lies on it:
//   {"pictureEm": 48, "padding": 6, "sheet": "Font.glyphs.pgm",
//    "glyphs": [[codepoint, glyph index, x, y, width, height, left, top], ...]}
// A picture is given out only for the glyph index it was made from, so a sheet left
// from another font never shows its pictures.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontFace.h"

namespace engine {

class GlyphSheet {
  public:
    static constexpr int kWidth = 512;

    // The list file beside a font file: Font.ttf → Font.glyphs.json.
    static std::string ListFileFor(const std::string& fontFile);

    // What a sheet for a scene holds: printable ASCII and every character of the
    // scene's texts (the "text" fields of its objects), in code order.
    static std::u32string CharactersFor(const nlohmann::json& scene);
    // The pictures of these characters; those the font lacks or that have no outline
    // are left out, as are repeats.
    static GlyphSheet Bake(const FontFace& face, std::u32string_view characters);
    // Nullopt when there is no list file (nothing is said), or after one error line
    // naming the file when it or its sheet is damaged or made for other pictures.
    static std::optional<GlyphSheet> Load(const std::string& listFile);
    // The list file and, beside it, the sheet; false with *error set.
    bool Save(const std::string& listFile, std::string* error) const;

    // The picture of a character when it was made from this glyph index.
    std::optional<FontFace::Picture> Find(char32_t codepoint, int glyph) const;
    std::vector<char32_t> Characters() const;

  private:
    struct Entry {
        int glyph = 0;
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
    };

    int height_ = 0;
    std::vector<std::uint8_t> pixels_;  // kWidth × height_, rows top to bottom
    std::map<char32_t, Entry> entries_;
};

}  // namespace engine
