/*
 * Collects textured rectangles and draws runs of them with one GL call each. Begin sets the GL
 * state and the screen mapping, Add appends four vertices and first flushes when the texture or
 * clip changes, and Flush uploads and draws what is waiting. There is no depth test, so later
 * quads cover earlier ones and the order of Add calls matters. The caller must Flush after the
 * last Add and before any other drawing that should come on top. Without a valid program nothing
 * is drawn.
 */
#include "engine/render/gl/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Positions are logical pixels with y up from the bottom left corner: on a screen 800 wide, x =
// 600 becomes 600 / 800 * 2 - 1 = 0.5.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float kind;
uniform vec2 screenSize;
out vec2 vUv;
out vec4 vColor;
out float vKind;
void main() {
    vUv = uv;
    vColor = color;
    vKind = kind;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph's edge is where the stored distance crosses one half; blending across about
// one screen pixel keeps it smooth at any size.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D atlas;
in vec2 vUv;
in vec4 vColor;
in float vKind;
out vec4 fragColor;
void main() {
    vec4 texel = texture(atlas, vUv);
    if (vKind < 0.5) {
        fragColor = texel * vColor;
    } else {
        float halfPixel = max(fwidth(texel.a) * 0.5, 0.002);
        float coverage = smoothstep(0.5 - halfPixel, 0.5 + halfPixel, texel.a);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    }
}
)";

// Clamped before the conversion: 1.2 gives 255, where 306 cut to a byte would give 50.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->min == b->min && a->max == b->max);
}

}  // namespace

QuadBatch::QuadBatch(const ProgramCache* cache)
    : program_("canvas quads", kVertexShader, kFragmentShader, cache) {
    if (!program_.valid()) return;
    screenSizeUniform_ = program_.Uniform("screenSize");
    glUseProgram(program_.id());
    // Unit 0 is the one Begin makes active and Flush binds the texture to.
    glUniform1i(program_.Uniform("atlas"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, kind)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::Begin(const Viewport& viewport, Vector2 screenSize) {
    viewport_ = viewport;
    screenSize_ = screenSize;
    if (!program_.valid()) return;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colour is weighted by the source alpha, but alpha itself adds up as coverage: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenSizeUniform_, screenSize.x, screenSize.y);
    // Flush relies on the program, vertex array and texture unit bound here, so other GL drawing
    // in between calls for a new Begin.
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
}

void QuadBatch::Add(const Rect& rect, const PictureAtlas::Region& picture, const Color& color,
                    Kind kind, const std::optional<Rect>& clip) {
    if (!program_.valid()) return;
    // Must run before texture_ and clip_ change, because the waiting quads belong to the old
    // values.
    if (!vertices_.empty() && (picture.texture != texture_ || !SameClip(clip, clip_))) Flush();
    texture_ = picture.texture;
    clip_ = clip;
    const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    const float k = static_cast<float>(kind);
    const Vector2 uv0 = picture.uvTopLeft, uv1 = picture.uvBottomRight;
    // Corners run top left, top right, bottom right, bottom left, the order EnsureIndices counts
    // on. y points up, so the top of the picture goes with max.y.
    vertices_.push_back({rect.min.x, rect.max.y, uv0.x, uv0.y, r, g, b, a, k});
    vertices_.push_back({rect.max.x, rect.max.y, uv1.x, uv0.y, r, g, b, a, k});
    vertices_.push_back({rect.max.x, rect.min.y, uv1.x, uv1.y, r, g, b, a, k});
    vertices_.push_back({rect.min.x, rect.min.y, uv0.x, uv1.y, r, g, b, a, k});
}

void QuadBatch::Flush() {
    if (vertices_.empty() || !program_.valid()) return;
    const size_t quads = vertices_.size() / 4;
    EnsureIndices(quads);
    Scissor(clip_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // New storage for each flush lets the driver keep the old vertices for draws still running
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

void QuadBatch::Scissor(const std::optional<Rect>& clip) const {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Logical pixels to the viewport's drawable pixels, rounded outwards.
    const Vector2 scale =
        Vector2(static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)) /
        screenSize_;
    const Vector2 origin(static_cast<float>(viewport_.x), static_cast<float>(viewport_.y));
    // With an origin of 100 and a scale of 1.5, a clip from 11 to 21 covers 116.5 to 131.5 and
    // becomes 116 to 132, so partly covered pixels are kept.
    const Vector2 low = glm::floor(origin + clip->min * scale);
    const Vector2 high = glm::ceil(origin + clip->max * scale);
    // glScissor rejects negative sizes; an inverted clip becomes an empty box that cuts
    // everything.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y),
              static_cast<GLsizei>(std::max(0.0f, high.x - low.x)),
              static_cast<GLsizei>(std::max(0.0f, high.y - low.y)));
}

void QuadBatch::EnsureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    // At least doubled, so a slowly growing batch seldom rebuilds the indices: with room for 100,
    // asking for 101 makes 200.
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    std::vector<GLuint> indices;
    indices.reserve(indexQuads_ * 6);
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4, 6, 7.
    for (GLuint q = 0; q < indexQuads_; ++q)
        for (const GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    // The element buffer binding belongs to the bound vertex array, so vertexArray_ must be bound
    // when this runs.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
}

}  // namespace engine
