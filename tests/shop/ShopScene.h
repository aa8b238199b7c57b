#pragma once
// The real race canvas (Scenes/RaceCanvas: ready screen, shop window, next-day panel,
// coin counter) over the flow tests' race scene, with the catalogue and its tiles
// built as the loader builds them at scene load. The resource root is a temporary
// one that links the game's asset folders and adds small runner and wing models, as
// many as the content manifest counts, each named after itself: "Player0".. with a
// runner controller and the neck at RunnerLoadController::WingPath carrying three
// bones of its own, and "Wing1".. Nothing has started when it is built.
//
// Frames advance the game clock with the frame time, as the game's session does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "progress/ItemInfo.h"
#include "progress/SkinWingCatalogue.h"
#include "race/PlayerController.h"
#include "shop/ShopTiles.h"
#include "shop/UI_Buy.h"
#include "shop/UI_Item.h"
#include "shop/UI_ScrollSkin.h"
#include "shop/UI_ScrollWing.h"
#include "shop/UI_Shop.h"
#include "tests/flow/RaceScene.h"
#include "ui/UI_Coin.h"
#include "ui/UI_Tomorrow.h"

namespace {

class ShopAssets {
  public:
    static constexpr const char* kNeckBones[] = {"Bip001 Head", "Bip001 L Clavicle",
                                                 "Bip001 R Clavicle"};

    ShopAssets() : previousRoot_(engine::Resources::Root()) {
        // Under wasm every process is pid 42, and test binaries run side by side.
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("shop-assets-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::random_device{}()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root_);
        for (const auto& entry : std::filesystem::directory_iterator(SPRINT_ASSET_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name != "Player" && name != "Wing")
                std::filesystem::create_symlink(entry.path(), root_ / name);
        }
        Write("RunnerAnim", RunnerAnimation());
        for (int skin = 0; skin < GameData::MaxSkinNum(); ++skin)
            Write("Player/Player" + std::to_string(skin), Runner("Player" + std::to_string(skin)));
        for (int wing = 1; wing <= GameData::MaxWingNum(); ++wing)
            Write("Wing/Wing" + std::to_string(wing),
                  nlohmann::json{{"name", "Wing" + std::to_string(wing)}});
        engine::Resources::SetRoot(root_.string());
    }
    ~ShopAssets() {
        engine::Resources::SetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);  // removes the links, not their targets
    }
    ShopAssets(const ShopAssets&) = delete;
    ShopAssets& operator=(const ShopAssets&) = delete;

  private:
    void Write(const std::string& path, const nlohmann::json& json) {
        const std::filesystem::path file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json.dump(1);
    }

    static nlohmann::json RunnerAnimation() {
        return {{"defaultState", "Idle"},
                {"clips", {{{"name", "Idle"}, {"length", 1}}, {{"name", "run"}, {"length", 1}}}},
                {"states",
                 {{{"name", "Idle"}, {"clip", "Idle"}, {"loop", true}},
                  {{"name", "run"}, {"clip", "run"}, {"loop", true}}}}};
    }

    static nlohmann::json Runner(const std::string& name) {
        nlohmann::json neck = {{"name", "Bip001 Neck"}, {"children", nlohmann::json::array()}};
        for (const char* bone : kNeckBones) neck["children"].push_back({{"name", bone}});
        for (const char* bone : {"Bip001 Spine1", "Bip001 Spine", "Bip001 Pelvis", "Bip001"})
            neck = {{"name", bone}, {"children", {neck}}};
        const nlohmann::json model = {
            {"name", "Player"},
            {"components", {{{"type", "Animator"}, {"controller", {{"asset", "RunnerAnim"}}}}}},
            {"children", {neck}}};
        return {{"name", name},
                {"position", {4, 5, 6}},
                {"components",
                 {{{"type", "PlayerController"}, {"playerAnimator", {{"ref", name + "/Player"}}}}}},
                {"children", {model}}};
    }

    std::string previousRoot_;
    std::filesystem::path root_;
};

class ShopScene {
  public:
    static constexpr const char* kSkinStrip = "Canvas/shopBg/skin/scrollView/SkinScroll";
    static constexpr const char* kWingStrip = "Canvas/shopBg/wing/scrollView/WingScroll";

    ShopScene() : race(1) {
        engine::Screen::SetSize(1080, 1920);
        EXPECT_FALSE(engine::Resources::LoadScene("Scenes/RaceCanvas").empty());
        race.loader->PlayerBorn = world().Find("PlayerBorn");
        SkinWingCatalogue::Build(allSkinInfo, allWingInfo);
        ShopTiles::Build(Node(kSkinStrip), allSkinInfo, Node(kWingStrip), allWingInfo);
    }

