#include "engine/render/FontTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Outlines may reach this far from the origin in font units: the reader keeps points
// in 16 bits, and a composite's transform must not push one past them.
constexpr double kLargestCoordinate = 16384;
// A glyph box wider than this many ems would ask for a picture of millions of pixels.
constexpr int kWidestGlyphInEms = 8;
// The reader follows composite glyphs by recursion; a cycle would never end.
constexpr int kDeepestComposite = 8;
constexpr int kUnitScale = 16384;  // 2.14 fixed point: 1.0
// The reader walks every pair-kerning subtable for each pair of letters it lays out: a
// font listing more would make every text crawl (real fonts list a handful).
constexpr int kMostPairSubtables = 256;

struct Damaged {
    std::string_view table;
};

// One table's bytes: a read past its end means the table is damaged.
class Table {
  public:
    Table(std::span<const std::uint8_t> bytes, std::string_view tag) : bytes_(bytes), tag_(tag) {}

    void Need(std::uint64_t at, std::uint64_t count) const {
        if (at > bytes_.size() || count > bytes_.size() - at) Refuse();
    }
    void Require(bool holds) const {
        if (!holds) Refuse();
    }
    [[noreturn]] void Refuse() const { throw Damaged{tag_}; }

    std::uint8_t U8(std::uint64_t at) const {
        Need(at, 1);
        return bytes_[at];
    }
    std::int8_t S8(std::uint64_t at) const { return static_cast<std::int8_t>(U8(at)); }
    std::uint16_t U16(std::uint64_t at) const {
        Need(at, 2);
        return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    std::int16_t S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
    }
    std::span<const std::uint8_t> Slice(std::uint64_t at, std::uint64_t count) const {
        Need(at, count);
        return bytes_.subspan(at, count);
    }
    size_t size() const { return bytes_.size(); }
    // Listed in the directory, even if empty: the reader then reads its header.
    bool present() const { return bytes_.data() != nullptr; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::string_view tag_;
};

// The table directory at the start of the file; every table it lists lies inside.
Table Find(std::span<const std::uint8_t> file, std::string_view tag, bool required = true) {
    const Table directory(file, "directory");
    const std::uint16_t tables = directory.U16(4);
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::uint64_t entry = 12 + 16 * static_cast<std::uint64_t>(i);
        const std::string_view name(reinterpret_cast<const char*>(directory.Slice(entry, 4).data()),
                                    4);
        if (name == tag)
            return Table(directory.Slice(directory.U32(entry + 8), directory.U32(entry + 12)), tag);
    }
    if (required) Table({}, tag).Refuse();
    return Table({}, tag);
}

void CheckDirectory(std::span<const std::uint8_t> file) {
    const Table directory(file, "directory");
    const std::uint16_t tables = directory.U16(4);
    directory.Require(tables > 0);
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::uint64_t entry = 12 + 16 * static_cast<std::uint64_t>(i);
        directory.Slice(directory.U32(entry + 8), directory.U32(entry + 12));
    }
}

struct Header {
    int unitsPerEm = 0;
    bool longOffsets = false;
    int glyphs = 0;
};

Header CheckHeader(std::span<const std::uint8_t> file) {
    const Table head = Find(file, "head");
    Header header;
    header.unitsPerEm = head.U16(18);
    const std::uint16_t locFormat = head.U16(50);
    head.Require(header.unitsPerEm >= 16 && header.unitsPerEm <= 16384 && locFormat <= 1);
    head.Need(0, 54);
    header.longOffsets = locFormat == 1;
    const Table maxp = Find(file, "maxp");
    header.glyphs = maxp.U16(4);
    maxp.Require(header.glyphs > 0);
    return header;
}

void CheckMetrics(std::span<const std::uint8_t> file, const Header& header) {
    const Table hhea = Find(file, "hhea");
    hhea.Need(0, 36);
    const int longMetrics = hhea.U16(34);
    hhea.Require(longMetrics >= 1 && longMetrics <= header.glyphs);
    Find(file, "hmtx").Need(0, 4 * longMetrics + 2 * (header.glyphs - longMetrics));
}

