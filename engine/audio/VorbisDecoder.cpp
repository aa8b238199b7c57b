#include "engine/audio/VorbisDecoder.h"

#include <climits>
#include <vector>

#include "engine/audio/AudioLimits.h"

// The decoder's implementation lives in this one file; the header is the library's
// whole source.
#include <stb_vorbis.h>

namespace engine {
namespace {

// The decoder's every allocation comes from this arena, so a stream whose headers ask
// for absurd tables fails to open instead of asking the system for them. The game's
// clips open in a tenth of it.
constexpr int kArenaBytes = 4 << 20;

}  // namespace

std::optional<PcmData> VorbisDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > AudioLimits::kLargestFile) {
        error = "the file is too large";
        return std::nullopt;
    }
    std::vector<char> arena(kArenaBytes);
    const stb_vorbis_alloc alloc{arena.data(), kArenaBytes};
    int failure = 0;
    stb_vorbis* stream =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, &alloc);
    if (!stream) {
        error = "not an Ogg Vorbis stream (error " + std::to_string(failure) + ")";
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
    std::vector<short> frame(static_cast<size_t>(info.max_frame_size) * info.channels);
    for (;;) {
        const int frames = stb_vorbis_get_frame_short_interleaved(
            stream, info.channels, frame.data(), static_cast<int>(frame.size()));
        if (frames <= 0) break;
        const size_t count = static_cast<size_t>(frames) * info.channels;
        if (pcm.samples.size() + count > longest) {
            stb_vorbis_close(stream);
            error = "longer than " + std::to_string(AudioLimits::kLongestSeconds) + " seconds";
            return std::nullopt;
        }
        for (size_t i = 0; i < count; ++i) pcm.samples.push_back(frame[i] / 32768.0f);
    }
    stb_vorbis_close(stream);
    return pcm;
}

}  // namespace engine
