#include "app/bot/Autoplay.h"

#include <ostream>

#include "app/bot/Bot.h"
#include "app/driver/DrivenFrame.h"
#include "app/driver/DriverConditions.h"
#include "app/driver/StateReport.h"
#include "engine/services/Clock.h"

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
    const int limit = static_cast<int>(kRaceLimitSeconds / GameSession::kFrameSeconds);
    bool shown = (*results)();
    for (int race = 1; race <= races; ++race) {
        for (int frames = 0;; ++frames) {
            if (frames == limit) {
                err << "sprint-hurdles: --autoplay: race " << race
                    << " did not reach its results within " << kRaceLimitSeconds << " s"
                    << std::endl;
                return 1;
            }
            StepDrivenFrame(session, bot.get(), view_);
            const bool was = shown;
            shown = (*results)();
            if (shown && !was) break;
        }
        out_ << report.TakeLine() << std::endl;
    }
    if (const std::string unsaved = session.SaveProgress(); !unsaved.empty()) {
        err << "sprint-hurdles: " << unsaved << std::endl;
        return 1;
    }
    return 0;
}
