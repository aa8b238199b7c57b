/*
 * Builds a shader program from four pairs of vertex and fragment sources inside a current GL
 * context and checks the outcome and the log of each. One pair builds silently; a compile failure
 * in either stage and a link mismatch must each leave an invalid program and one error line. A
 * fresh log capture is attached just around construction, so the lines counted belong to that
 * build.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/gl/ShaderProgram.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/render/gl/GlTestContext.h"

using namespace engine;

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";
// Serves as either stage: the undeclared name fails to compile in a vertex and in a fragment
// shader.
constexpr const char* kBroken = R"(#version 300 es
void main() { gl_Position = undeclared; }
)";
// Compiles, but reads a varying the vertex shader never writes.
constexpr const char* kUnmatched = R"(#version 300 es
precision mediump float;
in vec3 vMissing;
out vec4 outColor;
void main() { outColor = vec4(vMissing, 1.0); }
)";

TEST(ShaderProgramTest, AFailureIsOneErrorLineNamingTheShader) {
    SPRINT_GL_CONTEXT_OR_SKIP(gl, 8, 8);
    static_cast<void>(gl);  // only needs to be current
    struct Case {
        const char* vertex;
        const char* fragment;
        bool builds;
    };
    const Case cases[] = {{kVertex, kFragment, true},
                          {kBroken, kFragment, false},
                          {kVertex, kBroken, false},
                          {kVertex, kUnmatched, false}};
    for (const Case& c : cases) {
        auto capture = std::make_shared<LogCapture>();
        Debug::AddSink(capture);
        const ShaderProgram program("test program", c.vertex, c.fragment);
        Debug::RemoveSink(capture);
        EXPECT_EQ(program.valid(), c.builds);
        const auto errors = capture->Texts(LogLevel::Error);
        if (c.builds) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"test program\""), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line";
        // -1 is GL's own answer for an unknown uniform, which glUniform calls ignore.
        EXPECT_EQ(program.Uniform("anything"), -1);
    }
}

}  // namespace
