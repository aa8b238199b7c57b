#pragma once
// The checks a TrueType file must pass before stb_truetype may read it. The reader
// trusts every offset and count in the file; here each one it follows is held to the
// table it lies in: the table directory, head, maxp, hhea, hmtx, loca, every glyph
// outline, cmap (the subtable the reader picks), kern and the pair kerning of GPOS.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class FontTables {
  public:
    FontTables() = delete;

    // What is wrong with the file ("the cmap table is damaged"), nullopt when every
    // table the reader uses holds together.
    static std::optional<std::string> Fault(std::span<const std::uint8_t> file);

    // The glyph count from maxp; glyph indices at or past it are not the font's.
    // Only meaningful for a file without a fault.
    static int GlyphCount(std::span<const std::uint8_t> file);
};

}  // namespace engine
