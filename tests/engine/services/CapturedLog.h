/*
 * Ties a LogCapture sink to a scope: the constructor mutes stderr and registers the sink, and the
 * destructor undoes both, so a test that returns early still leaves Debug as it was.
 */
#pragma once
// For tests: records every Debug line while in scope and keeps them off stderr.
#include <memory>

#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"

namespace log_test {

class CapturedLog {
  public:
    CapturedLog() : stderrWasOn_(engine::Debug::StderrEnabled()) {
        engine::Debug::SetStderrEnabled(false);
        engine::Debug::AddSink(capture_);
    }
    ~CapturedLog() {
        engine::Debug::RemoveSink(capture_);
        engine::Debug::SetStderrEnabled(stderrWasOn_);
    }
    // A copy would share the sink, and its destructor would unregister it while the original is
    // still recording.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    engine::LogCapture* operator->() const { return capture_.get(); }
    std::size_t Errors() const { return capture_->Texts(engine::LogLevel::Error).size(); }

  private:
    std::shared_ptr<engine::LogCapture> capture_ = std::make_shared<engine::LogCapture>();
    bool stderrWasOn_;
};

}  // namespace log_test
