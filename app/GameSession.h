#pragma once
// One launch of the game: a world holding the race scene, with the preference store
// of a data directory bound to PlayerPrefs. `restart` is destroying the session and
// making a new one with the same Config. Frames have a fixed length of 1/60 s, as
// both scaled-before and real time, so a run is reproducible from its seed; the local
// clock ticks with them. One session exists at a time (its world is the current one).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"

class GameSession {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr std::string_view kRaceScene = "Scenes/Race";

    using SceneBuilder = std::function<void(engine::World&)>;
    struct Config {
        std::filesystem::path dataDir;  // holds the store's file; created when missing
        // Fills the new world; empty loads kRaceScene. Tests build small scenes here.
        SceneBuilder buildScene;
        // A window draws the runners' skeletons, so the animator writes their poses.
        bool drawn = false;
        int screenWidth = engine::Screen::Size{}.width;
        int screenHeight = engine::Screen::Size{}.height;
    };

    // Opens the store and binds it to PlayerPrefs, makes the world (and with it the
    // engine::Session that holds the run's state) on the config's screen and builds the scene.
    // Throws std::runtime_error when the scene cannot be loaded (a store that cannot be opened is
    // replaced as PrefsStore describes).
    explicit GameSession(Config config);
    // Destroys the world, then unbinds and closes the store.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame of kFrameSeconds; the window's loop gives real frame times instead.
    void Step(float frameSeconds = kFrameSeconds);
    // The final save point of every front end (a quit, a closed window, the end of a
    // script or of the autoplay, SIGTERM, the web page hiding), also a last try at
    // saving what the store could not: "" when all progress of this launch is on
    // disk, else one line saying why it is not.
    std::string SaveProgress();

    engine::World& world() { return *world_; }
    engine::PrefsStore& store() { return *store_; }
    const Config& config() const { return config_; }

    // How a run ends after its final save point: `status`, or 1 after one line on err
    // when `unsaved` (SaveProgress's answer) says that progress was lost.
    static int StatusAfterSave(const std::string& unsaved, int status, std::ostream& err);

  private:
    Config config_;
    std::shared_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::World> world_;
};
