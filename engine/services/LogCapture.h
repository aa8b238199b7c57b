#pragma once
#include <string>
#include <vector>

#include "engine/services/LogSink.h"

namespace engine {

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

// Records lines in memory: for tests, and for the scenario driver's "lines written
// since the previous state" (Take empties it).
class LogCapture : public LogSink {
  public:
    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<LogEntry> Take();
    void Clear() { entries_.clear(); }
    // Entries of one level, texts only, in order.
    std::vector<std::string> Texts(LogLevel level) const;

  private:
    std::vector<LogEntry> entries_;
};

}  // namespace engine
