/*
 * Builds a race screen for tests and drives it with stepped frames and queued pointer events. The
 * constructor makes the canvas, then the panels, the HUD and the coins inside one world build; the
 * HUD comes after the panels because some of its buttons hang under them. A test then calls Start,
 * steps time, clicks widgets and reads the public pointers. Those pointers lead into the world of
 * the race member, so they are of no use once the scene is gone.
 */
#pragma once
// The race screen built in code over the flow tests' race scene: the HUD, its panel set
// (UI_Rank), the coin counter with its popup and flying coins, the level bar and the
// input component, every widget named after the field that holds it and laid out so
// that no two buttons shown together overlap. Nothing has started when it is built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/InputController.h"
#include "tests/flow/RaceScene.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Coin.h"
#include "ui/UI_CoinAdd.h"
#include "ui/UI_CoinFly.h"
#include "ui/UI_FlyLoop.h"
#include "ui/UI_Level.h"
#include "ui/UI_Rank.h"

namespace {

constexpr float kTipOutSeconds = 0.4f;

// Numbers run from 0: Sprites("Tip", 5) gives Tip0.png to Tip4.png. Each sprite is an object of
// its own, so a test can tell by pointer which one an image shows.
inline std::vector<std::shared_ptr<engine::Sprite>> Sprites(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(std::make_shared<engine::Sprite>(prefix + std::to_string(i) + ".png"));
    return sprites;
}

// Clip and state share one name, and the names for tip in and tip out come from
// RunnerUIController's constants, so a changed constant carries through to this animation. The
// default state must be one of the listed states.
inline std::shared_ptr<engine::AnimatorController> TipAnimation() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->defaultState = "TipIdle";
    c->clips = {{"TipIdle", 1, {}},
                {RunnerUIController::kTipInState, 0.25f, {}},
                {RunnerUIController::kTipOutState, kTipOutSeconds, {}}};
    c->states = {{"TipIdle", "TipIdle", 1, true},
                 {RunnerUIController::kTipInState, RunnerUIController::kTipInState, 1, false},
                 {RunnerUIController::kTipOutState, RunnerUIController::kTipOutState, 1, false}};
    return c;
}

class HudScene {
  public:
    // A test names only what it changes: Options{.runners = 1} still gets six labels, six rows and
    // two loop coins.
    struct Options {
        int runners = 5;
        int nameLabels = 6;
        int rankRows = 6;
        int loopCoins = 2;
    };

    // Delegates instead of giving the other constructor a default argument: the member
    // initializers of a nested struct cannot be used in a default argument while the enclosing
    // class is incomplete, but they can in this initializer list.
    HudScene() : HudScene(Options{}) {}
    explicit HudScene(Options options) : race(options.runners) {
        // The positions below are written for this portrait size; ReadyGame, for one, is given
        // exactly 1080 by 1920.
        engine::Screen::SetSize(1080, 1920);
        engine::World& world = race.world;
        world.BeginBuild();
        canvas = Node("Canvas", nullptr, {0, 0}, {0, 0});
        canvas->AddComponent<engine::Canvas>();
        world.CreateGameObject("InputController")->AddComponent<InputController>();
        // Has to run before BuildHud, which stores rank in the HUD and hangs buttons under its
        // result and message panels.
        BuildPanels(options.rankRows);
        BuildHud(options.nameLabels);
        BuildCoins(options.loopCoins);
        world.EndBuild();
        // The first tween of a world creates its system; World::Frame walks its systems
        // in place, so one created inside a click handler would invalidate that walk.
        world.GetSystem<engine::TweenSystem>();
    }
    // The time scale is global and outlives the scene, so a test that slowed or stopped time would
    // otherwise pass that on to the next one.
    ~HudScene() { engine::Time::SetTimeScale(1); }

    // Scene start and the runner reset that follows it.
    void Start() { race.StartScene(); }
    void Frames(int count = 1) { race.Frames(count); }
    // Frames covering `seconds` of game time at the flow tests' frame length.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A real press and release at the widget's centre, a frame each.
    void Click(const engine::GameObject& widget) {
        Press(widget);
        // The centre is worked out again because the frame of the press may have moved the widget.
        engine::Input::QueueRelease(Centre(widget));
        Frames();
    }
    // Leaves the pointer down, as for a held button; a caller that wants it up again must queue
    // the release itself.
    void Press(const engine::GameObject& widget) {
        engine::Input::QueuePress(Centre(widget));
        Frames();
    }
    // An unset reference fails the test, but ASSERT_TRUE returns only from this helper, so the
    // calling test carries on with its next line.
    template <class T>
    void Click(const engine::Ref<T>& widget) {
        ASSERT_TRUE(widget);
        Click(*widget->gameObject());
    }

