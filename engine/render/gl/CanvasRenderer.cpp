#include "engine/render/gl/CanvasRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/gl/CanvasDrawList.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/TextureAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The left share of a picture and of its rectangle.
void CutFromLeft(float amount, Rect& rect, TextureAtlas::Region& picture) {
    rect.max.x = rect.min.x + rect.size().x * amount;
    picture.uvBottomRight.x =
        picture.uvTopLeft.x + (picture.uvBottomRight.x - picture.uvTopLeft.x) * amount;
}

}  // namespace

CanvasRenderer::CanvasRenderer(const std::string& fontFile, SceneRenderer& scene)
    : scene_(scene),
      atlas_(std::make_unique<TextureAtlas>()),
      sprites_(std::make_unique<SpriteCache>(*atlas_)),
      font_(std::make_unique<FontAtlas>(*atlas_)),
      batch_(std::make_unique<QuadBatch>()) {
    font_->Load(fontFile);
}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(const Viewport& viewport) {
    const int before = batch_->drawCalls();
    const World* world = World::Current();
    if (world && batch_->ready()) {
        batch_->Begin(viewport, Vector2(static_cast<float>(Screen::width()),
                                        static_cast<float>(Screen::height())));
        for (const CanvasDrawList::Item& item : CanvasDrawList::Collect(*world)) {
            if (const auto* image = dynamic_cast<const Image*>(item.widget))
                DrawImage(*image, item.clip);
            else if (const auto* text = dynamic_cast<const Text*>(item.widget))
                DrawText(*text, item.clip);
        }
        batch_->Flush();
    }
    drawCalls_ = batch_->drawCalls() - before;
}

void CanvasRenderer::DrawImage(const Image& image, const std::optional<Rect>& clip) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || image.color.a <= 0) return;
    const TextureAtlas::Region* found =
        image.sprite ? sprites_->Find(*image.sprite) : &sprites_->White();
    if (!found) return;
    Rect rect = Canvas::ScreenRect(*image.transform());
    TextureAtlas::Region picture = *found;
    if (fill < 1) CutFromLeft(fill, rect, picture);
    batch_->Add(rect, picture, image.color, QuadBatch::Kind::Picture, clip);
}

void CanvasRenderer::DrawText(const Text& text, const std::optional<Rect>& clip) {
    if (text.text.empty() || text.color.a <= 0 || !font_->loaded()) return;
    const Transform& node = *text.transform();
    const float pixelsPerEm = static_cast<float>(text.fontSize) * Canvas::ScaleFactor() *
                              std::abs(Canvas::CanvasScale(node).y);
    for (const TextLayout::PlacedGlyph& glyph :
         TextLayout::Lay(*font_, text.text, pixelsPerEm, Canvas::ScreenRect(node), text.alignment))
        batch_->Add(glyph.rect, glyph.picture, text.color, QuadBatch::Kind::Glyph, clip);
}

}  // namespace engine
