#pragma once
// The autoplay bot: plays for the player in the headless game. The driver's
// `bot STRATEGY` command and `--autoplay` create one through the factory that the
// race code installs (from a file in app/, since game folders do not include app/):
//
//   static const Bot::FactoryRegistration kBot{
//       [](BotStrategy s, Bot::Role role) { return std::make_unique<RaceBot>(s, role); }};
//
// Until a factory is installed, both report that no bot exists yet. The race scene's
// bot is RaceBot.
#include <functional>
#include <memory>

#include "app/bot/BotStrategy.h"

class GameSession;

class Bot {
  public:
    // JumpOnly: only presses jump during a race (`bot` command; the script does the
    // menus). Autoplay: also taps start, leaves the results by the collect button and
    // closes the box, race after race (`--autoplay`).
    enum class Role { JumpOnly, Autoplay };
    using Factory = std::function<std::unique_ptr<Bot>(BotStrategy, Role)>;

    virtual ~Bot() = default;
    // Called before every frame the session steps, with that session; may queue
    // pointer samples on engine::Input for the coming frame. A bot is made anew after
    // each `restart`, so it may keep Refs into the session's world.
    virtual void BeforeFrame(GameSession& session) = 0;

    // Replaces the factory (an empty one removes it) and returns the one it replaced.
    // Call at static initialisation or from a test.
    static Factory SetFactory(Factory factory);
    static bool Available();
    // Null when no factory is installed.
    static std::unique_ptr<Bot> Create(BotStrategy strategy, Role role);

    // Installs a factory for its own lifetime, then puts back the one it replaced, so
    // that a test's local registration (an empty one included) never removes the game's.
    class FactoryRegistration {
      public:
        explicit FactoryRegistration(Factory factory) : replaced_(SetFactory(std::move(factory))) {}
        ~FactoryRegistration() { SetFactory(std::move(replaced_)); }
        FactoryRegistration(const FactoryRegistration&) = delete;
        FactoryRegistration& operator=(const FactoryRegistration&) = delete;

      private:
        Factory replaced_;
    };
};
