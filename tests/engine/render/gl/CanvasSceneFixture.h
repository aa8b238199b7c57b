#pragma once
// A small canvas world drawn by a real CanvasRenderer into an offscreen context one
// tenth of the logical screen: canvas units are logical pixels (1080 × 1920), and
// logical pixel (x, y) lands on drawable pixel (x / 10, y / 10).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/CanvasRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/gl/GlTestContext.h"
#include "tests/engine/ui/UiScene.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace canvas_test {

using engine::test::Rgba;

inline const std::string kFont = SPRINT_ASSET_DIR "/Fonts/DejaVuSans-Bold.ttf";
inline constexpr int kWidth = 108, kHeight = 192;
inline const Rgba kBackground{0, 0, 0, 255};

inline engine::Color ColorOf(Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Within a couple of steps per channel: blending and filtering round.
inline bool Near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// A PNG in a fresh temporary folder, made of `columns` solid colours side by side,
// each `columnWidth` pixels wide and `height` high.
class PngFile {
  public:
    PngFile(const std::vector<Rgba>& columns, int columnWidth, int height)
        : dir_(std::filesystem::temp_directory_path() /
               ("canvas-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::create_directories(dir_);
        const int width = columnWidth * static_cast<int>(columns.size());
        std::vector<Rgba> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(columns[x / columnWidth]);
        stbi_write_png(path().c_str(), width, height, 4, pixels.data(), width * 4);
    }
    ~PngFile() { std::filesystem::remove_all(dir_); }
    std::string path() const { return (dir_ / "picture.png").string(); }

  private:
    static inline int next_ = 0;
    std::filesystem::path dir_;
};

class CanvasScene : public ui_test::UiScene {
  public:
    engine::GameObject* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                            Rgba color, engine::Transform* parent = nullptr) {
        engine::GameObject* object =
            Widget(name, parent ? parent : canvas->transform(), position, size);
        object->GetComponent<engine::Image>()->color = ColorOf(color);
        return object;
    }
    engine::GameObject* Label(const std::string& name, const std::string& text,
                              engine::Vector2 position, engine::Vector2 size, Rgba color,
                              int fontSize = 120) {
        engine::GameObject* object = Node(name, canvas->transform(), position, size);
        auto* label = object->AddComponent<engine::Text>();
        label->text = text;
        label->color = ColorOf(color);
        label->fontSize = fontSize;
        return object;
    }
    static void SetSprite(engine::GameObject& object, const std::string& file) {
        object.GetComponent<engine::Image>()->sprite = std::make_shared<engine::Sprite>(file);
    }
};

// Clears to the background and draws the world's canvases.
inline void DrawFrame(const engine::World& world, engine::CanvasRenderer& renderer,
                      engine::Viewport viewport = {0, 0, kWidth, kHeight}) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(world, viewport);
}

// The drawable pixel under a canvas point (origin at the screen centre).
inline Rgba At(const engine::test::GlTestContext& gl, engine::Vector2 canvasPoint) {
    const engine::Vector2 logical = engine::Canvas::CanvasToScreen(canvasPoint);
    return gl.Pixel(static_cast<int>(logical.x / 10), static_cast<int>(logical.y / 10));
}

}  // namespace canvas_test
