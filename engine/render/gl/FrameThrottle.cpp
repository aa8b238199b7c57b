#include "engine/render/gl/FrameThrottle.h"

#include <cstdint>

namespace engine {

// The web build has no fences to delete (and links no fence calls).
FrameThrottle::~FrameThrottle() {
#ifndef __EMSCRIPTEN__
    for (GLsync fence : fences_) glDeleteSync(fence);
#endif
}

void FrameThrottle::FrameIssued() {
#ifdef __EMSCRIPTEN__
    glFlush();
#else
    constexpr std::uint64_t kLongestWaitNs = 1'000'000'000;
    // The flush also sends the fence, which otherwise might never signal.
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
    glFlush();
    while (static_cast<int>(fences_.size()) > kFramesInFlight) {
        glClientWaitSync(fences_.front(), 0, kLongestWaitNs);
        glDeleteSync(fences_.front());
        fences_.pop_front();
    }
#endif
}

}  // namespace engine
