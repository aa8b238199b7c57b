#pragma once
// What the web page's scripts (tests, tools) may ask the running game, as functions
// exported to JavaScript; index.html wraps them as window.sprintState() and friends.
// Each answers in JSON, null while no game runs:
//   WebStateReport()       the `state` report, as the scenario driver prints it
//   WebWidgetCentre(name)  {x, y}: the centre of a widget in logical screen pixels
//                          (origin bottom left), named as in scripts, where a tap
//                          reaches it; null if it is hidden, covered or unknown
//   WebWidgetRect(name)    {x, y, width, height}: the rectangle of a shown widget, x and
//                          y its lower left corner; null if it is hidden or unknown
//   WebJumpRegion()        the type of the jump region the player's runner could take
//                          off in right now, or null
class GameSession;

extern "C" {
const char* WebStateReport();
const char* WebWidgetCentre(const char* name);
const char* WebJumpRegion();
}

class WebProbe {
  public:
    // From the very start, so the report's `log` holds the start-up lines too.
    static void StartLog();
    static void Attach(GameSession& session);
};
