/*
 * Lays out one log line, cutting overlong text first and using the heap only when 256 bytes are
 * too few.
 */
#include "engine/services/LogLine.h"

#include <cstring>

namespace engine {

std::string LogLine::Capped(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    // text[cut] is the first byte dropped. While it continues a character, the cut moves back:
    // with most 1000 and a three-byte character at 998..1000, it ends at 998.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size() - cut) +
           " more bytes)";
}

LogLine::LogLine(LogLevel level, std::string_view whole) {
    const std::string capped = whole.size() > kLongest ? Capped(whole) : std::string();
    // The view may point into capped, which therefore has to live until the copy below.
    const std::string_view text = capped.empty() ? whole : std::string_view(capped);
    const std::string_view prefix = level == LogLevel::Error ? kErrorPrefix : std::string_view{};
    size_ = prefix.size() + text.size() + 1;
    char* out = stack_;
    if (size_ > sizeof(stack_)) {
        heap_.resize(size_);
        out = heap_.data();
    }
    if (!prefix.empty()) std::memcpy(out, prefix.data(), prefix.size());
    if (!text.empty()) std::memcpy(out + prefix.size(), text.data(), text.size());
    out[size_ - 1] = '\n';
}

}  // namespace engine
