/*
 * Moves a horizontal strip of shop tiles and marks the centred one. Nearest picks from the snap
 * positions a target x for Glide and a child index for Highlight, and the tile Highlight returns
 * can go to Describe. Nothing is stored here: the caller keeps the positions, the index and the
 * centred tile between calls.
 */
#include "shop/CarouselStrip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/UI_Buy.h"
#include "shop/UI_Item.h"

namespace {

constexpr size_t kPlainSprite = 0;
constexpr size_t kCentredSprite = 1;

void SetFrame(engine::GameObject* tile, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
              size_t which) {
    if (!tile || which >= sprites.size()) return;
    if (auto* frame = tile->GetComponent<engine::Image>()) frame->sprite = sprites[which];
}

}  // namespace

// Appends without clearing, so list index equals child index only if the list starts empty. Child
// 2 snaps at minus two spacings.
void CarouselStrip::AppendSnapPositions(const engine::Transform& strip,
                                        std::vector<float>& positions) {
    for (int i = 0; i < strip.childCount(); ++i)
        positions.push_back(-UI_Item::kSpacing * static_cast<float>(i));
}

// On a tie the earlier position wins. An empty list returns 0 and leaves childIndex as it was.
float CarouselStrip::Nearest(const std::vector<float>& positions, float currentPos,
                             int& childIndex) {
    float best = std::numeric_limits<float>::infinity();
    float result = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const float distance = std::fabs(positions[i] - currentPos);
        if (distance < best) {
            best = distance;
            result = positions[i];
            childIndex = static_cast<int>(i);
        }
    }
    return result;
}

bool CarouselStrip::Glide(engine::Transform& strip, float targetPos) {
    engine::Vector3 position = strip.localPosition();
    // Capped at 1 so that a long frame lands on the target instead of overshooting; at 0.25, a
    // strip at 0 bound for -100 moves to -25.
    const float t = std::min(1.0f, kGlideRate * engine::Time::deltaTime());
    position.x += (targetPos - position.x) * t;
    strip.SetLocalPosition(position);
    // Measured after the step: true means still gliding.
    return std::fabs(position.x - targetPos) >= kStopDistance;
}

void CarouselStrip::InitTiles(const engine::Transform& strip) {
    for (engine::Transform* child : strip.children())
        if (auto* tile = child->gameObject()->GetComponent<UI_Item>()) tile->Init();
}

UI_Item* CarouselStrip::Highlight(const engine::Transform& strip, int childIndex,
                                  engine::Ref<engine::GameObject>& centred,
                                  const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    // The old tile gets its plain frame back before any early return, so a bad index leaves no
    // tile marked.
    SetFrame(centred.get(), sprites, kPlainSprite);
    centred = nullptr;
    if (childIndex < 0 || childIndex >= strip.childCount()) return nullptr;
    engine::GameObject* tile = strip.GetChild(childIndex)->gameObject();
    auto* item = tile->GetComponent<UI_Item>();
    if (!item) return nullptr;
    centred = tile;
    SetFrame(tile, sprites, kCentredSprite);
    return item;
}

void CarouselStrip::Describe(UI_Item& tile, engine::Text* nameText, engine::Text* priceText,
                             engine::GameObject* buyPanel) {
    if (nameText) nameText->text = tile.Name;
    if (priceText) priceText->text = std::to_string(tile.Price);
    if (auto* panel = buyPanel ? buyPanel->GetComponent<UI_Buy>() : nullptr)
        panel->IsPurchased(&tile);
}