    // Asks about the whole hierarchy: an active widget under a hidden panel is not shown, and
    // neither is null.
    static bool Shown(const engine::GameObject* object) {
        return object && object->activeInHierarchy();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& widget) {
        // A Ref to a GameObject is the object itself, while a Ref to a component has to go through
        // its gameObject(); the choice is made at compile time.
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return Shown(widget.get());
        } else {
            return widget && Shown(widget->gameObject());
        }
    }

    // Declared first, so that its world exists before the constructor body fills it and goes away
    // after the other members.
    RaceScene race;
    engine::GameObject* canvas = nullptr;
    RunnerUIController* hud = nullptr;
    UI_Rank* rank = nullptr;
    UI_Coin* coin = nullptr;
    UI_CoinAdd* popup = nullptr;
    UI_CoinFly* flying = nullptr;
    UI_Level* level = nullptr;
    engine::Animator* tipAnimator = nullptr;
    // Ready before the constructor body runs, where BuildHud hands it to the animator.
    std::shared_ptr<engine::AnimatorController> tipAnimation = TipAnimation();

  private:
    // Gives a point and does not check what is drawn there, so a click reaches the widget only if
    // nothing that takes the pointer covers its centre.
    static engine::Vector2 Centre(const engine::GameObject& widget) {
        return engine::Canvas::ScreenRect(*widget.transform()).center();
    }

    engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                             engine::Vector2 position, engine::Vector2 size) {
        // The object is created with a RectTransform as its transform, which is what makes the
        // static_cast below valid. A null parent puts it at the root, as for the canvas.
        engine::GameObject* object =
            race.world.CreateGameObjectWith(name, std::make_unique<engine::RectTransform>(),
                                            parent ? parent->transform() : nullptr);
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return object;
    }
    engine::Image* ImageWidget(const std::string& name, engine::GameObject* parent,
                               engine::Vector2 position = {0, 0}) {
        auto* image = Node(name, parent, position, {120, 120})->AddComponent<engine::Image>();
        image->raycastTarget = false;  // pictures and labels never take the pointer
        return image;
    }
    engine::Text* TextWidget(const std::string& name, engine::GameObject* parent,
                             engine::Vector2 position = {0, 0}) {
        auto* text = Node(name, parent, position, {200, 60})->AddComponent<engine::Text>();
        text->raycastTarget = false;
        return text;
    }
    engine::Button* ButtonWidget(const std::string& name, engine::GameObject* parent,
                                 engine::Vector2 position) {
        engine::GameObject* object = Node(name, parent, position, {200, 100});
        // Added directly and not through ImageWidget, which would turn raycastTarget off and leave
        // the button with no picture for the pointer to hit.
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }

    void BuildPanels(int rankRows) {
        rank = Node("UI_Rank", canvas, {0, 0}, {0, 0})->AddComponent<UI_Rank>();
        rank->ReadyGame = Node("ReadyGame", canvas, {0, 0}, {1080, 1920});
        BuildLevelBar(rank->ReadyGame.get());
        rank->InGame = Node("InGame", canvas, {0, 0}, {0, 0});
        rank->CurrentTimeText = TextWidget("CurrentTimeText", rank->InGame.get(), {0, 800});
        rank->RankingImage = ImageWidget("RankingImage", rank->InGame.get(), {400, 800});
        rank->OutGame = Node("OutGame", canvas, {0, 0}, {0, 0});
        rank->NormalJiesuan = Node("NormalJiesuan", rank->OutGame.get(), {0, 0}, {0, 0});
        // These two are bare nodes without a Button: a test can see whether they show, but
        // clicking them calls nothing.
        rank->WinButton = Node("WinButton", rank->NormalJiesuan.get(), {0, 0}, {0, 0});
        rank->ReplayButton = Node("ReplayButton", rank->NormalJiesuan.get(), {0, 0}, {0, 0});
        rank->RankList = Node("RankList", rank->NormalJiesuan.get(), {0, 300}, {0, 0});
        for (int i = 0; i < rankRows; ++i) {
            // Rows are 70 high and 80 apart, which leaves a gap of 10; row 2 sits at -160.
            engine::GameObject* row = Node("Row" + std::to_string(i), rank->RankList.get(),
                                           {0, -80.0f * static_cast<float>(i)}, {900, 70});
            // The order of creation is the child order: Place is child 0, and RaceToResultsTest
            // reads the first place's text as child 0 of row 0.
            TextWidget("Place", row, {-380, 0});
            TextWidget("Name", row, {-150, 0});
            ImageWidget("Flag", row, {100, 0});
            TextWidget("Time", row, {330, 0});
        }
        rank->GoldJiesuan = Node("GoldJiesuan", rank->OutGame.get(), {0, 0}, {0, 0});
        rank->GoldNum = TextWidget("GoldNum", rank->GoldJiesuan.get(), {0, 200});
        rank->MessageInfo = Node("MessageInfo", canvas, {0, 0}, {0, 0});
        rank->BoxGO = Node("BoxGO", canvas, {0, 0}, {0, 0});
        // The node carries no BoxUI, so showing it deals no cards; tests only see whether it is
        // active.
        rank->BoxGO->SetActive(false);
    }

    void BuildLevelBar(engine::GameObject* ready) {
        // Hangs under the ready panel, so the bar and its two buttons show only while that panel
        // does.
        engine::GameObject* bar = Node("UI_Level", ready, {0, 600}, {800, 60});
        level = bar->AddComponent<UI_Level>();
        level->slider = Node("slider", bar, {0, 0}, {800, 40})->AddComponent<engine::Slider>();
        level->WingBtn = ButtonWidget("WingBtn", bar, {-300, 150});
        level->BoxBtn = ButtonWidget("BoxBtn", bar, {300, 150});
        // Five tips 160 apart, centred on the bar: x runs -320, -160, 0, 160, 320.
        for (int i = 0; i < 5; ++i)
            level->planTips.push_back(TextWidget("planTip" + std::to_string(i), bar,
                                                 {-320.0f + 160.0f * static_cast<float>(i), -60}));
    }

    void BuildHud(int nameLabels) {
        engine::GameObject* object = Node("RunnerUIController", canvas, {0, 0}, {0, 0});
        hud = object->AddComponent<RunnerUIController>();
        hud->UI_Rank = rank;
        hud->StartBtn = ButtonWidget("StartBtn", canvas, {0, -500});
        // The three race buttons are 200 wide with centres 300 apart, so 100 stays free between
        // neighbours.
        hud->ReplayBtn = ButtonWidget("ReplayBtn", canvas, {300, -750});
        hud->SpeedUpBtn = ButtonWidget("SpeedUpBtn", canvas, {-300, -750});
        hud->JumpBtn = ButtonWidget("JumpBtn", canvas, {0, -750});
        // The normal and the gold pair use the same two places, which works because only one of
        // their panels shows at a time. A button added to either must also keep clear of StartBtn,
        // which spans -100 to 100 across.
        hud->ReceiveBtn = ButtonWidget("ReceiveBtn", rank->NormalJiesuan.get(), {-250, -450});
        hud->SurfBtn = ButtonWidget("SurfBtn", rank->NormalJiesuan.get(), {250, -450});
        hud->GoldDoubleBtn = ButtonWidget("GoldDoubleBtn", rank->GoldJiesuan.get(), {-250, -450});
        hud->GoldThanksBtn = ButtonWidget("GoldThanksBtn", rank->GoldJiesuan.get(), {250, -450});
        hud->CloseMessageBtn = ButtonWidget("CloseMessageBtn", rank->MessageInfo.get(), {0, 100});
        hud->Head = ImageWidget("Head", canvas, {0, -400});
        hud->JumpImage = ImageWidget("JumpImage", canvas, {0, 300});
        tipAnimator = hud->JumpImage->gameObject()->AddComponent<engine::Animator>();
        tipAnimator->SetController(tipAnimation);
        hud->JumpTipsSp = Sprites("Tip", 5);
        hud->RankSp = Sprites("Rank", 6);
        hud->RankImage = ImageWidget("RankImage", canvas, {-400, 800});
        // The runner reset gives label i to runner i, so the list order matters. By default there
        // is one label more than there are runners.
        for (int i = 0; i < nameLabels; ++i)
            hud->NameLabelTextList.push_back(TextWidget("NameLabel" + std::to_string(i), canvas));
        hud->SuccessPartical = race.world.CreateGameObject("SuccessPartical", canvas->transform());
    }

    void BuildCoins(int loopCoins) {
        engine::GameObject* counter = Node("UI_Coin", canvas, {300, 850}, {200, 60});
        coin = counter->AddComponent<UI_Coin>();
        coin->coinText = TextWidget("coinText", counter);
        engine::GameObject* add = Node("UI_CoinAdd", canvas, {300, 750}, {200, 60});
        popup = add->AddComponent<UI_CoinAdd>();
        popup->addText = TextWidget("addText", add);
        flying = Node("UI_CoinFly", canvas, {0, 0}, {0, 0})->AddComponent<UI_CoinFly>();
        // A child of the counter, so the point the coins fly to moves with the counter.
        flying->coinTarget = Node("coinTarget", counter, {-80, 0}, {10, 10})->transform();
        flying->fly = Node("fly", canvas, {0, 0}, {0, 0})->transform();
        // The count comes from UI_CoinFly, so the scene has as many coins as a burst expects. They
        // stand 50 apart from -100, which puts coin 2 at 0, and start hidden.
        for (int i = 0; i < UI_CoinFly::kBurstCoins; ++i) {
            engine::GameObject* burst =
                Node("Coin" + std::to_string(i), flying->fly->gameObject(),
                     {-100.0f + 50.0f * static_cast<float>(i), -50}, {40, 40});
            burst->SetActive(false);
        }
        flying->flyLoop = Node("flyLoop", canvas, {0, -200}, {0, 0})->transform();
        // Loop coins share one spot and start hidden; a count of 0 leaves flyLoop without
        // children.
        for (int i = 0; i < loopCoins; ++i) {
            engine::GameObject* loop = Node("LoopCoin" + std::to_string(i),
                                            flying->flyLoop->gameObject(), {0, 0}, {40, 40});
            loop->AddComponent<UI_FlyLoop>();
            loop->SetActive(false);
        }
    }
};

}  // namespace
