#pragma once
// A small asset root for the loading tests, written to a temporary directory and made
// the resource root for the test's lifetime. Every asset names itself (the root
// object's name is the file's name) so that a test reads what was loaded from the
// scene: as many runner models, wings and layouts as the shipped content manifest
// (copied in) counts: runner models "Player0".. with the neck at WingPath and an
// animator playing "Runner" (odd skins carry their own PlayerController, even ones
// do not), wings "Wing1".., layouts "Level000".. and "Level_Gold" (Level001 and
// Level_Gold hold two row markers each), the two hurdle groups and the two gold
// patterns. Templates are placed and scaled off the origin so that seating them shows.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/resources/Resources.h"
#include "progress/GameData.h"

namespace {

using Json = nlohmann::json;

class LoaderAssets {
  public:
    // Local position of every hurdle group's jump region in its template.
    static constexpr float kRegionX = 0.5f, kRegionY = 0.25f, kRegionZ = -3.0f;

    // Restores the root it replaced when it goes, so that one may nest in another.
    LoaderAssets() : previousRoot_(engine::Resources::Root()) {
        // Under wasm every process is pid 42, and test binaries run side by side.
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("flow-assets-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::random_device{}()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root_);
        std::filesystem::copy_file(std::string(SPRINT_ASSET_DIR) + "/Content.json",
                                   root_ / "Content.json");
        Write("PlayerInfo", Json::object());
        Write("Runner", RunnerAnimation());
        for (int skin = 0; skin < GameData::MaxSkinNum(); ++skin)
            Write("Player/Player" + Num(skin), Runner(skin));
        for (int wing = 1; wing <= GameData::MaxWingNum(); ++wing)
            Write("Wing/Wing" + Num(wing), Named("Wing" + Num(wing)));
        for (int level = 0; level <= GameData::MaxLevel(); ++level) {
            const std::string name = "Level" + Padded(level);
            Json layout = Named(name);
            layout["position"] = {0, 0, level};
            if (level == 1) layout["children"] = Markers();
            Write("Level/" + name, layout);
        }
        Json gold = Named("Level_Gold");
        gold["children"] = Markers();
        Write("Level/Level_Gold", gold);
        for (const char* style : {"000", "001"})
            Write(std::string("langanyangshi/Kualan") + style,
                  HurdleGroup(std::string("Kualan") + style));
        for (int pattern = 1; pattern <= 2; ++pattern) {
            const std::string name = "KuaLanGoldType" + Num(pattern);
            Json gold = Named(name);
            gold["position"] = {1, 1, 1};
            Write("langanyangshi/" + name, gold);
        }
        engine::Resources::SetRoot(root_.string());
    }
    ~LoaderAssets() {
        engine::Resources::SetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    LoaderAssets(const LoaderAssets&) = delete;
    LoaderAssets& operator=(const LoaderAssets&) = delete;

    void Write(const std::string& path, const Json& json) {
        const std::filesystem::path file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json.dump(1);
        engine::Resources::ClearCache();
    }
    void Remove(const std::string& path) {
        std::filesystem::remove(root_ / (path + ".json"));
        engine::Resources::ClearCache();
    }

  private:
    static std::string Num(int n) { return std::to_string(n); }
    static std::string Padded(int n) {
        std::string text = std::to_string(n);
        return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
    }
    static Json Named(const std::string& name) { return Json{{"name", name}}; }

    static Json Runner(int skin) {
        const std::string name = "Player" + Num(skin);
        Json neck = Named("Bip001 Neck");
        for (const char* bone : {"Bip001 Spine1", "Bip001 Spine", "Bip001 Pelvis", "Bip001"}) {
            Json parent = Named(bone);
            parent["children"] = Json::array({neck});
            neck = parent;
        }
        Json model = Named("Player");
        model["components"] =
            Json::array({{{"type", "Animator"}, {"controller", {{"asset", "Runner"}}}}});
        model["children"] = Json::array({neck});
        Json runner = Named(name);
        runner["position"] = {3, 1, 2};
        runner["scale"] = {2, 2, 2};
        runner["children"] = Json::array({model});
        if (skin % 2 == 1)
            runner["components"] = Json::array(
                {{{"type", "PlayerController"}, {"playerAnimator", {{"ref", name + "/Player"}}}}});
        return runner;
    }

    // The two states the flow plays on a runner.
    static Json RunnerAnimation() {
        Json states = Json::array();
        Json clips = Json::array();
        for (const char* state : {"Idle", "run"}) {
            clips.push_back({{"name", state}, {"length", 1}});
            states.push_back({{"name", state}, {"clip", state}, {"loop", true}});
        }
        return Json{{"defaultState", "Idle"}, {"clips", clips}, {"states", states}};
    }

    static Json HurdleGroup(const std::string& name) {
        Json hurdle = Named("Hurdle");
        hurdle["components"] = Json::array({{{"type", "Hurdle"}}});
        Json region = Named("Region");
        region["position"] = {kRegionX, kRegionY, kRegionZ};
        region["components"] = Json::array({{{"type", "JumpRegion"}, {"jumpRegionType", 2}}});
        Json group = Named(name);
        group["position"] = {1, 2, 3};
        group["scale"] = {2, 2, 2};
        group["components"] = Json::array({{{"type", "HurdleParent"},
                                            {"nowHandle", {{"ref", name + "/Hurdle"}}},
                                            {"region", {{"ref", name + "/Region"}}}}});
        group["children"] = Json::array({hurdle, region});
        return group;
    }

    // A Type_000 row 2 and a last Type_003 row 1, as a layout sets them.
    static Json Markers() {
        Json first = Named("Row0");
        first["components"] =
            Json::array({{{"type", "HurdlesPosition"}, {"nowStyle", 0}, {"Row", 2}}});
        Json last = Named("Row1");
        last["position"] = {0, 0, 20};
        last["components"] = Json::array(
            {{{"type", "HurdlesPosition"}, {"nowStyle", 3}, {"nowPos", 1}, {"Row", 1}}});
        return Json::array({first, last});
    }

    std::string previousRoot_;
    std::filesystem::path root_;
};

}  // namespace
