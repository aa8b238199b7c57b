#pragma once
// The autoplay bot of the race scene. It looks at what the player sees and at what
// the game knows of the player's runner (its recorded jump region, whether it is in a
// jump zone, its state and animation), and acts only as a player does: a press and a
// release at the centre of a widget that a pointer there would hit, queued on
// engine::Input one sample per frame. It never writes a game field.
//
// Jumps. The jump button acts on press: the request is raised in the frame of the
// press and the runner takes off at its next running physics step, at most two steps
// after the bot saw it where its strategy wants to take off. Every jump region is
// deeper than that at top speed, so pressing as soon as the runner is there grades
// the jump as the strategy means. The bot presses only while the runner runs and its
// animator is back in "run" (a press made earlier would wait and take off later, at
// another place), and at most once per jump zone (from a jump checkpoint to its exit).
//
// The guided race is the guide's: the bot presses the jump button whenever the race
// stands paused (time scale 0) with the button usable, whatever its strategy, and
// makes no jump of its own.
//
// Role Autoplay also plays the menus: it taps StartBtn on the ready screen, leaves the
// results by ReceiveBtn (normal) or GoldThanksBtn (gold level), and closes the treasure
// box by its BoxCloseBtn. It never asks for a rewarded video.
//
// A bot acts before the frames the driver steps; a script that clicks while a bot is on
// shares the pointer with it.
#include <optional>

#include "app/bot/Bot.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Button;
}  // namespace engine

class RaceBot : public Bot {
  public:
    RaceBot(BotStrategy strategy, Role role) : strategy_(strategy), role_(role) {}

    void BeforeFrame(GameSession& session) override;

  private:
    // A tap on the first menu button on screen; false when none is.
    bool TapMenuButton();
    void PlayRace();
    // Presses at the button's centre when it is shown, interactable and not covered; the
    // release follows on the next frame.
    bool Tap(const engine::Button* button);

    BotStrategy strategy_;
    Role role_;
    // Where the click in progress releases.
    std::optional<engine::Vector2> releaseAt_;
    // The bot has pressed jump in the jump zone the runner is in.
    bool jumpedInZone_ = false;
};
