#pragma once
// The game's log. Every line goes to each sink in turn: by default only the stderr
// sink; a file sink and test captures are added with AddSink. Texts are UTF-8 and
// written byte for byte, whatever script they are in.
#include <memory>
#include <string_view>

#include "engine/services/LogSink.h"

namespace engine {

class Debug {
  public:
    static void Log(std::string_view text) { Write(LogLevel::Info, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    // A fault of the platform under the game (the store, assets, start-up) that the
    // person running it must see: an error line that also reaches stderr while the
    // stderr sink is silenced, as headless runs do.
    static void LogEngineError(std::string_view text);
    // While one lives, engine errors reach stderr only through the sinks: its owner
    // gathers them into a report of its own (a launch that fails says so in one line).
    class EngineErrorsHeld {
      public:
        EngineErrorsHeld() { ++holds_; }
        ~EngineErrorsHeld() { --holds_; }
        EngineErrorsHeld(const EngineErrorsHeld&) = delete;
        EngineErrorsHeld& operator=(const EngineErrorsHeld&) = delete;
    };
    static void Write(LogLevel level, std::string_view text);

    // Debug shares ownership of the sink until it is removed. Adding a sink twice is
    // a no-op; removing one that is not there too.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The stderr sink is on at start-up; tests and the scenario driver may silence it.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

  private:
    static inline int holds_ = 0;
};

}  // namespace engine
