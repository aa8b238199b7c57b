#include "engine/services/Debug.h"

#include <algorithm>
#include <vector>

#include "engine/services/StderrLogSink.h"

namespace engine {
namespace {

struct Sinks {
    std::shared_ptr<LogSink> stderrSink = std::make_shared<StderrLogSink>();
    std::vector<std::shared_ptr<LogSink>> list{stderrSink};
};

// Built on first use, so logging from another file's static initialiser is safe.
Sinks& sinks() {
    static Sinks instance;
    return instance;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    // Sinks are called through copies so that one removing a sink mid-line (itself
    // included) cannot free it while in use; the usual single sink needs no vector.
    const auto& list = sinks().list;
    if (list.size() == 1) {
        const std::shared_ptr<LogSink> only = list.front();
        only->Write(level, text);
        return;
    }
    const std::vector<std::shared_ptr<LogSink>> snapshot = list;
    for (const auto& sink : snapshot) sink->Write(level, text);
}

void Debug::LogEngineError(std::string_view text) {
    Write(LogLevel::Error, text);
    if (holds_ == 0 && !StderrEnabled()) sinks().stderrSink->Write(LogLevel::Error, text);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    auto& list = sinks().list;
    if (!sink || std::find(list.begin(), list.end(), sink) != list.end()) return;
    list.push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::erase(sinks().list, sink);
}

void Debug::SetStderrEnabled(bool enabled) {
    if (enabled) {
        AddSink(sinks().stderrSink);
    } else {
        RemoveSink(sinks().stderrSink);
    }
}

bool Debug::StderrEnabled() {
    const auto& list = sinks().list;
    return std::find(list.begin(), list.end(), sinks().stderrSink) != list.end();
}

}  // namespace engine
