#pragma once
// Tinted, textured rectangles in logical screen pixels (origin bottom left), gathered
// and drawn with one GL draw per run of quads that share a texture and a clip.
// Two kinds of quad share the shader, so pictures and glyphs batch together: a picture
// is texel × colour, a glyph reads a signed distance in the texel's alpha.
//
// Needs a current GL ES 3.0 context from construction to destruction. A shader that
// does not build is reported once and the batch draws nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/frame/PictureAtlas.h"
#include "engine/render/frame/Viewport.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/ui/Rect.h"

namespace engine {

class ProgramCache;

class QuadBatch {
  public:
    enum class Kind : std::uint8_t { Picture = 0, Glyph = 1 };

    // cache: where its program may come from and be kept; null compiles it.
    explicit QuadBatch(const ProgramCache* cache = nullptr);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Sets the GL state the batch draws with; call again after anyone else has drawn.
    // screenSize: the logical screen that fills the viewport.
    void Begin(const Viewport& viewport, Vector2 screenSize);
    // clip: logical pixels outside which the quad is cut; none for the whole screen.
    void Add(const Rect& rect, const PictureAtlas::Region& picture, const Color& color, Kind kind,
             const std::optional<Rect>& clip);
    // Draws what has been gathered.
    void Flush();

    // Draws issued since construction.
    int drawCalls() const { return drawCalls_; }
    bool ready() const { return program_.valid(); }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float kind;
    };

    void Scissor(const std::optional<Rect>& clip) const;
    void EnsureIndices(size_t quads);

    ShaderProgram program_;
    GLint screenSizeUniform_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    std::optional<Rect> clip_;
    Viewport viewport_;
    Vector2 screenSize_{1, 1};
    int drawCalls_ = 0;
};

}  // namespace engine
