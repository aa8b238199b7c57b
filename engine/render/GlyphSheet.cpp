/*
 * Packs glyph pictures into one greyscale sheet, writes it out with a JSON list of where each
 * picture lies, and reads the pair back. Bake and Load each build a sheet from nothing, one from a
 * font and the other from disk; Save and Find only read it. They share two rules: the pixels are
 * rows of kWidth bytes, height_ of them, and each entry's rectangle lies inside. Find copies
 * without checking bounds, so Bake keeps the rules by how it places pictures, and Load by refusing
 * a list that breaks them.
 */
#include "engine/render/GlyphSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/resources/JsonFile.h"
#include "engine/services/Debug.h"
#include "engine/services/Utf8.h"

namespace engine {
namespace {

constexpr int kFields = 8;           // codepoint, glyph index, x, y, width, height, left, top
// With the width limit this caps the pixel buffer at 512 × 8192 bytes, 4 MiB.
constexpr int kTallestSheet = 8192;  // a damaged header must not claim all memory
constexpr std::int64_t kLargestNumber = 0x10FFFF;  // the last code point

// Whether the list's key holds this value: a key of another type does not.
bool Holds(const nlohmann::json& list, const char* key, double value) {
    // On JSON that is not an object find gives end(), so a list whose top level is an array fails
    // here without throwing.
    const auto found = list.find(key);
    return found != list.end() && found->is_number() && found->get<double>() == value;
}
bool Holds(const nlohmann::json& list, const char* key, const std::string& value) {
    const auto found = list.find(key);
    return found != list.end() && found->is_string() && found->get<std::string>() == value;
}

// Only the last extension is replaced: "fonts/Font.glyphs.json" gives "Font.glyphs.pgm". The
// folder is dropped, so the name stored in the list still matches when both files move together.
std::string SheetName(const std::string& listFile) {
    std::filesystem::path sheet = std::filesystem::path(listFile).filename();
    return sheet.replace_extension(".pgm").string();
}

// A binary PGM as Save writes it: "P5", width, height, 255, one byte a pixel. Empty
// pixels when the file is not one.
struct Grey {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

Grey ReadPgm(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    // The get() takes exactly one whitespace byte after 255; the next byte is already a pixel,
    // even if its value happens to be that of a space. At the end of the file get() gives EOF,
    // which is not a space, so a bare header is refused too.
    if (!in || magic != "P5" || top != 255 || width <= 0 || height <= 0 ||
        width > GlyphSheet::kWidth || height > kTallestSheet || !std::isspace(in.get()))
        return {};
    Grey grey{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height)};
    in.read(reinterpret_cast<char*>(grey.pixels.data()),
            static_cast<std::streamsize>(grey.pixels.size()));
    // A file shorter than its header promises fails the read; empty pixels are then the only sign,
    // as width and height stay set.
    if (!in) grey.pixels.clear();
    return grey;
}

// Walks the JSON to any depth. A string counts only directly under a "text" key: strings in an
// array under "text" are passed over, while objects in that array are searched.
void CollectTexts(const nlohmann::json& value, std::set<char32_t>& out) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (key == "text" && child.is_string())
                for (char32_t c : DecodeUtf8(child.get<std::string>())) out.insert(c);
            CollectTexts(child, out);
        }
    } else if (value.is_array()) {
        for (const auto& child : value) CollectTexts(child, out);
    }
}

// Only logs; the caller must still return nullopt itself.
void Refuse(const std::string& file, const std::string& why) {
    Debug::LogEngineError("Font: glyph sheet \"" + file + "\" " + why +
                          "; its glyphs are made from the font");
}

}  // namespace

std::string GlyphSheet::ListFileFor(const std::string& fontFile) {
    return std::filesystem::path(fontFile).replace_extension(".glyphs.json").string();
}

std::u32string GlyphSheet::CharactersFor(const nlohmann::json& scene) {
    // The set drops repeats and gives the characters in ascending order.
    std::set<char32_t> wanted;
    for (char32_t c = U' '; c <= U'~'; ++c) wanted.insert(c);
    CollectTexts(scene, wanted);
    return {wanted.begin(), wanted.end()};
}

