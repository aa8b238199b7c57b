// Drawing the race at 540 × 960 through the offscreen GL context (software GL on a
// machine without a GPU). Each frame ends with glFinish, so a frame's drawing is
// inside its own iteration; the CPU column is the main thread's time.
//  - BM_RacingFrameDraw: SceneRenderer::Draw of racing frames of Level020, five
//    runners, poses applied as the window does (the game's step is not timed).
//    Counters: draws and triangles per frame (target: at most 40 draws).
//  - BM_BareSceneDraw: the baseline, built in the same run from one racing frame: the
//    very triangles that frame draws, moved into world space once, in one static
//    buffer with a colour per vertex, fogged, one draw call (target: the racing frame
//    at most 1.5 × this).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/frame/Frustum.h"
#include "engine/render/frame/MeshGeometry.h"
#include "engine/render/frame/SceneCollector.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/services/Debug.h"
#include "engine/services/Random.h"
#include "flow/RunnerGameController.h"
#include "progress/GameData.h"
#include "ui/RunnerUIController.h"

namespace {

// Half of the 1080 x 1920 screen size that both benchmarks set, so the picture keeps its 9:16
// shape.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevel = 20;
constexpr int kWarmUpFrames = 120;  // past the start: everyone running, effects on

// Null when no context can be made. The error text is dropped, and the callers skip their
// benchmark with a message of their own.
std::unique_ptr<engine::Window> OffscreenWindow() {
    // The final 0 lets a video driver already named in the environment win.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    options.vsync = false;
    std::string error;
    return engine::Window::Open(options, &error);
}

// A racing session of Level020 with poses applied, past its start.
class Race {
  public:
    // The process id in the folder name keeps two runs at the same time out of each other's saves.
    Race()
        : dir_(std::filesystem::temp_directory_path() /
               ("sprint-render-bench-" + std::to_string(::getpid()))) {
        Restart();
    }
    ~Race() {
        // The session ends before its folder is deleted, so it is not left running on removed
        // files.
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Starts a new race once all runners have arrived, or after 900 counted steps (15 seconds at
    // 60 frames a second), so that the frames drawn stay racing frames however long the benchmark
    // runs. The 901st call restarts and then steps the new race once.
    void Step() {
        const RunnerGameController* game = RunnerGameController::Instance;
        if (game->ArriveTheEndNum >= game->PlayerNum || ++frames_ > 60 * 15) Restart();
        session_->Step();
    }
    const engine::World& world() const { return session_->world(); }

  private:
    void Restart() {
        session_.reset();
        std::filesystem::remove_all(dir_);
        {
            // A short-lived session writes the level and the first-game flag. Its block ends
            // before the real session opens the same folder, which therefore starts with these
            // values saved.
            GameSession seed({dir_, {}});
            engine::PlayerPrefs::SetInt(GameData::kLevelKey, kLevel);
            engine::PlayerPrefs::SetInt(GameData::kFirstGameKey, 1);
        }
        // Seeded anew for each race, after the seeding session is gone, so every restart draws
        // from the same random sequence.
        engine::Random::InitState(7);
        session_ = std::make_unique<GameSession>(GameSession::Config{dir_, {}});
        session_->world().GetSystem<engine::AnimatorSystem>().SetPosesApplied(true);
        // A few frames for the ready screen to come up before its start handler is called.
        for (int i = 0; i < 10; ++i) session_->Step();
        RunnerUIController::Instance->Click_StartBtn();
        while (!RunnerGameController::Instance->GameStart) session_->Step();
        for (int i = 0; i < kWarmUpFrames; ++i) session_->Step();
        // Counted from here, so the start and the warm-up do not shorten the 900 steps.
        frames_ = 0;
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameSession> session_;
    int frames_ = 0;
};

// The camera's matrix is made of position and rotation only; a scale on its node is left out, and
// the inverse is then a plain view matrix. The projection is left-handed with depth from -1 to 1,
// the range GL clips to. A scene with a main camera must be running, as the pointer is used
// directly.
glm::mat4 MainViewProjection() {
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Transform& node = *camera.transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1), node.position()) * glm::mat4_cast(node.rotation());
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), engine::Camera::aspect(),
                                 camera.nearClipPlane, camera.farClipPlane) *
           glm::inverse(world);
}

