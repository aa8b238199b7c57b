#pragma once
// What the window tests share: the game in an offscreen window driven by its scenario
// driver, and the frames its `screenshot` command writes, read back pixel by pixel.
// No stored images: tests compare a frame with the scene, the assets or another frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/driver/ScenarioDriver.h"
#include "app/driver/WidgetLocator.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/render/frame/Viewport.h"
#include "engine/ui/Canvas.h"

namespace window_test {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector2;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb ToRgb(const Color& c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

inline std::string Describe(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A lit surface is its colour times the light: the same hue at another brightness.
inline bool SameHue(const Rgb& seen, const Rgb& painted) {
    const auto length = [](const Rgb& c) {
        return std::sqrt(float(c.r * c.r + c.g * c.g + c.b * c.b));
    };
    if (length(seen) < 20 || length(painted) < 20) return false;
    const float cosine = (seen.r * painted.r + seen.g * painted.g + seen.b * painted.b) /
                         (length(seen) * length(painted));
    return cosine > 0.995f;
}

// One written frame; pixel (x, y) counts from the top left, as the PNG stores it.
class Shot {
  public:
    explicit Shot(const fs::path& file) : sprite_(file.string()), image_(sprite_.Pixels()) {}
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Rgb At(int x, int y) const {
        const auto* p = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixel that shows a point of the logical screen (origin bottom left).
    Rgb AtScreen(Vector2 point) const {
        const engine::Viewport v = Letterbox();
        const float scale = static_cast<float>(v.width) / engine::Screen::width();
        const int x = v.x + static_cast<int>(point.x * scale);
        const int y = height() - 1 - (v.y + static_cast<int>(point.y * scale));
        return At(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
    }
    engine::Viewport Letterbox() const {
        return engine::FitViewport(width(), height(), engine::Screen::width(),
                                   engine::Screen::height());
    }

  private:
    engine::Sprite sprite_;
    const engine::Sprite::Image& image_;
};

class WindowGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Screen::SetSize(1080, 1920);
        root = fs::temp_directory_path() /
               ("window-game-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        driver.reset();
        front.reset();
        fs::remove_all(root);
    }

    // The game in a window of width × height points, its driver at the ready screen.
    void Open(int width, int height) {
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.visible = false;
        std::ostringstream err;
        front = WindowFrontEnd::Open(options, err);
        if (!front) GTEST_SKIP() << err.str();
        GameSession::Config config{root / "data", {}};
        config.drawn = true;
        driver = std::make_unique<ScenarioDriver>(config, out, front.get());
    }
    void Run(const std::string& lines) {
        std::istringstream script(lines);
        for (std::string line; std::getline(script, line);) driver->Execute(line);
    }
    Shot Screenshot() {
        const fs::path file = root / ("shot" + std::to_string(shots++) + ".png");
        driver->Execute("screenshot " + file.string());
        return Shot(file);
    }

    engine::World& world() { return driver->session().world(); }
    engine::GameObject* Widget(const std::string& name) {
        return WidgetLocator(world()).Find(name);
    }
    // Whether Open gave a window (else the test is skipped).
    bool opened() const { return driver != nullptr; }

    fs::path root;
    std::ostringstream out;
    std::unique_ptr<WindowFrontEnd> front;
    std::unique_ptr<ScenarioDriver> driver;
    int shots = 0;
};

}  // namespace window_test
