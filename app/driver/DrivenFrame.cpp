/*
 * The bot goes first, so the input it queues is there for the step that follows.
 */
#include "app/driver/DrivenFrame.h"

#include "app/GameSession.h"
#include "app/bot/Bot.h"
#include "app/driver/DriverView.h"

void StepDrivenFrame(GameSession& session, Bot* bot, DriverView* view) {
    if (bot) bot->BeforeFrame(session);
    session.Step();
    if (view) view->Present(session);
}
