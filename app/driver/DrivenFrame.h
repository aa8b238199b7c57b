#pragma once
// One frame of a run that a script or the autoplay bot plays: the bot acts on what it
// sees, the session steps one fixed frame, the view (the window) shows it. Without a
// bot or a view that part is left out.
class Bot;
class DriverView;
class GameSession;

// Throws what DriverView::Present throws.
void StepDrivenFrame(GameSession& session, Bot* bot, DriverView* view);
