/*
 * Lays out prefix, text and newline as one contiguous block.
 */
#include "engine/services/LogLine.h"

#include <cstring>

namespace engine {

LogLine::LogLine(LogLevel level, std::string_view text) {
    const std::string_view prefix = level == LogLevel::Error ? kErrorPrefix : std::string_view{};
    size_ = prefix.size() + text.size() + 1;
    char* out = stack_;
    // data() picks the buffer by whether heap_ is empty, so heap_ must stay empty for lines of up
    // to 256 bytes, newline included.
    if (size_ > sizeof(stack_)) {
        heap_.resize(size_);
        out = heap_.data();
    }
    if (!prefix.empty()) std::memcpy(out, prefix.data(), prefix.size());
    if (!text.empty()) std::memcpy(out + prefix.size(), text.data(), text.size());
    out[size_ - 1] = '\n';
}

}  // namespace engine
