#pragma once
// A request from outside to end the game: SIGTERM (a logout, a service manager, a
// test harness) or SIGINT at a terminal. The handler only notes it; the front ends
// ask between frames and end through their final save point, as a quit would.
#include <csignal>
#include <string>

namespace engine {

class StopRequest {
  public:
    // Handlers for both signals. Without SA_RESTART, so that a wait on the script's
    // next line ends too.
    static void Install();
    // Whether a request is pending, without consuming it.
    static bool Pending() { return signal_ != 0; }
    // The pending request's signal name ("SIGTERM"), consumed; empty when none.
    static std::string Take();

  private:
    static void Note(int signal);
    static inline volatile std::sig_atomic_t signal_ = 0;
};

}  // namespace engine
