/*
 * Checks files against manifest lines, cheapest test first. Each line is parsed into a path, size
 * and checksum, the size is compared with the file system's, and only a match is read through in
 * chunks. The checksum is carried from chunk to chunk, and the first problem ends the whole check
 * with its message.
 */
#include "engine/resources/ContentFiles.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"
#include "engine/services/LogLine.h"

namespace engine {
namespace {

constexpr size_t kChunk = 1 << 16;

// Slicing by eight: table k advances a byte through k more zero bytes, so eight bytes
// go in per step (a byte at a time, the check took ten times as long as reading).
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Built on the first call and shared afterwards.
const CrcTables& Tables() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Bits leave from the low end: 128 shifts down to 1 in seven rounds, and the eighth
            // makes it 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        // Table k extends table k - 1 by one zero byte. Table 0 must be complete first, as the
        // lookup can land on any of its entries.
        for (std::uint32_t n = 0; n < 256; ++n)
            for (size_t k = 1; k < 8; ++k) t[k][n] = t[0][t[k - 1][n] & 0xFF] ^ (t[k - 1][n] >> 8);
        return t;
    }();
    return tables;
}

struct Entry {
    std::string path;
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
};

std::optional<Entry> Parse(const std::string& text) {
    std::istringstream in(text);
    Entry entry;
    std::string size, crc, rest;
    // A fourth word is refused, so a path containing a space does not parse.
    if (!(in >> entry.path >> size >> crc) || (in >> rest)) return std::nullopt;
    const auto number = [](const std::string& s, auto& out, int base) {
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out, base);
        // The whole word must be digits: "12x" stops early and fails.
        return error == std::errc() && end == s.data() + s.size();
    };
    if (!number(size, entry.size, 10) || crc.size() != 8 || !number(crc, entry.crc, 16) ||
        !Resources::StaysInsideRoot(entry.path))
        return std::nullopt;
    return entry;
}

std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::optional<std::string> Fault(const std::filesystem::path& root, const Entry& entry,
                                 std::vector<char>& buffer) {
    const std::filesystem::path file = root / entry.path;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return "the file " + entry.path + " is missing";
    if (size != entry.size)
        return "the file " + entry.path + " is damaged: " + std::to_string(size) + " bytes, " +
               std::to_string(entry.size) + " listed";
    std::ifstream in(file, std::ios::binary);
    std::uint32_t crc = 0;
    // The last read comes up short and ends the loop, yet its bytes still count. A file of exactly
    // 65536 bytes takes a second, empty read, which leaves the checksum unchanged.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        crc = ContentFiles::Crc32({reinterpret_cast<const std::uint8_t*>(buffer.data()),
                                   static_cast<size_t>(in.gcount())},
                                  crc);
    }
    // A file that did not open skips the loop without reaching its end, so it is caught here too.
    if (!in.eof()) return "the file " + entry.path + " cannot be read";
    if (crc != entry.crc)
        return "the file " + entry.path + " is damaged: its CRC-32 is " + Hex(crc) + ", " +
               Hex(entry.crc) + " listed";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ContentFiles::FirstFault(const std::filesystem::path& root,
                                                    const std::vector<std::string>& entries) {
    if (entries.empty()) return "the content manifest lists no files";
    // One buffer serves every file.
    std::vector<char> buffer(kChunk);
    for (const std::string& text : entries) {
        const std::optional<Entry> entry = Parse(text);
        if (!entry)
            return "the content manifest has an entry that does not read: \"" +
                   LogLine::Capped(text) + "\"";
        if (auto fault = Fault(root, *entry, buffer)) return fault;
    }
    return std::nullopt;
}

std::uint32_t ContentFiles::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const CrcTables& t = Tables();
    // Undoes the inversion made on return, so a previous result can be passed straight in.
    crc = ~crc;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint8_t* b = bytes.data() + i;
        // The running value is 32 bits wide, so it mixes into the first four bytes only. The cast
        // keeps the top byte out of the sign bit.
        const std::uint32_t low =
            crc ^ (b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
        // The first byte has seven more after it, hence table 7; the last has none, hence table 0.
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]];
    }
    // Up to seven leftover bytes go in singly.
    for (; i < bytes.size(); ++i) crc = t[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine
