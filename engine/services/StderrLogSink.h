#pragma once
#include "engine/services/LogSink.h"

namespace engine {

// Writes "text\n", or "[error] text\n" for errors, to standard error in one call so
// that lines from several processes do not interleave mid-line.
class StderrLogSink : public LogSink {
  public:
    void Write(LogLevel level, std::string_view text) override;
};

}  // namespace engine