// The triangles of one frame as the simplest renderer would hold them.
class BareScene {
  public:
    // World-space position and colour. Upload takes the stride and the colour's offset from this
    // layout, so a new member needs a matching attribute there.
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };

    // Takes a snapshot: the world is read only here, and later steps of the game do not change
    // what Draw shows. A GL context must be current already, since program_ is built before this
    // body runs and Upload makes the buffers.
    BareScene(const engine::World& world, const glm::mat4& viewProjection)
        : viewProjection_(viewProjection) {
        engine::SceneCollector scene;
        scene.CollectWorld(world);
        const engine::Frustum frustum(viewProjection);
        for (const auto& mesh : scene.meshes()) {
            const auto& shape = Shape(mesh.shape);
            const glm::vec3 s = mesh.pose.scale;
            // The largest scale factor keeps the sphere around the whole stretched shape: a radius
            // of 0.5 under scale (1, 3, 2) becomes 1.5.
            const float radius = shape.BoundingRadius() * std::max({s.x, s.y, s.z});
            if (!frustum.MayShow(mesh.pose.position, radius)) continue;
            Add(shape, mesh.color, [&](const engine::MeshVertex& v) {
                // Scale comes first because it belongs to the shape's own axes; after the rotation
                // it would skew the mesh.
                return mesh.pose.position + mesh.pose.rotation * (s * v.position);
            });
        }
        const engine::MeshGeometry capsule = engine::MeshGeometry::BoneCapsule();
        for (const auto& bone : scene.bones()) {
            const glm::vec3 y = Axis(bone);
            // The helper must not be parallel to the bone, or the cross product would vanish and
            // normalising it would divide by zero. Up serves until the bone is within about 8
            // degrees of vertical (cosine 0.99), then the x axis takes over. As x and y are
            // perpendicular unit vectors, z needs no normalising.
            const glm::vec3 helper =
                std::abs(y.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            const glm::vec3 x = glm::normalize(glm::cross(helper, y));
            const glm::vec3 z = glm::cross(x, y);
            Add(capsule, bone.color, [&](const engine::MeshVertex& v) {
                // A capsule vertex is its unit normal plus a point on the axis, so the difference
                // in y tells how far along the bone it belongs. Position y 1.5 with normal y 0.5
                // gives 1: the vertex goes to bone.to, pushed out by the radius. Moving the ends
                // apart this way, instead of scaling, keeps the caps round on a bone of any
                // length.
                const float end = v.position.y - v.normal.y;
                const glm::vec3 normal = x * v.normal.x + y * v.normal.y + z * v.normal.z;
                return glm::mix(bone.from, bone.to, end) + bone.radius * normal;
            });
        }
        Upload();
    }
    // Needs the context still current: the benchmark declares its window before this object, so
    // the window is destroyed later.
    ~BareScene() {
        glDeleteBuffers(1, &buffer_);
        glDeleteVertexArrays(1, &array_);
    }

    long triangles() const { return static_cast<long>(vertices_.size() / 3); }

    void Draw() {
        glViewport(0, 0, kWidth, kHeight);
        const engine::Color fog = engine::RenderSettings::fogColor();
        glClearColor(fog.r, fog.g, fog.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Switched on for this draw and off again at the end, so the depth test does not stay on
        // for whatever draws next.
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program_.id());
        glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection_));
        const glm::vec3 eye = glm::inverse(viewProjection_) * glm::vec4(0, 0, -1, 1);
        glUniform3fv(program_.Uniform("uEye"), 1, glm::value_ptr(eye));
        glUniform3f(program_.Uniform("uFogColor"), fog.r, fog.g, fog.b);
        const float start = engine::RenderSettings::fogStartDistance();
        const float end = engine::RenderSettings::fogEndDistance();
        // Linear fog packed so that the shader needs one multiply and one subtraction: visible = x
        // - distance * y. With start 20 and end 60 the pair is (1.5, 0.025): distance 20 gives 1,
        // 40 gives 0.5 and 60 gives 0.
        glUniform2f(program_.Uniform("uFog"), end / (end - start), 1 / (end - start));
        glBindVertexArray(array_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
    }

  private:
    // Builds the shapes on the first call and keeps them. The enum value is the index, so its
    // values must run from 0 to 5; another shape needs a larger array and loop bound.
    static const engine::MeshGeometry& Shape(engine::MeshRenderer::Shape shape) {
        static const std::array<engine::MeshGeometry, 6> shapes = [] {
            std::array<engine::MeshGeometry, 6> out;
            for (int s = 0; s < 6; ++s)
                out[s] = engine::MeshGeometry::Shape(static_cast<engine::MeshRenderer::Shape>(s));
            return out;
        }();
        return shapes[static_cast<size_t>(shape)];
    }
    // A bone whose ends nearly coincide has no direction to normalise; it gets straight up, and
    // its capsule shrinks to a ball.
    static glm::vec3 Axis(const engine::SceneCollector::Bone& bone) {
        const glm::vec3 axis = bone.to - bone.from;
        const float length = glm::length(axis);
        return length > 1e-5f ? axis / length : glm::vec3(0, 1, 0);
    }
    // Writes out the index list: every index becomes a vertex of its own, so a quad with 4
    // vertices and 6 indices adds 6. That lets Draw do without an index buffer. `place` turns a
    // shape's vertex into its world position.
    template <class Place>
    void Add(const engine::MeshGeometry& geometry, const engine::Color& color, Place place) {
        for (uint16_t index : geometry.indices)
            vertices_.push_back(
                {place(geometry.vertices[index]), {color.r, color.g, color.b, color.a}});
    }
    void Upload() {
        glGenVertexArrays(1, &array_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(array_);
        // Must be bound before the attribute pointers are set: each pointer remembers the buffer
        // bound at that moment, which is why the binding can be dropped at the end.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    // Locations 0 and 1 are the attributes set in Upload. The text starts right after the bracket
    // because GLSL ES wants #version on the very first line.
    static constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec4 vColor;
out vec3 vFromEye;
void main() {
    vColor = aColor;
    vFromEye = aPosition - uEye;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
    static constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    float visible = clamp(uFog.x - length(vFromEye) * uFog.y, 0.0, 1.0);
    outColor = vec4(mix(uFogColor, vColor.rgb, visible), 1.0);
}
)";

    glm::mat4 viewProjection_;
    std::vector<Vertex> vertices_;
    engine::ShaderProgram program_{"bare scene", kVertex, kFragment};
    GLuint array_ = 0;
    GLuint buffer_ = 0;
};

void BM_RacingFrameDraw(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    auto window = OffscreenWindow();
    if (!window) return state.SkipWithError("no GL ES 3.0 context");
    engine::Screen::SetSize(1080, 1920);
    // The window comes before the renderer, so the renderer is destroyed while the window and its
    // context still exist.
    Race race;
    engine::SceneRenderer renderer;
    const engine::Viewport viewport{0, 0, kWidth, kHeight};
    long draws = 0, triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        race.Step();
        state.ResumeTiming();
        renderer.Draw(race.world(), viewport, GameSession::kFrameSeconds);
        glFinish();
        draws += renderer.drawCalls();
        triangles += renderer.trianglesDrawn();
    }
    const auto frames = static_cast<double>(state.iterations());
    // Draws and triangles vary from frame to frame, so the counters are averages: frames of 30, 32
    // and 34 draws report 32.
    state.counters["draws"] = static_cast<double>(draws) / frames;
    state.counters["triangles"] = static_cast<double>(triangles) / frames;
}
BENCHMARK(BM_RacingFrameDraw)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BareSceneDraw(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    auto window = OffscreenWindow();
    if (!window) return state.SkipWithError("no GL ES 3.0 context");
    engine::Screen::SetSize(1080, 1920);
    Race race;
    // The race is not stepped again: this is the frame right after the warm-up, and every
    // iteration draws the same triangles.
    BareScene bare(race.world(), MainViewProjection());
    for (auto _ : state) {
        bare.Draw();
        glFinish();
    }
    state.counters["draws"] = 1;
    state.counters["triangles"] = static_cast<double>(bare.triangles());
}
BENCHMARK(BM_BareSceneDraw)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
