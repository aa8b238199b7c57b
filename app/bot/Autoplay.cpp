/*
 * Plays races back to back in one session and turns the outcome into an exit status. Run checks
 * that a bot and the results condition exist before it sets the clock or builds the session.
 * PlayRaces then steps frames until the condition turns true, once for each race.
 */
#include "app/bot/Autoplay.h"

#include <ostream>

#include "app/bot/Bot.h"
#include "app/driver/DrivenFrame.h"
#include "app/driver/DriverConditions.h"
#include "app/driver/StateReport.h"
#include "engine/services/Clock.h"
#include "engine/services/StopRequest.h"

int Autoplay::Run(BotStrategy strategy, int races, std::ostream& err) {
    const auto* results = DriverConditions::Find("results");
    if (!Bot::Available() || !results) {
        err << "sprint-hurdles: --autoplay: the race cannot be played (no "
            << (Bot::Available() ? "'results' condition" : "bot") << " is registered)" << std::endl;
        return 1;
    }
    engine::Clock::Set(engine::Clock::SystemNow());
    StateReport report;
    GameSession session(config_);
    const std::unique_ptr<Bot> bot = Bot::Create(strategy, Bot::Role::Autoplay);
    if (!bot) {
        err << "sprint-hurdles: --autoplay: the bot factory made no bot" << std::endl;
        return 1;
    }
    int status = 0;
    try {
        status = PlayRaces(session, *bot, report, races, err);
    } catch (const ViewClosed&) {
        // A closed window counts as a normal end, even in the middle of a race.
        status = 0;
    }
    // Every way out ends at the final save point.
    return GameSession::StatusAfterSave(session.SaveProgress(), status, err);
}

int Autoplay::PlayRaces(GameSession& session, Bot& bot, StateReport& report, int races,
                        std::ostream& err) {
    const auto* results = DriverConditions::Find("results");
    const int limit = static_cast<int>(kRaceLimitSeconds / GameSession::kFrameSeconds);
    // Read before the first frame, so results already open at the start do not count as a finished
    // race.
    bool shown = (*results)();
    for (int race = 1; race <= races; ++race) {
        for (int frames = 0;; ++frames) {
            // Counts stepped frames, not wall time, and starts again from 0 for each race.
            if (frames == limit) {
                err << "sprint-hurdles: --autoplay: race " << race
                    << " did not reach its results within " << kRaceLimitSeconds << " s"
                    << std::endl;
                return 1;
            }
            if (const std::string stop = engine::StopRequest::Take(); !stop.empty()) {
                err << "sprint-hurdles: --autoplay: stopped by " << stop << " in race " << race
                    << std::endl;
                return 1;
            }
            StepDrivenFrame(session, &bot, view_);
            // Only the change from false to true ends a race. The results stay open into the next
            // race's first frames, which must not count again.
            const bool was = shown;
            shown = (*results)();
            if (shown && !was) break;
        }
        out_ << report.TakeLine() << std::endl;
    }
    return 0;
}