    engine::World& world() { return race.world; }
    engine::GameObject* Object(const std::string& path) {
        engine::GameObject* found = world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    engine::Transform* Node(const std::string& path) {
        engine::GameObject* found = Object(path);
        return found ? found->transform() : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* found = Object(path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    engine::RectTransform& SkinStrip() {
        return *static_cast<engine::RectTransform*>(Node(kSkinStrip));
    }
    engine::RectTransform& WingStrip() {
        return *static_cast<engine::RectTransform*>(Node(kWingStrip));
    }
    UI_Item& SkinTile(int i) {
        return *SkinStrip().GetChild(i)->gameObject()->GetComponent<UI_Item>();
    }
    UI_Item& WingTile(int i) {
        return *WingStrip().GetChild(i)->gameObject()->GetComponent<UI_Item>();
    }
    UI_Buy& SkinBuy() { return *Get<UI_Buy>("Canvas/shopBg/skin/buyBtn"); }
    UI_Buy& WingBuy() { return *Get<UI_Buy>("Canvas/shopBg/wing/buyBtn"); }
    engine::Transform& SkinAnchor() { return *Node("UIPreview/playerPrefab"); }
    UI_Tomorrow& Tomorrow() { return *Get<UI_Tomorrow>("Canvas/tomorrowBg"); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Clock::Tick(kFrame);
            world().Frame(kFrame, kFrame);
        }
    }
    // Scene start and the runner reset that follows it.
    void Start() {
        Frames();
        ASSERT_TRUE(race.RunUntil([&] { return !race.Running(*race.game, "dely"); }));
    }

    // A press and release at the widget's centre, a frame each, through hit testing.
    void Click(const engine::GameObject& widget) {
        ASSERT_TRUE(world().GetSystem<engine::EventSystem>().IsHittable(widget))
            << widget.name() << " cannot be tapped";
        engine::Input::QueuePress(Centre(widget));
        Frames();
        engine::Input::QueueRelease(Centre(widget));
        Frames();
    }
    void Click(const std::string& path) {
        if (engine::GameObject* widget = Object(path)) Click(*widget);
    }
    // Presses at the widget's centre, moves `dx` pixels sideways in ten frames, and holds
    // the finger there (Release lifts it).
    void DragAndHold(const engine::GameObject& widget, float dx) {
        const engine::Vector2 from = Centre(widget);
        engine::Input::QueuePress(from);
        Frames();
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            engine::Input::QueueMove(from +
                                     engine::Vector2(dx * static_cast<float>(i) / kSteps, 0));
            Frames();
        }
        held_ = from + engine::Vector2(dx, 0);
    }
    void Release() {
        engine::Input::QueueRelease(held_);
        Frames();
    }
    void Drag(const engine::GameObject& widget, float dx) {
        DragAndHold(widget, dx);
        Release();
    }

    // The ready screen's shop button, and the frame in which the window starts.
    void OpenShop() {
        Click("Canvas/UI_Rank/ReadyGame/shopBtn");
        Frames();
    }
    // The wing tab, and the frame in which the wing carousel starts.
    void WingTab() {
        Click("Canvas/shopBg/label2");
        Frames();
    }
    // Frames until the strip rests (the glide has stopped); false if it never does.
    bool Settle(const engine::Transform& strip) {
        float last = strip.localPosition().x;
        for (int i = 0; i < 600; ++i) {
            Frames();
            const float now = strip.localPosition().x;
            if (now == last) return true;
            last = now;
        }
        return false;
    }

    // The player's runner in the race scene, by model name ("Player3"), or "" if none.
    std::string PlayerModel() const {
        for (const auto& runner : race.game->PlayerList)
            if (runner && runner->PlayerType == PlayerType::Player)
                return runner->gameObject()->name();
        return "";
    }
    // The wing worn by the player's runner ("Wing2"), or "" if none.
    std::string PlayerWing() const {
        for (const auto& runner : race.game->PlayerList) {
            if (!runner || runner->PlayerType != PlayerType::Player) continue;
            const engine::Transform* neck =
                runner->transform()->Find(RunnerLoadController::WingPath);
            if (!neck) return "";
            for (const engine::Transform* child : neck->children())
                if (child->gameObject()->name().rfind("Wing", 0) == 0)
                    return child->gameObject()->name();
        }
        return "";
    }

    static engine::Vector2 Centre(const engine::GameObject& widget) {
        return engine::Canvas::ScreenRect(*widget.transform()).center();
    }
    static bool Shown(const engine::GameObject* object) {
        return object && engine::EventSystem::IsShown(*object);
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& widget) {
        return widget && Shown(widget->gameObject());
    }

    ShopAssets assets;  // before the scene: the loader reads the root at creation
    RaceScene race;
    std::vector<ItemInfo> allSkinInfo;
    std::vector<ItemInfo> allWingInfo;

  private:
    engine::Vector2 held_{0, 0};
};

// Fresh store and saved progress, game clock at a fixed moment; undone at the end.
class ShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshLaunch();
        engine::Clock::Set(*engine::DateTime::FromParts(2024, 5, 1, 18, 30, 0));
    }
    void TearDown() override {
        engine::Clock::FollowSystem();
        engine::PlayerPrefs::Bind(nullptr);
    }
    // Saved progress, as the next scene load reads it.
    static void Saved(const char* skins, const char* wings, int gold) {
        GameData::SetAllUnlockSkin(skins);
        GameData::SetAllUnlockWing(wings);
        GameData::SetGold(gold);
    }
};

}  // namespace
