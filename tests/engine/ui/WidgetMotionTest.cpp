// How widgets answer the finger and how panels open: the node moves only for the moment
// the answer lasts and always comes back exactly to where and how large it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelOpen.h"
#include "engine/ui/SpriteCycle.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// A scene with one button on it that counts its own clicks, so a test can drive the finger and
// read back place, scale and count.
class ButtonScene : public UiScene {
  public:
    ButtonScene() {
        object = Widget("button", {100, 50}, {200, 100});
        button = object->AddComponent<Button>();
        // The listener holds the address of this scene, so the count lands in this very object: a
        // copied or moved scene would leave it writing to the old one.
        button->onClick.AddListener([this] { ++clicks; });
        Frame();
    }
    Vector3 Position() const { return object->transform()->localPosition(); }
    Vector3 Scale() const { return object->transform()->localScale(); }
    void Frames(float seconds) {
        // Counts each frame as 1/60 s and rounds a part frame up: 0.04 s runs 3 frames (t = 0,
        // 0.017, 0.033).
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }

    GameObject* object;
    Button* button;
    int clicks = 0;
};

TEST(WidgetMotionTest, APressedButtonSinksAndComesBackHowEverThePressEnds) {
    struct Case {
        const char* how;
        // Ends the press that the loop below has begun; every case starts from the same pressed
        // button.
        std::function<void(ButtonScene&)> end;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"released on it", [](ButtonScene& s) { s.Release(UiScene::Centre(*s.object)); }, 1},
        {"released elsewhere",
         [](ButtonScene& s) {
             s.Release({20, 20});
         },
         0},
        {"hidden while pressed", [](ButtonScene& s) { s.object->SetActive(false); }, 0},
    };
    // A fresh scene for every case, so the click count starts at 0 and no press is carried over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ButtonScene s;
        // A resting scale other than 1 shows that sinking multiplies the button's own scale and
        // that coming back restores it, not a fixed 1.
        s.object->transform()->SetLocalScale({2, 2, 1});
        s.Press(UiScene::Centre(*s.object));
        EXPECT_EQ(s.Scale(), Vector3(2, 2, 1) * Selectable::kPressedScale);
        c.end(s);
        // Exact equality, so shrinking and then dividing back with a rounding error would not do.
        // In the hidden case no frame runs after SetActive(false): the hiding itself must restore
        // the scale.
        EXPECT_EQ(s.Scale(), Vector3(2, 2, 1));
        EXPECT_EQ(s.clicks, c.clicks);
    }
}

// Samples a shake over several frames, taps again in the middle of it, lets it run out, then
// enables the same button to see that normal clicking returns.
TEST(WidgetMotionTest, ATapOnADisabledButtonShakesItInPlaceAndDoesNothingElse) {
    ButtonScene s;
    s.button->interactable = false;
    // Taken before the first tap, as from then on the node may be off its resting place.
    const Vector3 rest = s.Position();
    s.Click(UiScene::Centre(*s.object));
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.Scale(), Vector3(1, 1, 1)) << "a disabled button does not sink";
    // The largest sideways distance over 12 frames; a single frame could catch the shake just as
    // it crosses the middle.
    float widest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        s.Frame();
        EXPECT_EQ(s.Position().y, rest.y);
        widest = std::max(widest, std::abs(s.Position().x - rest.x));
    }
    // A third of the full width is enough, since sampling once a frame may miss the peak.
    EXPECT_GT(widest, Selectable::kShakeWidth / 3) << "no visible shake";
    // A second tap mid-shake shakes about the same place.
    s.Click(UiScene::Centre(*s.object));
    // The extra 0.05 s lets the last shake run out. Had the second tap taken the shifted position
    // for its resting place, the node would now settle beside rest.
    s.Frames(Selectable::kShakeSeconds + 0.05f);
    EXPECT_EQ(s.Position(), rest);
    EXPECT_FALSE(s.button->shaking());

    // The count below must be exactly 1: the two taps made while disabled are not delivered late.
    s.button->interactable = true;
    s.Click(UiScene::Centre(*s.object));
    s.Frames(0.1f);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.Position(), rest) << "an enabled button does not shake";
}

