#pragma once
// A TrueType font (stb_truetype) and the signed-distance pictures of its glyphs: one
// picture per character, kPictureEm pixels to the em, serves every text size, the
// renderer turning distance into coverage (the edge lies at kOnEdge). Metrics are in
// ems (multiply by the text's pixels per em), y up from the baseline.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontFace {
  public:
    // A larger picture only sharpens big text; the padding is the distance it covers
    // outside the outline, in picture pixels.
    static constexpr float kPictureEm = 48;
    static constexpr int kPadding = 6;
    static constexpr std::uint8_t kOnEdge = 128;

    // A glyph's picture: width × height distances, rows top to bottom; (left, top) is
    // its top left corner from the pen position, in picture pixels, y down.
    struct Picture {
        int width = 0, height = 0;
        int left = 0, top = 0;
        std::vector<std::uint8_t> distance;
        bool operator==(const Picture&) const = default;
    };

    // Null after one error line naming the file when it is missing or not a font it
    // can read.
    static std::unique_ptr<FontFace> Load(const std::string& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // 0 when the font lacks the character.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;
    // Nullopt for a glyph with no outline, such as the space.
    std::optional<Picture> MakePicture(int glyph) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline: negative

  private:
    struct Data;
    explicit FontFace(std::unique_ptr<Data> data);

    std::unique_ptr<Data> data_;
    float ascent_ = 0;
    float descent_ = 0;
};

}  // namespace engine
