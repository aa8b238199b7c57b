/*
 * Decodes a WAVE file held in memory by walking its chunks once, front to back. A fmt chunk is
 * validated and remembered, and the first data chunk after it is converted to floats and ends the
 * walk, so whatever follows is never looked at. Sample relies on ReadFormat having let through
 * only the code and bit-depth pairs it can convert.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/audio/AudioLimits.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// A cursor over bytes it does not own. Tag, U32, U16 and Take do not check bounds, so callers ask
// Has first; Skip alone stops at the end.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + count could where
    // size_t has 32 bits.
    bool Has(size_t count) const { return count <= bytes_.size() - at_; }
    size_t left() const { return bytes_.size() - at_; }
    std::string_view Tag() {
        const auto* text = reinterpret_cast<const char*>(bytes_.data() + at_);
        at_ += 4;
        return {text, 4};
    }
    uint32_t U32() {
        const uint32_t value = bytes_[at_] | bytes_[at_ + 1] << 8 | bytes_[at_ + 2] << 16 |
                               static_cast<uint32_t>(bytes_[at_ + 3]) << 24;
        at_ += 4;
        return value;
    }
    uint16_t U16() {
        const uint16_t value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return value;
    }
    std::span<const uint8_t> Take(size_t count) {
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    void Skip(size_t count) { at_ += std::min(count, left()); }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

float Sample(const uint8_t* p, const Format& format) {
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
            // 0.992.
            return (p[0] - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0f;
        case 24: {
            // The three bytes fill the top of the word so that the sign bit lands in place: 00 00
            // C0 becomes 0xC0000000, which scales to -0.5.
            const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                                       static_cast<uint32_t>(p[1]) << 16 |
                                                       static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(value / 2147483648.0);
        }
        default: {
            uint32_t bits = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
            if (format.code == kFormatFloat) {
                float value;
                std::memcpy(&value, &bits, sizeof value);
                return value;
            }
            return static_cast<float>(static_cast<int32_t>(bits) / 2147483648.0);
        }
    }
}

std::optional<Format> ReadFormat(std::span<const uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "the fmt chunk is too short";
        return std::nullopt;
    }
    Reader in(chunk);
    Format format;
    format.code = in.U16();
    format.channels = in.U16();
    // A rate of 2^31 or more turns negative here, and RefusedLayout then rejects it as below the
    // lowest rate.
    format.rate = static_cast<int>(in.U32());
    in.Skip(6);  // byte rate and block align follow from the rest
    format.bits = in.U16();
    // The code sits at bytes 24 and 25, after the 16 already read and 8 skipped, hence the 26. A
    // shorter extensible chunk keeps 0xFFFE and is refused below.
    if (format.code == kFormatExtensible && chunk.size() >= 26) {
        in.Skip(8);
        format.code = in.U16();  // the sub-format GUID starts with the plain code
    }
    const bool integer = format.code == kFormatPcm && (format.bits == 8 || format.bits == 16 ||
                                                       format.bits == 24 || format.bits == 32);
    const bool real = format.code == kFormatFloat && format.bits == 32;
    if (!integer && !real) {
        error = "unsupported sample format " + std::to_string(format.code) + " with " +
                std::to_string(format.bits) + " bits";
        return std::nullopt;
    }
    if (const auto refused = AudioLimits::RefusedLayout({format.rate, format.channels, {}})) {
        error = *refused;
        return std::nullopt;
    }
    return format;
}

}  // namespace

std::optional<PcmData> WavDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    Reader in(bytes);
    // Twelve bytes cover both tags and the size between them, so the two reads that follow need no
    // check of their own.
    const bool riff = in.Has(12) && in.Tag() == "RIFF";
    if (riff) in.U32();  // the RIFF size; chunk sizes say the same and more precisely
    if (!riff || in.Tag() != "WAVE") {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    while (in.Has(8)) {
        const std::string_view tag = in.Tag();
        const size_t size = in.U32();
        if (tag == "fmt ") {
            // A fmt chunk cut off by the end of the file stops the walk, which reports "no fmt
            // chunk" unless an earlier one was read.
            if (!in.Has(size)) break;
            format = ReadFormat(in.Take(size), error);
            if (!format) return std::nullopt;
        } else if (tag == "data") {
            if (!format) {
                error = "the data chunk comes before the fmt chunk";
                return std::nullopt;
            }
            // Never zero, so the division below is sound: ReadFormat accepts no fewer than 8 bits
            // and one channel.
            const size_t frameBytes = static_cast<size_t>(format->bits / 8) * format->channels;
            // Capped by the bytes present, then rounded down: 16-bit stereo has 4-byte frames, so
            // 10 bytes left give 2 frames and the last 2 bytes are dropped.
            const size_t frames = std::min<size_t>(size, in.left()) / frameBytes;
            if (frames > AudioLimits::LongestClip(format->rate)) {
                error = "longer than " + std::to_string(AudioLimits::kLongestSeconds) + " seconds";
                return std::nullopt;
            }
            const std::span<const uint8_t> data = in.Take(frames * frameBytes);
            PcmData pcm{format->rate, format->channels, {}};
            pcm.samples.reserve(frames * format->channels);
            for (size_t at = 0; at < data.size(); at += format->bits / 8)
                pcm.samples.push_back(Sample(data.data() + at, *format));
            return pcm;
        } else {
            // A size past the end just moves to the end, and the loop then finishes.
            in.Skip(size);
        }
        in.Skip(size & 1);  // chunks are padded to an even length
    }
    error = format ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

}  // namespace engine
