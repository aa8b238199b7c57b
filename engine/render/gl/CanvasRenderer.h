#pragma once
// Draws every shown canvas of a world over the 3D scene, in the order the
// pointer sees them (EventSystem): the higher sortingOrder of a widget's nearest
// canvas on top, then hierarchy order. Images are their sprite (or a plain rectangle)
// tinted by their colour and the draw list's tint, a filled image cut from the left; texts use the
// game's TrueType font, over their Shadow when they have one; the content of a scroll view is
// clipped to the scroll view's rectangle; a ModelView has the scene renderer draw its model there,
// in its turn. Canvas space maps to the logical screen as Canvas says, and the logical screen fills
// the viewport.
//
// Reads components, never changes them. Needs a current GL ES 3.0 context from
// construction to destruction. A missing or broken font or sprite is reported once and
// left out; everything else is still drawn.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/frame/Viewport.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneRenderer;
class TextureAtlas;
class SpriteCache;
class FontAtlas;
class QuadBatch;
class ProgramCache;
class Image;
class Text;
class ModelView;
class World;

class CanvasRenderer {
  public:
    // cache: where its program may come from and be kept; null compiles it.
    CanvasRenderer(const std::string& fontFile, SceneRenderer& scene,
                   const ProgramCache* cache = nullptr);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void Draw(const World& world, const Viewport& viewport);
    // GL draw calls of the last Draw, the models' excepted: the scene renderer counts
    // those.
    int drawCalls() const { return drawCalls_; }

  private:
    void DrawImage(const Image& image, const std::optional<Rect>& clip, const Color& tint);
    void DrawText(const Text& text, const std::optional<Rect>& clip, const Color& tint);
    void DrawModel(const ModelView& view, const Viewport& viewport);

    SceneRenderer& scene_;
    std::unique_ptr<TextureAtlas> atlas_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<FontAtlas> font_;
    // Read at the first draw, not when the window opens: its error lines then reach
    // the sinks of the run that draws (a script's state lines) as well as stderr.
    std::string fontFile_;
    bool fontRead_ = false;
    std::unique_ptr<QuadBatch> batch_;
    int drawCalls_ = 0;
};

}  // namespace engine
