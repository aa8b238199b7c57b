/*
 * Stores a copy of each line with its level in arrival order; Take hands the list over and leaves
 * it empty, while Texts copies from it.
 */
#include "engine/services/LogCapture.h"

#include <utility>

namespace engine {

void LogCapture::Write(LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
}

std::vector<LogEntry> LogCapture::Take() {
    return std::exchange(entries_, {});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& entry : entries_) {
        if (entry.level == level) texts.push_back(entry.text);
    }
    return texts;
}

}  // namespace engine