// Each glyph's outline as the reader walks it, and how far from the origin its points
// (or, for a composite, its transformed parts) reach.
class Outlines {
  public:
    Outlines(std::span<const std::uint8_t> file, const Header& header)
        : header_(header), glyf_(Find(file, "glyf")), reach_(header.glyphs) {
        const Table loca = Find(file, "loca");
        const int entry = header.longOffsets ? 4 : 2;
        loca.Need(0, static_cast<std::uint64_t>(header.glyphs + 1) * entry);
        offsets_.reserve(header.glyphs + 1);
        for (int g = 0; g <= header.glyphs; ++g) {
            const std::uint64_t offset = header.longOffsets
                                             ? loca.U32(4 * static_cast<std::uint64_t>(g))
                                             : 2 * static_cast<std::uint64_t>(loca.U16(2 * g));
            loca.Require(offset <= glyf_.size() && (offsets_.empty() || offset >= offsets_.back()));
            offsets_.push_back(offset);
        }
    }

    void CheckAll() {
        for (int g = 0; g < header_.glyphs; ++g) Reach(g, 0);
    }

  private:
    double Reach(int glyph, int depth) {
        if (reach_[glyph]) return *reach_[glyph];
        glyf_.Require(depth <= kDeepestComposite);
        const std::uint64_t start = offsets_[glyph];
        const Table outline(glyf_.Slice(start, offsets_[glyph + 1] - start), "glyf");
        double reach = 0;
        if (outline.size() > 0) {
            const int widest = kWidestGlyphInEms * header_.unitsPerEm;
            const int xMin = outline.S16(2), yMin = outline.S16(4);
            const int xMax = outline.S16(6), yMax = outline.S16(8);
            outline.Require(xMin <= xMax && yMin <= yMax && xMax - xMin <= widest &&
                            yMax - yMin <= widest);
            const int contours = outline.S16(0);
            if (contours > 0) reach = SimpleReach(outline, contours);
            if (contours < 0) reach = CompositeReach(outline, depth);
        }
        outline.Require(reach <= kLargestCoordinate);
        reach_[glyph] = reach;
        return reach;
    }

    static double SimpleReach(const Table& outline, int contours) {
        int previousEnd = -1, lastStart = 0;
        for (int c = 0; c < contours; ++c) {
            const int end = outline.U16(10 + 2 * c);
            outline.Require(end > previousEnd);
            lastStart = previousEnd + 1;
            previousEnd = end;
        }
        const int points = previousEnd + 1;
        std::uint64_t at = 10 + 2 * static_cast<std::uint64_t>(contours);
        at += 2 + outline.U16(at);  // the instructions
        std::vector<std::uint8_t> flags;
        flags.reserve(points);
        while (static_cast<int>(flags.size()) < points) {
            const std::uint8_t flag = outline.U8(at++);
            const int repeats = flag & 8 ? outline.U8(at++) : 0;
            for (int r = 0; r <= repeats && static_cast<int>(flags.size()) < points; ++r)
                flags.push_back(flag);
        }
        // A last contour that starts off the curve makes the reader look one point past
        // the end when it is the only point.
        outline.Require(lastStart != points - 1 || (flags.back() & 1));
        double reach = 0;
        for (const int axis : {0, 1}) {
            const std::uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            int value = 0;
            for (const std::uint8_t flag : flags) {
                if (flag & shortBit) {
                    const int delta = outline.U8(at++);
                    value += flag & sameBit ? delta : -delta;
                } else if (!(flag & sameBit)) {
                    value += outline.S16(at);
                    at += 2;
                }
                reach = std::max(reach,
                                 std::abs(static_cast<double>(static_cast<std::int16_t>(value))));
            }
        }
        return reach;
    }