// Works in two passes: the first gives each picture its place, the second copies pixels, because
// the buffer's height is known only after the last row. Pictures touch without a gap, which is
// harmless as Find cuts out exact rectangles.
GlyphSheet GlyphSheet::Bake(const FontFace& face, std::u32string_view characters) {
    GlyphSheet sheet;
    // Shelves from the top: left to right, a new row when the next picture does not fit.
    int x = 0, rowTop = 0, rowHeight = 0;
    struct Placed {
        Entry entry;
        FontFace::Picture picture;
    };
    std::vector<Placed> placed;
    for (char32_t c : characters) {
        const int glyph = face.GlyphIndex(c);
        if (glyph == 0 || sheet.entries_.count(c)) continue;
        std::optional<FontFace::Picture> picture = face.MakePicture(glyph);
        // A picture wider than the sheet would not fit even on a fresh row.
        if (!picture || picture->width > kWidth) continue;
        // With a 300 pixel picture placed at x 0, one of 250 would end at 550, past 512, so it
        // starts the next row at x 0. That row begins below the tallest picture of the row before.
        if (x + picture->width > kWidth) {
            x = 0;
            rowTop += rowHeight;
            rowHeight = 0;
        }
        const Entry entry{glyph,         x,           rowTop, picture->width, picture->height,
                          picture->left, picture->top};
        sheet.entries_[c] = entry;
        placed.push_back({entry, std::move(*picture)});
        x += entry.width;
        rowHeight = std::max(rowHeight, entry.height);
    }
    sheet.height_ = rowTop + rowHeight;
    sheet.pixels_.assign(static_cast<size_t>(kWidth) * sheet.height_, 0);
    for (const Placed& p : placed)
        for (int row = 0; row < p.entry.height; ++row)
            std::copy_n(p.picture.distance.begin() + static_cast<ptrdiff_t>(row) * p.entry.width,
                        p.entry.width,
                        sheet.pixels_.begin() + static_cast<ptrdiff_t>(p.entry.y + row) * kWidth +
                            p.entry.x);
    return sheet;
}

std::optional<GlyphSheet> GlyphSheet::Load(const std::string& listFile) {
    std::error_code exists;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::exists(listFile, exists)) return std::nullopt;
    // A file that does not read is reported by JsonFile, with its line and column.
    const std::optional<nlohmann::json> list = JsonFile::Read(listFile);
    if (!list) return std::nullopt;
    // Pictures made with another em size or padding would be drawn at the wrong scale or offset,
    // so these must match the constants built into the program.
    if (!Holds(*list, "pictureEm", FontFace::kPictureEm) ||
        !Holds(*list, "padding", FontFace::kPadding) ||
        !Holds(*list, "sheet", SheetName(listFile))) {
        Refuse(listFile, "is made for other pictures");
        return std::nullopt;
    }
    const std::string sheetFile =
        (std::filesystem::path(listFile).parent_path() / SheetName(listFile)).string();
    Grey grey = ReadPgm(sheetFile);
    // ReadPgm lets narrower sheets through, but rows are found by a stride of kWidth, so only the
    // exact width will do.
    if (grey.pixels.empty() || grey.width != kWidth) {
        Refuse(listFile, "has no readable sheet " + sheetFile);
        return std::nullopt;
    }
    GlyphSheet sheet;
    sheet.height_ = grey.height;
    sheet.pixels_ = std::move(grey.pixels);
    const int height = grey.height;
    const auto glyphs = list->find("glyphs");
    if (glyphs == list->end() || !glyphs->is_array()) {
        Refuse(listFile, "lists no glyphs");
        return std::nullopt;
    }
    // One bad row refuses the whole sheet; nothing is kept from the rows before it.
    for (const nlohmann::json& row : *glyphs) {
        // Every number within a few times the sheet's size, so that no sum overflows.
        const bool numbers =
            row.is_array() && row.size() == kFields &&
            std::all_of(row.begin(), row.end(), [](const nlohmann::json& v) {
                // The limit, 1114111, also makes the later get<int>() calls lossless.
                return v.is_number_integer() && std::llabs(v.get<std::int64_t>()) <= kLargestNumber;
            });
        if (!numbers) {
            Refuse(listFile, "has a glyph that is not " + std::to_string(kFields) + " integers");
            return std::nullopt;
        }
        // Filled by position: the fields of Entry, these indices and the row that Save writes must
        // keep the same order.
        const Entry entry{row[1].get<int>(), row[2].get<int>(), row[3].get<int>(),
                          row[4].get<int>(), row[5].get<int>(), row[6].get<int>(),
                          row[7].get<int>()};
        // Left and top are not tested here, since they are offsets from the pen and may be
        // negative.
        const bool inside = entry.x >= 0 && entry.y >= 0 && entry.width > 0 && entry.height > 0 &&
                            entry.x + entry.width <= kWidth && entry.y + entry.height <= height;
        if (!inside || row[0].get<int>() < 0) {
            Refuse(listFile, "has a glyph outside its sheet");
            return std::nullopt;
        }
        // If a code point is listed twice, the later row wins.
        sheet.entries_[static_cast<char32_t>(row[0].get<int>())] = entry;
    }
    return sheet;
}

