#pragma once
#include <cstdio>
#include <filesystem>

#include "engine/services/LogSink.h"

namespace engine {

// Appends lines to a file, in the stderr sink's form, flushed after each line so a
// crash keeps everything logged before it. If the file cannot be opened the sink
// writes nothing (see IsOpen).
class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(const std::filesystem::path& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace engine
