#include "engine/audio/VorbisDecoder.h"

#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioLimits.h"

namespace engine {
namespace {

// The decoder sizes its tables from the stream's headers in ints: a hostile header
// asks for exabytes, and on some failures it forgets what it took. So while a clip
// decodes, every allocation goes through here: none larger than a sane table, and
// whatever is left when the clip is done is freed.
constexpr size_t kLargestAllocation = 16u << 20;
std::unordered_set<void*>* taken = nullptr;

void* Take(size_t size) {
    if (size == 0 || size > kLargestAllocation) return nullptr;
    // Zeroed: on some failures the decoder frees table entries it never filled.
    void* block = std::calloc(1, size);
    if (block) taken->insert(block);
    return block;
}
void Give(void* block) {
    if (!block) return;
    taken->erase(block);
    std::free(block);
}
void* Retake(void* block, size_t size) {
    if (!block) return Take(size);
    if (size == 0 || size > kLargestAllocation) return nullptr;
    void* moved = std::realloc(block, size);
    if (moved) {
        taken->erase(block);
        taken->insert(moved);
    }
    return moved;
}

// The decoder sizes a codebook's lookup table with powers it casts to int: with the
// many dimensions a hostile header gives, the power is infinite and the cast
// undefined. Its entry counts have 24 bits, so a power held to 2^24 compares alike.
double CountPower(double base, double exponent) {
    constexpr double kMostEntries = 1 << 24;
    return std::min(std::pow(base, exponent), kMostEntries);
}

// Holds the allocations of one decode; frees what the decoder left.
class Allocations {
  public:
    Allocations() { taken = &blocks_; }
    ~Allocations() {
        for (void* block : blocks_) std::free(block);
        taken = nullptr;
    }

  private:
    std::unordered_set<void*> blocks_;
};

// The comment packet's lengths are read as ints and one is added to each: a length
// past the packet overflows and sizes a table from it. The packet must be whole and
// each length lie inside it.
struct Packet {
    std::vector<uint8_t> bytes;
    bool complete = false;
};

Packet SecondPacket(std::span<const uint8_t> bytes) {
    Packet packet;
    int index = 0;
    for (size_t at = 0; at + 27 <= bytes.size();) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) return packet;
        const size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size()) return packet;
        size_t body = at + 27 + segments;
        for (size_t s = 0; s < segments; ++s) {
            const size_t length = bytes[at + 27 + s];
            if (body + length > bytes.size()) return packet;
            if (index == 1)
                packet.bytes.insert(packet.bytes.end(), bytes.begin() + body,
                                    bytes.begin() + body + length);
            body += length;
            if (length < 255 && index++ == 1) {
                packet.complete = true;
                return packet;
            }
        }
        at = body;
    }
    return packet;
}

bool CommentsFit(std::span<const uint8_t> bytes) {
    const Packet packet = SecondPacket(bytes);
    if (!packet.complete) return false;
    const std::vector<uint8_t>& p = packet.bytes;
    size_t at = 7;  // packet type and "vorbis"
    const auto length = [&](uint64_t& out) {
        if (at + 4 > p.size()) return false;
        out = p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<uint64_t>(p[at + 3]) << 24;
        at += 4;
        return true;
    };
    uint64_t vendor = 0, comments = 0;
    if (!length(vendor) || vendor > p.size() - at) return false;
    at += vendor;
    if (!length(comments) || comments > (p.size() - at) / 4) return false;
    for (uint64_t c = 0; c < comments; ++c) {
        uint64_t text = 0;
        if (!length(text) || text > p.size() - at) return false;
        at += text;
    }
    return true;
}

}  // namespace
}  // namespace engine

#define malloc(size) engine::Take(size)
#define realloc(block, size) engine::Retake(block, size)
#define free(block) engine::Give(block)
#define pow(base, exponent) engine::CountPower(base, exponent)
// The decoder's implementation lives in this one file; the header is the library's
// whole source.
#include <stb_vorbis.h>
#undef malloc
#undef realloc
#undef free
#undef pow

namespace engine {
namespace {

// The decoder shifts and masks by a codeword's length in 32-bit ints: the format allows
// 32 bits, but past 30 the shifts overflow. No encoder makes codes that long.
constexpr int kLongestCodeword = 30;

bool CodewordsFit(const stb_vorbis& stream) {
    for (int b = 0; b < stream.codebook_count; ++b) {
        const Codebook& book = stream.codebooks[b];
        const int count = book.sparse ? book.sorted_entries : book.entries;
        for (int i = 0; book.codeword_lengths && i < count; ++i)
            if (book.codeword_lengths[i] != NO_CODE && book.codeword_lengths[i] > kLongestCodeword)
                return false;
    }
    return true;
}

}  // namespace

std::optional<PcmData> VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > AudioLimits::kLargestFile) {
        error = "the file is too large";
        return std::nullopt;
    }
    if (!CommentsFit(bytes)) {
        error = "its comment header is cut short or runs past its end";
        return std::nullopt;
    }
    const Allocations allocations;
    int failure = 0;
    stb_vorbis* stream =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
    if (!stream) {
        error = "not an Ogg Vorbis stream (error " + std::to_string(failure) + ")";
        return std::nullopt;
    }
    if (!CodewordsFit(*stream)) {
        stb_vorbis_close(stream);
        error =
            "a codebook has codewords longer than " + std::to_string(kLongestCodeword) + " bits";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    PcmData pcm{static_cast<int>(info.sample_rate), info.channels, {}};
    if (const std::optional<std::string> refused = AudioLimits::RefusedLayout(pcm)) {
        stb_vorbis_close(stream);
        error = *refused;
        return std::nullopt;
    }
    const size_t longest = AudioLimits::LongestClip(pcm.sampleRate) * pcm.channels;
    // Float frames, clamped here: the decoder's own conversion to 16 bits overflows on
    // the wild values a damaged stream decodes to.
    for (;;) {
        float** channels = nullptr;
        const int frames = stb_vorbis_get_frame_float(stream, nullptr, &channels);
        if (frames <= 0) break;
        if (pcm.samples.size() + static_cast<size_t>(frames) * info.channels > longest) {
            stb_vorbis_close(stream);
            error = "longer than " + std::to_string(AudioLimits::kLongestSeconds) + " seconds";
            return std::nullopt;
        }
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < info.channels; ++c) {
                const float sample = channels[c][i];
                pcm.samples.push_back(std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f)
                                                            : 0.0f);
            }
    }
    stb_vorbis_close(stream);
    return pcm;
}

}  // namespace engine
