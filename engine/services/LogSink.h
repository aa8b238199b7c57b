#pragma once
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// Receives every line Debug writes. Sinks are called in the order they were added,
// synchronously, on the calling thread; a sink must not log from inside Write.
class LogSink {
  public:
    virtual ~LogSink() = default;
    // One UTF-8 line, without its trailing newline.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace engine
