#pragma once
// Clips by resource path: "Audio/Jump" is <asset root>/Audio/Jump.ogg, else
// Audio/Jump.wav. Faults never throw: a path that leaves the root or a file that does
// not decode gives null and one error line naming it; a missing file null and one
// plain line.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLoader {
  public:
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

}  // namespace engine
