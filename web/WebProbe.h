#pragma once
// What the web page's scripts (tests, tools) may ask the running game, as functions
// exported to JavaScript; index.html wraps them as window.sprintState() and friends.
// Each answers in JSON, null while no game runs:
//   WebStateReport()       the `state` report, as the scenario driver prints it
//   WebWidgetCentre(name)  {x, y}: the centre of a shown widget in logical screen
//                          pixels (origin bottom left), named as in scripts; null if
//                          it is hidden or unknown
//   WebWidgetRect(name)    {x, y, width, height}: the same widget's rectangle, x and y
//                          its lower left corner
//   WebJumpRegion()        the type of the jump region the player's runner could take
//                          off in right now, or null
class GameSession;

class WebProbe {
  public:
    // From the very start, so the report's `log` holds the start-up lines too.
    static void StartLog();
    static void Attach(GameSession& session);
};
