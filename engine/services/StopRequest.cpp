/*
 * Keeps the latest stop signal in one flag, written by the handler and cleared by Take.
 */
#include "engine/services/StopRequest.h"

#include <signal.h>

namespace engine {

void StopRequest::Install() {
    struct sigaction action {};
    action.sa_handler = &StopRequest::Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

std::string StopRequest::Take() {
    const int signal = signal_;
    // Cleared before the name is returned, so one request is reported once.
    signal_ = 0;
    if (signal == 0) return {};
    return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

void StopRequest::Note(int signal) {
    signal_ = signal;
}

}  // namespace engine
