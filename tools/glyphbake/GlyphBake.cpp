// glyphbake ASSETS: makes the glyph sheet of the game's font, so that the game draws
// its texts without making glyph pictures: ASSETS/Fonts/DejaVuSans-Bold.glyphs.json
// and .glyphs.pgm, holding printable ASCII and every other character that a text of
// the race scene shows. Deterministic: a second run writes the same bytes.
#include <iostream>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphSheet.h"
#include "engine/resources/JsonFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: glyphbake ASSETS_DIR\n";
        return 2;
    }
    const std::string assets = argv[1];
    const std::string font = assets + "/Fonts/DejaVuSans-Bold.ttf";
    const auto face = engine::FontFace::Load(font);
    const auto scene = engine::JsonFile::Read(assets + "/Scenes/Race.json");
    if (!face || !scene) {
        std::cerr << "glyphbake: cannot read the font or the race scene under " << assets << "\n";
        return 1;
    }
    const engine::GlyphSheet sheet =
        engine::GlyphSheet::Bake(*face, engine::GlyphSheet::CharactersFor(*scene));
    std::string error;
    if (!sheet.Save(engine::GlyphSheet::ListFileFor(font), &error)) {
        std::cerr << "glyphbake: " << error << "\n";
        return 1;
    }
    std::cout << "glyphbake: " << sheet.Characters().size() << " glyphs\n";
    return 0;
}
