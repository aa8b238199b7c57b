/*
 * Formats through the same LogLine as the file sink, but without an explicit flush.
 */
#include "engine/services/StderrLogSink.h"

#include <cstdio>

#include "engine/services/LogLine.h"

namespace engine {

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    LogLine line(level, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace engine