    double CompositeReach(const Table& outline, int depth) {
        double reach = 0;
        std::uint64_t at = 10;
        std::uint16_t flags = 0;
        do {
            flags = outline.U16(at);
            const int part = outline.U16(at + 2);
            at += 4;
            // Only parts placed by offsets: the reader cannot match points.
            outline.Require((flags & 2) && part < header_.glyphs);
            double dx = 0, dy = 0;
            if (flags & 1) {
                dx = outline.S16(at), dy = outline.S16(at + 2);
                at += 4;
            } else {
                dx = outline.S8(at), dy = outline.S8(at + 1);
                at += 2;
            }
            double a = kUnitScale, b = 0, c = 0, d = kUnitScale;
            if (flags & 8) {
                a = d = outline.S16(at);
                at += 2;
            } else if (flags & 64) {
                a = outline.S16(at), d = outline.S16(at + 2);
                at += 4;
            } else if (flags & 128) {
                a = outline.S16(at), b = outline.S16(at + 2);
                c = outline.S16(at + 4), d = outline.S16(at + 6);
                at += 8;
            }
            a /= kUnitScale, b /= kUnitScale, c /= kUnitScale, d /= kUnitScale;
            const double partReach = Reach(part, depth + 1);
            // The reader maps (x, y) to m (a x + c y + dx), n (b x + d y + dy).
            const double m = std::sqrt(a * a + b * b), n = std::sqrt(c * c + d * d);
            reach = std::max({reach, m * ((std::abs(a) + std::abs(c)) * partReach + std::abs(dx)),
                              n * ((std::abs(b) + std::abs(d)) * partReach + std::abs(dy))});
        } while (flags & 32);
        return reach;
    }

    const Header& header_;
    Table glyf_;
    std::vector<std::uint64_t> offsets_;
    std::vector<std::optional<double>> reach_;
};

// The character map subtable the reader picks: the last Unicode one.
void CheckCharacterMap(std::span<const std::uint8_t> file) {
    const Table cmap = Find(file, "cmap");
    const std::uint16_t records = cmap.U16(2);
    std::optional<std::uint32_t> chosen;
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::uint64_t record = 4 + 8 * static_cast<std::uint64_t>(i);
        const std::uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            chosen = cmap.U32(record + 4);
    }
    cmap.Require(chosen.has_value());
    const std::uint64_t at = *chosen;
    switch (cmap.U16(at)) {
        case 0:
            cmap.Need(at, std::max<int>(cmap.U16(at + 2), 6));
            return;
        case 6:
            cmap.Need(at + 10, 2 * static_cast<std::uint64_t>(cmap.U16(at + 8)));
            return;
        case 12:
        case 13:
            cmap.Need(at + 16, 12 * static_cast<std::uint64_t>(cmap.U32(at + 12)));
            return;
        case 4:
            break;
        default:
            cmap.Refuse();  // the reader asserts on any other format
    }
    // The reader's binary search trusts the header's search numbers: they must be
    // the ones the segment count gives.
    const std::uint32_t segments = cmap.U16(at + 6) >> 1;
    const std::uint32_t range = cmap.U16(at + 8) >> 1, selector = cmap.U16(at + 10);
    const std::uint32_t shift = cmap.U16(at + 12) >> 1;
    cmap.Require(segments >= 1 && selector < 16 && range == 1u << selector && range <= segments &&
                 segments < 2 * range && shift == segments - range);
    cmap.Need(at + 14, 8 * static_cast<std::uint64_t>(segments) + 2);
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint16_t end = cmap.U16(at + 14 + 2 * i);
        const std::uint16_t start = cmap.U16(at + 16 + 2 * segments + 2 * i);
        const std::uint64_t rangeAt = at + 16 + 6 * segments + 2 * i;
        const std::uint16_t rangeOffset = cmap.U16(rangeAt);
        if (rangeOffset != 0 && start <= end)
            cmap.Need(rangeAt + rangeOffset, 2 * (end - start) + 2);
    }
}

void CheckKern(std::span<const std::uint8_t> file) {
    const Table kern = Find(file, "kern", false);
    if (!kern.present() || kern.U16(2) < 1 || kern.U16(8) != 1) return;
    kern.Need(18, 6 * static_cast<std::uint64_t>(kern.U16(10)));
}

// The pair kerning the reader takes from GPOS: lookups of type 2, formats 1 and 2.
class PairKerning {
  public:
    explicit PairKerning(std::span<const std::uint8_t> file) : gpos_(Find(file, "GPOS", false)) {}

