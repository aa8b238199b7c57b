/*
 * Draws eight deliberately slow frames, sets a fence behind each and hands each to a
 * FrameThrottle, then checks that the hand-over has waited for the older frames to finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl/FrameThrottle.h"
#include "engine/render/gl/ShaderProgram.h"
#include "tests/engine/render/gl/GlTestContext.h"

using namespace engine;
using engine::test::kFullScreenTriangle;

namespace {

// Every pixel of the full-screen triangle takes a while, so that a
// software rasterizer is still busy with a frame long after it was handed over.
constexpr const char* kSlow = R"(#version 300 es
precision highp float;
out vec4 outColor;
void main() {
    float v = gl_FragCoord.x * 0.001;
    for (int i = 0; i < 3000; ++i) v = fract(v * 1.37 + sin(float(i) + gl_FragCoord.y));
    outColor = vec4(v, v, v, 1.0);
}
)";

// Asks for the fence's state without waiting, so a true answer means the drawing was done before
// this call.
bool Finished(GLsync fence) {
    GLint status = GL_UNSIGNALED;
    glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
}

TEST(FrameThrottleTest, HandingOverAFrameWaitsUntilOnlyTheLastFewAreStillDrawing) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, 256, 256);
    glViewport(0, 0, gl.width(), gl.height());
    // A program that failed to build would draw nothing slow, and the fences would prove nothing.
    const ShaderProgram slow("slow cover", kFullScreenTriangle, kSlow);
    ASSERT_TRUE(slow.valid());
    FrameThrottle throttle;
    std::vector<GLsync> frameEnds;
    constexpr int kFrames = 8;
    for (int frame = 0; frame < kFrames; ++frame) {
        glUseProgram(slow.id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        frameEnds.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        throttle.FrameIssued();
        EXPECT_LE(throttle.framesInFlight(), FrameThrottle::kFramesInFlight);
        // Were the limit 2, frame 5 would need frames 0 to 3 finished, while 4 and 5 may still be
        // drawing.
        for (int older = 0; older <= frame - FrameThrottle::kFramesInFlight; ++older)
            EXPECT_TRUE(Finished(frameEnds[older]))
                << "frame " << older << " still drawing when frame " << frame << " was handed over";
    }
    glFinish();
    for (GLsync fence : frameEnds) glDeleteSync(fence);
}

}  // namespace
