#pragma once
// The `state` line: one JSON object built from named contributors. Its own keys are
// `frame` (frames of the current session), `time` (scaled game seconds), `time_scale`,
// `prefs` (every preference key of the game, null where absent) and `log` (lines
// written since the previous Take, errors prefixed "[error] "); every other key
// comes from a contributor registered from a file in app/:
//
//   using Json = std::optional<nlohmann::json>;
//   static const StateReport::Registration kCoinText{"coin_text", []() -> Json {
//       if (!CoinLabel::instance) return std::nullopt;  // key left out
//       return CoinLabel::instance->text; }};
//
// A contributor returns nullopt to leave its key out (its part is not in the scene);
// it is called only while a session's world is current and must not change the game.
// Keys come out sorted, so equal games give byte-identical lines.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/driver/StaticRegistry.h"

namespace engine {
class LogCapture;
}

class StateReport
    : public StaticRegistry<StateReport, std::function<std::optional<nlohmann::json>()>> {
  public:
    // Starts capturing the log: `log` holds the lines written since the previous Take.
    StateReport();
    ~StateReport();
    StateReport(const StateReport&) = delete;
    StateReport& operator=(const StateReport&) = delete;

    nlohmann::json Take();
    // Take() as one line of JSON (no newline); UTF-8 kept as is, invalid bytes replaced.
    std::string TakeLine();

  private:
    std::shared_ptr<engine::LogCapture> capture_;
};
