#pragma once
// `--autoplay STRATEGY --races N`: the bot plays N races in a row from the saved
// progress, and one `state` line is printed each time the results open (the moment
// the `results` condition turns true). It needs the race code's Bot factory and its
// `results` condition; without either it says which is not registered. The local
// clock starts at the system's time and goes on with frame time.
#include <iosfwd>

#include "app/GameSession.h"
#include "app/bot/BotStrategy.h"
#include "app/driver/DriverView.h"

class Bot;
class StateReport;

class Autoplay {
  public:
    // Frame time one race may take before the run is reported as stuck.
    static constexpr double kRaceLimitSeconds = 600;

    // A view (the window) sees every frame.
    Autoplay(GameSession::Config config, std::ostream& out, DriverView* view = nullptr)
        : config_(std::move(config)), out_(out), view_(view) {}

    // 0 after `races` results (or a closed window); 1 after one error line on err (a
    // stuck race, SIGTERM or SIGINT, progress that could not be saved at the end).
    int Run(BotStrategy strategy, int races, std::ostream& err);

  private:
    int PlayRaces(GameSession& session, Bot& bot, StateReport& report, int races,
                  std::ostream& err);

    GameSession::Config config_;
    std::ostream& out_;
    DriverView* view_;
};
