/*
 * Clears an OpenGL ES 3 surface and reads single pixels back to check its size, colours and
 * origin.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/render/gl/GlTestContext.h"

namespace {

using engine::test::Rgba;

TEST(WindowTest, GlEs3ContextClearsTheDrawableAndReadsItBack) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, 64, 48);
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    EXPECT_EQ(gl.width(), 64);
    EXPECT_EQ(gl.height(), 48);

    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A scissored clear tells the bottom-left origin from a flipped one.
    glEnable(GL_SCISSOR_TEST);
    // Covers x 0 to 7 and y 0 to 3, so (7, 3) is the last blue corner and (8, 3) is already
    // orange.
    glScissor(0, 0, 8, 4);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Half of 255 is 127.5, expected here as 128.
    const Rgba orange{255, 128, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    EXPECT_EQ(gl.Pixel(1, 1), blue);
    EXPECT_EQ(gl.Pixel(7, 3), blue);
    EXPECT_EQ(gl.Pixel(8, 3), orange);
    // The top row; with a flipped origin the blue patch would land here.
    EXPECT_EQ(gl.Pixel(1, 47), orange);
    EXPECT_EQ(gl.Pixel(63, 0), orange);
}

}  // namespace
