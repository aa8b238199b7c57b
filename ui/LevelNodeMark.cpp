/*
 * Turns the saved level into a node index each frame and restyles the bar only when that index
 * changes.
 */
#include "ui/LevelNodeMark.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "progress/GameData.h"
#include "ui/UI_Level.h"

ENGINE_REGISTER_COMPONENT(LevelNodeMark);

void LevelNodeMark::Reflect(engine::FieldVisitor& v) {
    v.Field("nodes", nodes);
    v.Field("sprites", sprites);
}

int LevelNodeMark::NodeOf(int level) {
    // With blocks of five, level 7 gives (7 - 1) % 5 = 1, the second node.
    return level < 1 ? 0 : (level - 1) % UI_Level::kBlockSize;
}

void LevelNodeMark::Update() {
    const int node = NodeOf(GameData::Level());
    // marked_ starts at -1, which NodeOf never returns, so the first Update marks a node.
    if (node != marked_) Mark(node);
}

void LevelNodeMark::Mark(int node) {
    marked_ = node;
    for (size_t i = 0; i < nodes.size(); ++i) {
        engine::Image* image = nodes[i].get();
        if (!image) continue;
        const bool current = static_cast<int>(i) == node;
        const size_t look = current ? 1 : 0;
        if (look < sprites.size() && sprites[look]) image->sprite = sprites[look];
        const float scale = current ? kMarkedScale : 1.0f;
        image->transform()->SetLocalScale({scale, scale, 1});
    }
}
