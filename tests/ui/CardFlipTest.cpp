// A box card turns over when it is opened: edge-on half-way showing its back, then its
// front at full width, without touching the faces the box reads.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiScene.h"
#include "ui/CardFlip.h"

namespace {

TEST(CardFlipTest, AnOpenedCardTurnsOverOnceAndRestsAtItsOwnSize) {
    ui_test::UiScene s;
    engine::GameObject* card = s.Widget("card", {0, 0}, {260, 300});
    // A scale other than 1 tells a card that returns to its own size from one that is reset to 1.
    card->transform()->SetLocalScale({1.2f, 1.2f, 1});
    engine::GameObject* front = s.Widget("front", card->transform(), {0, 0}, {260, 300});
    engine::GameObject* back = s.Widget("flipBack", card->transform(), {0, 0}, {260, 300});
    front->SetActive(false);
    back->SetActive(false);
    auto* flip = card->AddComponent<CardFlip>();
    flip->front = front;
    flip->flipBack = back;
    // This frame runs with the front still hidden, so the flip sees a closed card before it is
    // opened.
    s.Frame();
    EXPECT_EQ(card->transform()->localScale().x, 1.2f) << "a closed card does not turn";

    front->SetActive(true);  // opened
    float narrowest = 1.2f;
    bool backSeen = false, backAfterEdge = false;
    for (int frame = 0; frame < 30; ++frame) {
        s.Frame();
        const float width = card->transform()->localScale().x;
        EXPECT_EQ(card->transform()->localScale().y, 1.2f);
        if (width < narrowest) narrowest = width;
        backSeen = backSeen || back->activeSelf();
        // The back may still be up in the frames around edge-on, so it counts as late only once
        // the card has widened again by more than 0.3. With a narrowest width of 0.05, a back
        // still active at width 0.4 would fail.
        backAfterEdge =
            backAfterEdge || (back->activeSelf() && narrowest < 0.1f && width > narrowest + 0.3f);
        EXPECT_TRUE(front->activeSelf()) << "the box's face is left as it set it";
    }
    EXPECT_LT(narrowest, 0.1f) << "never edge-on";
    EXPECT_TRUE(backSeen) << "the back never showed";
    EXPECT_FALSE(backAfterEdge) << "the back showed after the card passed edge-on";
    EXPECT_FALSE(back->activeSelf());
    // The comparison is exact: the turn must end on the starting scale itself, not merely close to
    // it.
    EXPECT_EQ(card->transform()->localScale().x, 1.2f);
    EXPECT_FALSE(flip->turning());
}

}  // namespace