// The error pointer must not be null; it is written only on failure, when either file may be left
// incomplete.
bool GlyphSheet::Save(const std::string& listFile, std::string* error) const {
    const std::filesystem::path sheetFile =
        std::filesystem::path(listFile).parent_path() / SheetName(listFile);
    std::ofstream sheet(sheetFile, std::ios::binary | std::ios::trunc);
    sheet << "P5\n" << kWidth << " " << height_ << "\n255\n";
    sheet.write(reinterpret_cast<const char*>(pixels_.data()),
                static_cast<std::streamsize>(pixels_.size()));
    // One glyph a line, so that a change reads as a change of those glyphs.
    std::ofstream list(listFile, std::ios::trunc);
    list << "{\n  \"pictureEm\": " << FontFace::kPictureEm
         << ",\n  \"padding\": " << FontFace::kPadding << ",\n  \"sheet\": \""
         << SheetName(listFile) << "\",\n  \"glyphs\": [";
    // The comma goes before each row but the first, as JSON allows none after the last.
    const char* separator = "\n    ";
    for (const auto& [c, e] : entries_) {
        // The cast makes the stream print the code point as a number.
        list << separator << "[" << static_cast<std::uint32_t>(c) << ", " << e.glyph << ", " << e.x
             << ", " << e.y << ", " << e.width << ", " << e.height << ", " << e.left << ", "
             << e.top << "]";
        separator = ",\n    ";
    }
    list << "\n  ]\n}\n";
    // Closing flushes what is still buffered, so the streams are tested only afterwards; a failed
    // open or an earlier failed write still shows then.
    sheet.close();
    list.close();
    if (sheet && list) return true;
    *error = "cannot write " + listFile + " and " + sheetFile.string();
    return false;
}

std::optional<FontFace::Picture> GlyphSheet::Find(char32_t codepoint, int glyph) const {
    const auto found = entries_.find(codepoint);
    if (found == entries_.end() || found->second.glyph != glyph) return std::nullopt;
    const Entry& e = found->second;
    FontFace::Picture picture{e.width, e.height, e.left, e.top, {}};
    picture.distance.reserve(static_cast<size_t>(e.width) * e.height);
    for (int row = 0; row < e.height; ++row) {
        // For an entry at x 300, y 40, its row 2 starts at (40 + 2) × 512 + 300 = 21804.
        const auto start = pixels_.begin() + static_cast<ptrdiff_t>(e.y + row) * kWidth + e.x;
        picture.distance.insert(picture.distance.end(), start, start + e.width);
    }
    return picture;
}

std::vector<char32_t> GlyphSheet::Characters() const {
    std::vector<char32_t> characters;
    for (const auto& [c, entry] : entries_) characters.push_back(c);
    return characters;
}

}  // namespace engine
