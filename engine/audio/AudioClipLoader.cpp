/*
 * Turns a resource path into a playable clip. The path is checked against the asset root before
 * the disk is touched, then each extension is tried in table order, and the first regular file
 * found is read whole, decoded and converted into an AudioClip. Nothing is cached here, so each
 * call reads and decodes again.
 */
#include "engine/audio/AudioClipLoader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioLimits.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"

namespace engine {

namespace {

using Decode = std::optional<PcmData> (*)(std::span<const uint8_t>, std::string&);

struct Kind {
    const char* extension;
    Decode decode;
};
constexpr Kind kKinds[] = {{".ogg", &VorbisDecoder::Decode}, {".wav", &WavDecoder::Decode}};

// Empty when the file is larger than any clip may be: the decoders refuse it then.
std::vector<uint8_t> ReadBytes(const std::string& file) {
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, so a file that cannot be sized also
    // comes back empty.
    if (std::filesystem::file_size(file, error) > AudioLimits::kLargestFile) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClipLoader::Load(std::string_view path) {
    const std::string name(path);
    if (!Resources::StaysInsideRoot(path)) {
        Debug::LogError("Audio: refused \"" + name + "\": the path leaves the asset root");
        return nullptr;
    }
    for (const Kind& kind : kKinds) {
        const std::string file = Resources::Root() + "/" + name + kind.extension;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored)) continue;
        std::string error;
        const std::optional<PcmData> pcm = kind.decode(ReadBytes(file), error);
        // The first file found decides: a broken .ogg ends the search even when a good .wav lies
        // beside it.
        if (!pcm) {
            Debug::LogError("Audio: cannot decode " + file + ": " + error);
            return nullptr;
        }
        return std::make_shared<const AudioClip>(*pcm);
    }
    Debug::Log("Audio: no clip \"" + name + "\" (.ogg or .wav under " + Resources::Root() + ")");
    return nullptr;
}

}  // namespace engine
