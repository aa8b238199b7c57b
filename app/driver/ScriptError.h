#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// A scenario command that cannot be carried out: unknown command, bad arguments, a
// widget that cannot be found or hit, a failed `until`. The driver adds the script
// line number and ends the run with status 1. Command handlers registered from
// app/ throw it too.
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(std::string_view what) : std::runtime_error(Printable(what)) {}

    // Control characters as \xNN: what() is read up to its first NUL, and the error
    // line must show the whole of a script's word.
    static std::string Printable(std::string_view text) {
        std::string shown;
        for (const char c : text) {
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
                shown += c;
                continue;
            }
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            shown += escaped;
        }
        return shown;
    }
};
