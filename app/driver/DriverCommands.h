#pragma once
// Script commands whose subsystem lives outside app/'s own code, by command name.
// The driver checks the syntax of the commands it knows (`ads fill on|off`,
// `ads fail rewarded|interstitial|banner`) before calling the handler; a command
// with no handler registered is an error. The handler gets
// the whole line (word 0 is the command) and throws ScriptError to fail the run:
//
//   static const DriverCommands::Registration kAds{"ads", [](const ScriptLine& line) {
//       if (line[1] == "fill") SimulatedNetwork::SetFill(line[2] == "on"); else ...; }};
#include <functional>

#include "app/driver/ScriptLine.h"
#include "app/driver/StaticRegistry.h"

class DriverCommands
    : public StaticRegistry<DriverCommands, std::function<void(const ScriptLine&)>> {};
