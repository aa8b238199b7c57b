#pragma once
// The text form shared by the stream sinks: an optional level prefix, the text and a
// newline, built in a stack buffer for the common short line so that logging does
// not allocate.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/services/LogSink.h"

namespace engine {

class LogLine {
  public:
    static constexpr std::string_view kErrorPrefix = "[error] ";

    LogLine(LogLevel level, std::string_view text);
    const char* data() const { return heap_.empty() ? stack_ : heap_.data(); }
    std::size_t size() const { return size_; }

  private:
    char stack_[256];
    std::string heap_;
    std::size_t size_ = 0;
};

}  // namespace engine
