// The web page's probe, called as the page's scripts call it: a widget's centre is
// given only where a tap would reach the widget, so a test tapping there never taps
// what lies on top of it instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "web/WebProbe.h"

namespace {

using engine::GameObject;

// "Open" alone on the left, "Under" on the right with "Cover" drawn over it, "Away"
// inactive.
void BuildPanel(engine::World& world) {
    GameObject* canvas =
        world.CreateGameObjectWith("Canvas", std::make_unique<engine::RectTransform>(), nullptr);
    canvas->AddComponent<engine::Canvas>();
    const auto widget = [&](const char* name, float x) {
        GameObject* object = world.CreateGameObjectWith(
            name, std::make_unique<engine::RectTransform>(), canvas->transform());
        auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
        rect->SetAnchoredPosition({x, 0});
        rect->SetSizeDelta({200, 100});
        object->AddComponent<engine::Image>();
        return object;
    };
    widget("Open", -300);
    widget("Under", 300);
    widget("Cover", 300);
    widget("Away", 0)->SetActive(false);
}

class WebProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ =
            std::filesystem::temp_directory_path() / ("web-probe-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir_); }

    std::filesystem::path dataDir_;
};

TEST_F(WebProbeTest, WidgetCentreOnlyWhereATapReachesTheWidget) {
    WebProbe::StartLog();
    GameSession session({dataDir_, BuildPanel});
    WebProbe::Attach(session);
    session.Step();
    struct Case {
        const char* widget;
        bool answered;
    };
    for (const Case& c : {Case{"Open", true}, Case{"Cover", true}, Case{"Under", false},
                          Case{"Away", false}, Case{"Nowhere", false}}) {
        SCOPED_TRACE(c.widget);
        const nlohmann::json answer = nlohmann::json::parse(WebWidgetCentre(c.widget));
        ASSERT_EQ(!answer.is_null(), c.answered) << answer.dump();
        if (!c.answered) continue;
        const GameObject* widget = session.world().Find(std::string("Canvas/") + c.widget);
        const engine::Vector2 centre = engine::Canvas::ScreenRect(*widget->transform()).center();
        EXPECT_FLOAT_EQ(answer["x"].get<float>(), centre.x);
        EXPECT_FLOAT_EQ(answer["y"].get<float>(), centre.y);
    }
}

}  // namespace
