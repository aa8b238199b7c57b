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
    // A line longer than this is cut: an error repeating what it refused (a 10 MB
    // script token, a damaged file's text) must stay one readable line.
    static constexpr std::size_t kLongest = 1000;

    // The text, or its first `most` bytes (whole UTF-8 characters) and how much more
    // there was.
    static std::string Capped(std::string_view text, std::size_t most = kLongest);

    LogLine(LogLevel level, std::string_view text);
    const char* data() const { return heap_.empty() ? stack_ : heap_.data(); }
    std::size_t size() const { return size_; }

  private:
    char stack_[256];
    std::string heap_;
    std::size_t size_ = 0;
};

}  // namespace engine
