/*
 * Draws the canvas widgets by going through one draw list and turning images and texts into quads
 * of a shared batch. Pictures and glyphs share one atlas, filled as they are needed. A model view
 * interrupts the batch: queued quads are flushed, the scene renderer draws into the widget's
 * rectangle, and the batch begins again, so the result keeps the order of the list.
 */
#include "engine/render/gl/CanvasRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/frame/CanvasDrawList.h"
#include "engine/render/frame/FontAtlas.h"
#include "engine/render/frame/SpriteCache.h"
#include "engine/render/frame/TextLayout.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/TextureAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The left share of a picture and of its rectangle.
void CutFromLeft(float amount, Rect& rect, PictureAtlas::Region& picture) {
    // Both right edges move by the same share, so the picture is cut and not squeezed: at 0.25, a
    // rectangle from 0 to 100 ends at 25 and shows the picture's first quarter.
    rect.max.x = rect.min.x + rect.size().x * amount;
    picture.uvBottomRight.x =
        picture.uvTopLeft.x + (picture.uvBottomRight.x - picture.uvTopLeft.x) * amount;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Logical screen pixels to the viewport's drawable pixels.
Viewport ToDrawable(const Rect& logical, const Viewport& viewport) {
    const Vector2 scale =
        Vector2(static_cast<float>(viewport.width), static_cast<float>(viewport.height)) /
        ScreenSize();
    // Corners are rounded rather than sizes, so rectangles that share an edge still meet on the
    // same pixel. At scale 1.2, an extent from 2 to 6 becomes 2 to 7.
    const glm::ivec2 low(glm::round(logical.min * scale));
    const glm::ivec2 high(glm::round(logical.max * scale));
    return {viewport.x + low.x, viewport.y + low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

// The atlas has to exist before the sprite cache, whose constructor already adds a white patch to
// it. The font file is only remembered here and read by the first Draw.
CanvasRenderer::CanvasRenderer(const std::string& fontFile, SceneRenderer& scene,
                               const ProgramCache* cache)
    : scene_(scene),
      atlas_(std::make_unique<TextureAtlas>()),
      sprites_(std::make_unique<SpriteCache>(*atlas_)),
      font_(std::make_unique<FontAtlas>(*atlas_)),
      fontFile_(fontFile),
      batch_(std::make_unique<QuadBatch>(cache)) {}

// Deleting what the unique_ptr members hold needs the complete types, which are included here.
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(const World& world, const Viewport& viewport) {
    if (!fontRead_) {
        // Set before loading, so a font that fails to load is not tried again every frame.
        fontRead_ = true;
        font_->Load(fontFile_);
    }
    const int before = batch_->drawCalls();
    if (batch_->ready()) {
        batch_->Begin(viewport, ScreenSize());
        for (const CanvasDrawList::Item& item : CanvasDrawList::Collect(world)) {
            if (const auto* image = dynamic_cast<const Image*>(item.widget))
                DrawImage(*image, item.clip, item.tint);
            else if (const auto* text = dynamic_cast<const Text*>(item.widget))
                DrawText(*text, item.clip, item.tint);
            else if (const auto* view = dynamic_cast<const ModelView*>(item.widget))
                DrawModel(*view, viewport);
        }
        // Sends the quads queued since the last model view, or all of them if there was none.
        batch_->Flush();
    }
    // Taken as a difference, so the count covers this call alone.
    drawCalls_ = batch_->drawCalls() - before;
}

void CanvasRenderer::DrawImage(const Image& image, const std::optional<Rect>& clip,
                               const Color& tint) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const Color colour = image.color * tint;
    // Leaving before Find means an invisible image does not cause its sprite to be decoded.
    if (fill <= 0 || colour.a <= 0) return;
    // An image without a sprite becomes a plain rectangle in its colour, while one whose sprite
    // cannot be had draws nothing.
    const PictureAtlas::Region* found =
        image.sprite ? sprites_->Find(*image.sprite) : &sprites_->White();
    if (!found) return;
    Rect rect = Canvas::ScreenRect(*image.transform());
    // A copy, because found points into the cache and the cut below changes the coordinates.
    PictureAtlas::Region picture = *found;
    if (fill < 1) CutFromLeft(fill, rect, picture);
    batch_->Add(rect, picture, colour, QuadBatch::Kind::Picture, clip);
}

void CanvasRenderer::DrawText(const Text& text, const std::optional<Rect>& clip,
                              const Color& tint) {
    const Color colour = text.color * tint;
    if (text.text.empty() || colour.a <= 0 || !font_->loaded()) return;
    const Transform& node = *text.transform();
    // Turns canvas units into screen pixels: font size 20 at a scale factor of 1.5 and a node
    // scale of 2 gives 60 pixels per em. The absolute value keeps the size positive on a mirrored
    // node.
    const float pixelsPerUnit = Canvas::ScaleFactor() * std::abs(Canvas::CanvasScale(node).y);
    const Rect box = Canvas::ScreenRect(node);
    float pixelsPerEm = static_cast<float>(text.fontSize) * pixelsPerUnit;
    // The minimum is scaled like the size itself, so that BestFit compares pixels with pixels.
    if (text.resizeTextForBestFit)
        pixelsPerEm =
            TextLayout::BestFit(*font_, text.text, pixelsPerEm,
                                static_cast<float>(text.resizeTextMinSize) * pixelsPerUnit, box);
    const std::vector<TextLayout::PlacedGlyph> glyphs =
        TextLayout::Lay(*font_, text.text, pixelsPerEm, box, text.alignment);
    if (const auto* shadow = text.gameObject()->GetComponent<Shadow>();
        shadow && shadow->IsEnabled()) {
        Color shade = shadow->effectColor;
        // The shadow fades with its text: an effect alpha of 0.5 under text at 0.5 gives 0.25.
        shade.a *= colour.a;
        const Vector2 offset = shadow->effectDistance * pixelsPerUnit;
        // All shadow glyphs are queued before the first text glyph, so no letter's shadow falls on
        // its neighbour.
        for (const TextLayout::PlacedGlyph& glyph : glyphs)
            batch_->Add({glyph.rect.min + offset, glyph.rect.max + offset}, glyph.picture, shade,
                        QuadBatch::Kind::Glyph, clip);
    }
    for (const TextLayout::PlacedGlyph& glyph : glyphs)
        batch_->Add(glyph.rect, glyph.picture, colour, QuadBatch::Kind::Glyph, clip);
}

// Whatever the scene renderer leaves set, the batch sets its own state again.
void CanvasRenderer::DrawModel(const ModelView& view, const Viewport& viewport) {
    if (!view.model) return;
    const Rect rect = Canvas::ScreenRect(*view.transform());
    const Viewport into = ToDrawable(rect, viewport);
    // A rectangle that rounds to no pixels is skipped, which also keeps a zero height out of the
    // aspect division below.
    if (into.width <= 0 || into.height <= 0) return;
    // Widgets queued earlier must reach the screen first, or they would be drawn over the model.
    batch_->Flush();
    scene_.DrawSubtree(*view.model, view.ViewProjection(rect.size().x / rect.size().y),
                       view.ViewRotation(), into);
    batch_->Begin(viewport, ScreenSize());
}

}  // namespace engine
