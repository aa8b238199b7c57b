#include "app/bot/RaceBot.h"

#include <memory>

#include "app/GameSession.h"
#include "app/PlayersRunner.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/JumpRegion.h"
#include "race/PlayerController.h"
#include "ui/BoxUI.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Rank.h"

namespace {

const Bot::FactoryRegistration kRaceBot{
    [](BotStrategy strategy, Bot::Role role) { return std::make_unique<RaceBot>(strategy, role); }};

bool IsRecorded(const PlayerController& runner, JumpRegionType type) {
    return runner.JumpRegion && runner.JumpRegion->jumpRegionType == type;
}

const engine::Button* BoxCloseButton(const RunnerUIController& hud) {
    if (!hud.UI_Rank || !hud.UI_Rank->BoxGO) return nullptr;
    const BoxUI* box = hud.UI_Rank->BoxGO->GetComponent<BoxUI>();
    return box ? box->BoxCloseBtn.get() : nullptr;
}

// Whether the strategy takes off now, for the player's runner inside a jump zone.
bool WantsTakeOff(BotStrategy strategy, const PlayerController& runner) {
    switch (strategy) {
        case BotStrategy::Perfect:
            return IsRecorded(runner, JumpRegionType::PrefectJumpRegion);
        case BotStrategy::Great:
            return IsRecorded(runner, JumpRegionType::GreateJumpRegion);
        case BotStrategy::Early:
            return true;
        case BotStrategy::Never:
            break;
    }
    return false;
}

}  // namespace

void RaceBot::BeforeFrame(GameSession& session) {
    if (releaseAt_) {
        engine::Input::QueueRelease(*releaseAt_);
        releaseAt_.reset();
        return;
    }
    const engine::World& world = session.world();
    if (role_ == Role::Autoplay && TapMenuButton(world)) return;
    PlayRace(world);
}

bool RaceBot::TapMenuButton(const engine::World& world) {
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud) return false;
    const engine::Button* buttons[] = {hud->StartBtn.get(), hud->ReceiveBtn.get(),
                                       hud->GoldThanksBtn.get(), BoxCloseButton(*hud)};
    for (const engine::Button* button : buttons)
        if (Tap(world, button)) return true;
    return false;
}

void RaceBot::PlayRace(const engine::World& world) {
    const RunnerGameController* game = RunnerGameController::Instance;
    const RunnerUIController* hud = RunnerUIController::Instance;
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    if (!game || !game->GameStart || !hud || !loader) {
        jumpedInZone_ = false;
        return;
    }
    if (loader->nowGameType == GameType::GUIDE_TYPE) {
        if (engine::Time::timeScale() == 0) Tap(world, hud->JumpBtn.get());
        return;
    }
    const PlayerController* runner = PlayersRunner();
    if (!runner) return;
    if (!runner->isEnterJumpRegion) {
        jumpedInZone_ = false;
        return;
    }
    if (jumpedInZone_ || !CanTakeOff(*runner) || !WantsTakeOff(strategy_, *runner)) return;
    jumpedInZone_ = Tap(world, hud->JumpBtn.get());
}

bool RaceBot::Tap(const engine::World& world, const engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    const engine::GameObject& widget = *button->gameObject();
    const auto* events = world.FindSystem<engine::EventSystem>();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(widget.transform());
    if (!events || !rect || !events->IsHittable(widget)) return false;
    const engine::Vector2 centre = engine::Canvas::ScreenRect(*rect).center();
    engine::Input::QueuePress(centre);
    releaseAt_ = centre;
    return true;
}
