/*
 * Hands the whole file to stb_vorbis, which decodes it into a malloc'd buffer of 16-bit samples,
 * then rescales those to floats in a PcmData. Once the library has been called, every way out has
 * to free that buffer.
 */
#include "engine/audio/VorbisDecoder.h"

#include <climits>
#include <cstdlib>

// The decoder's implementation lives in this one file; the header is the library's
// whole source.
#include <stb_vorbis.h>

namespace engine {

std::optional<PcmData> VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    // The library takes the length as an int, so the cast below must not lose bits.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return std::nullopt;
    }
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        free(decoded);
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        free(decoded);
        error = "unsupported layout: " + std::to_string(channels) + " channels";
        return std::nullopt;
    }
    PcmData pcm{rate, channels, {}};
    // The library counts samples per channel: 1000 stereo frames are 2000 values.
    const size_t count = static_cast<size_t>(frames) * channels;
    pcm.samples.resize(count);
    // -32768 becomes -1.0 and 32767 about 0.99997.
    for (size_t i = 0; i < count; ++i) pcm.samples[i] = decoded[i] / 32768.0f;
    free(decoded);
    return pcm;
}

}  // namespace engine