    void Check() const {
        if (!gpos_.present() || gpos_.U16(0) != 1 || gpos_.U16(2) != 0) return;
        const std::uint64_t list = gpos_.U16(8);
        const std::uint16_t lookups = gpos_.U16(list);
        int walked = 0;
        for (std::uint32_t i = 0; i < lookups; ++i) {
            const std::uint64_t lookup = list + gpos_.U16(list + 2 + 2 * i);
            // The reader reads the count of every lookup, of any type.
            const std::uint16_t subtables = gpos_.U16(lookup + 4);
            if (gpos_.U16(lookup) != 2) continue;
            walked += subtables;
            gpos_.Require(walked <= kMostPairSubtables);
            for (std::uint32_t s = 0; s < subtables; ++s)
                CheckPairs(lookup + gpos_.U16(lookup + 6 + 2 * s));
        }
    }

  private:
    // One past the largest index the coverage table can give.
    std::uint32_t CoverageEnd(std::uint64_t at) const {
        const std::uint16_t count = gpos_.U16(at + 2);
        switch (gpos_.U16(at)) {
            case 1:
                gpos_.Need(at + 4, 2 * static_cast<std::uint64_t>(count));
                return count;
            case 2: {
                gpos_.Need(at + 4, 6 * static_cast<std::uint64_t>(count));
                std::uint32_t end = 0;
                for (std::uint32_t r = 0; r < count; ++r) {
                    const std::uint64_t record = at + 4 + 6 * r;
                    const std::uint16_t first = gpos_.U16(record), last = gpos_.U16(record + 2);
                    if (first <= last)
                        end =
                            std::max<std::uint32_t>(end, gpos_.U16(record + 4) + last - first + 1);
                }
                return end;
            }
            default:
                return 0;  // the reader skips the subtable
        }
    }

    void CheckClasses(std::uint64_t at) const {
        switch (gpos_.U16(at)) {
            case 1:
                gpos_.Need(at + 6, 2 * static_cast<std::uint64_t>(gpos_.U16(at + 4)));
                return;
            case 2:
                gpos_.Need(at + 4, 6 * static_cast<std::uint64_t>(gpos_.U16(at + 2)));
                return;
        }
    }

    void CheckPairs(std::uint64_t table) const {
        const std::uint16_t format = gpos_.U16(table);
        const std::uint32_t covered = CoverageEnd(table + gpos_.U16(table + 2));
        if (covered == 0 || (format != 1 && format != 2)) return;
        if (gpos_.U16(table + 4) != 4 || gpos_.U16(table + 6) != 0) return;
        if (format == 1) {
            // The reader looks up a pair set before it compares its index with the count.
            const std::uint16_t sets = gpos_.U16(table + 8);
            for (std::uint32_t index = 0; index < covered; ++index) {
                const std::uint64_t pairs = table + gpos_.U16(table + 10 + 2 * index);
                const std::uint16_t count = gpos_.U16(pairs);
                if (index < sets) gpos_.Need(pairs + 2, 4 * static_cast<std::uint64_t>(count));
            }
            return;
        }
        CheckClasses(table + gpos_.U16(table + 8));
        CheckClasses(table + gpos_.U16(table + 10));
        gpos_.Need(table + 16,
                   2 * static_cast<std::uint64_t>(gpos_.U16(table + 12)) * gpos_.U16(table + 14));
    }

    Table gpos_;
};

}  // namespace

std::optional<std::string> FontTables::Fault(std::span<const std::uint8_t> file) {
    try {
        CheckDirectory(file);
        const Header header = CheckHeader(file);
        CheckMetrics(file, header);
        Outlines(file, header).CheckAll();
        CheckCharacterMap(file);
        CheckKern(file);
        PairKerning(file).Check();
        return std::nullopt;
    } catch (const Damaged& damaged) {
        return "its " + std::string(damaged.table) + " table is missing or damaged";
    }
}

int FontTables::GlyphCount(std::span<const std::uint8_t> file) {
    return Find(file, "maxp").U16(4);
}

}  // namespace engine