// Shows one panel three times; the third showing is broken off after three frames and begun again.
// The scale of 1.5 makes a return to plain 1 fail.
TEST(WidgetMotionTest, APanelGrowsAndFadesInOnEveryShowingAndRestsExactly) {
    UiScene s;
    GameObject* panel = s.Widget("panel", {0, 0}, {400, 300});
    panel->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* open = panel->AddComponent<PanelOpen>();
    panel->SetActive(false);
    for (const char* showing : {"first", "again", "hidden mid-way, then again"}) {
        SCOPED_TRACE(showing);
        panel->SetActive(true);
        // Read straight after SetActive(true) with no frame between, so the small, faint start
        // must be set by the activation itself and the panel never flashes at full size.
        EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.5f * open->fromScale);
        EXPECT_FLOAT_EQ(open->alpha, open->fromAlpha);
        float lastAlpha = open->alpha;
        int frames = 0;
        // The cap of 600 frames keeps an opening that never ends from hanging the test.
        while (open->opening() && frames < 600) {
            s.Frame();
            ++frames;
            EXPECT_GE(open->alpha, lastAlpha);
            lastAlpha = open->alpha;
            // rfind with position 0 asks whether the label starts with "hidden", true for the
            // third showing only. frames goes on counting after the reopening, so this branch runs
            // once.
            if (std::string(showing).rfind("hidden", 0) == 0 && frames == 3) {
                panel->SetActive(false);
                EXPECT_EQ(panel->transform()->localScale(), Vector3(1.5f, 1.5f, 1));
                panel->SetActive(true);
                EXPECT_FLOAT_EQ(open->alpha, open->fromAlpha) << "opens afresh";
                // Alpha has just dropped back to fromAlpha; without this the next frame's check
                // would compare it with the value from before the hiding.
                lastAlpha = open->alpha;
            }
        }
        // In the third showing frames includes the three spent before the hiding, which use up the
        // allowance of 3/60 s.
        EXPECT_LE(frames / 60.0f, open->duration + 3.0f / 60);
        EXPECT_EQ(panel->transform()->localScale(), Vector3(1.5f, 1.5f, 1));
        EXPECT_EQ(open->alpha, 1.0f);
        panel->SetActive(false);
    }
}

TEST(WidgetMotionTest, APictureLoopPlaysOnRealTimeAndStartsOverOnEachShowing) {
    UiScene s;
    GameObject* burst = s.Widget("burst", {0, 0}, {300, 100});
    auto* cycle = burst->AddComponent<SpriteCycle>();
    for (int i = 0; i < 3; ++i) cycle->frames.push_back(std::make_shared<Sprite>(""));
    cycle->framesPerSecond = 10;
    // A reference and not a copy, so that frameShown reads the sprite on display at each call.
    const Image& image = *burst->GetComponent<Image>();
    // Finds the picture by shared pointer, not by content. A sprite from outside the loop gives
    // -1, which would show up in seen and fail the comparison.
    const auto frameShown = [&] {
        for (size_t i = 0; i < cycle->frames.size(); ++i)
            if (image.sprite == cycle->frames[i]) return static_cast<int>(i);
        return -1;
    };
    // Paused: the loop goes on, as a win's sunburst does behind a paused game.
    Time::SetTimeScale(0);
    std::vector<int> seen;
    // 39 frames at 1/60 s are 0.65 s, or six and a half pictures of 0.1 s. Stopping halfway
    // through the seventh keeps rounding from adding or losing one. Only changes are recorded,
    // hence seven entries.
    for (int frame = 0; frame < 39; ++frame) {
        s.Frame();
        if (seen.empty() || seen.back() != frameShown()) seen.push_back(frameShown());
    }
    // The time scale is shared by the whole process, so it goes back to 1 for whatever runs next.
    Time::SetTimeScale(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0})) << "0.65 s at 10 pictures a second";
    burst->SetActive(false);
    burst->SetActive(true);
    EXPECT_EQ(frameShown(), 0);
}

}  // namespace
