#pragma once
#include <stdexcept>

// A scenario command that cannot be carried out: unknown command, bad arguments, a
// widget that cannot be found or hit, a failed `until`. The driver adds the script
// line number and ends the run with status 1. Command handlers registered from
// app/ throw it too.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
