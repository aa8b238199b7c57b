#pragma once
// The autoplay bot of the race scene. It looks at what the player sees and at what
// the game knows of the player's runner (its recorded jump region, whether it is in a
// jump zone, its state and animation, where it is on the track), and acts only as a
// player does: a press and a release at the centre of a widget that a pointer there
// would hit, queued on engine::Input one sample per frame. It never writes a game field.
//
// Jumps. The jump button acts on press: the request is raised in the frame of the
// press and the runner takes off at its next running physics step, at most two steps
// after the bot saw it where its strategy wants to take off. Every jump region is
// deeper than that at top speed, so pressing as soon as the runner is there grades
// the jump as the strategy means. The zone strategies (perfect, great, late) press
// only while the runner runs and its animator is back in "run" (a press made earlier
// would wait and take off later, at another place), and at most once per jump zone
// (from a jump checkpoint to its exit). Early presses once per hurdle, shortly before
// its jump checkpoint. Human presses once per hurdle at the moment its aim and its
// error say, whatever the runner does then, as a person would; its errors come from
// the game's random stream, so a seed replays them.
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
#include <vector>

#include "app/bot/Bot.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Button;
}  // namespace engine

class PlayerController;

class RaceBot : public Bot {
  public:
    RaceBot(BotStrategy strategy, Role role) : strategy_(strategy), role_(role) {}

    void BeforeFrame(GameSession& session) override;

  private:
    // Along the track (+z), for one hurdle of the layout.
    struct HurdleMarks {
        float zoneStart = 0;      // where its jump checkpoint begins
        float perfectMiddle = 0;  // the middle of where a take-off grades Perfect
    };

    // A tap on the first menu button on screen; false when none is.
    bool TapMenuButton();
    void PlayRace();
    // Whether the strategy presses jump in this frame.
    bool WantsPress(const PlayerController& runner);
    bool WantsZonePress(const PlayerController& runner);
    bool WantsEarlyPress(const PlayerController& runner);
    bool WantsHumanPress(const PlayerController& runner);
    void ResetRace();
    // Presses at the button's centre when it is shown, interactable and not covered; the
    // release follows on the next frame.
    bool Tap(const engine::Button* button);

    BotStrategy strategy_;
    Role role_;
    // Where the click in progress releases.
    std::optional<engine::Vector2> releaseAt_;
    // The bot has pressed jump in the jump zone the runner is in.
    bool jumpedInZone_ = false;
    // The runner has had a region recorded in the jump zone it is in.
    bool regionSeenInZone_ = false;
    // The bot has seen the race running (read its layout, made its start tap).
    bool raceBegun_ = false;
    // The layout's hurdles in running order, read at the race's first frame, and the
    // first one the bot has not pressed for yet.
    std::vector<HurdleMarks> hurdles_;
    size_t nextHurdle_ = 0;
    // Human: the error drawn for the next hurdle, in seconds (late when positive).
    std::optional<float> reactionError_;
};
