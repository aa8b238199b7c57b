/*
 * Appends each log line to a file opened in binary append mode, so earlier contents stay, and
 * closes it when the sink is destroyed.
 */
#include "engine/services/FileLogSink.h"

#include "engine/services/LogLine.h"

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "ab")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    if (!file_) return;
    LogLine line(level, text);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
