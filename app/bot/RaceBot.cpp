#include "app/bot/RaceBot.h"

#include <memory>

#include "app/PlayersRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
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

void RaceBot::BeforeFrame(GameSession&) {
    if (releaseAt_) {
        engine::Input::QueueRelease(*releaseAt_);
        releaseAt_.reset();
        return;
    }
    if (role_ == Role::Autoplay && TapMenuButton()) return;
    PlayRace();
}

bool RaceBot::TapMenuButton() {
    const RunnerUIController* hud = RunnerUIController::Instance;
    if (!hud) return false;
    const engine::Button* buttons[] = {hud->StartBtn.get(), hud->ReceiveBtn.get(),
                                       hud->GoldThanksBtn.get(), BoxCloseButton(*hud)};
    for (const engine::Button* button : buttons)
        if (Tap(button)) return true;
    return false;
}

void RaceBot::PlayRace() {
    const RunnerGameController* game = RunnerGameController::Instance;
    const RunnerUIController* hud = RunnerUIController::Instance;
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    if (!game || !game->GameStart || !hud || !loader) {
        jumpedInZone_ = false;
        return;
    }
    if (loader->nowGameType == GameType::GUIDE_TYPE) {
        if (engine::Time::timeScale() == 0) Tap(hud->JumpBtn.get());
        return;
    }
    const PlayerController* runner = PlayersRunner();
    if (!runner) return;
    if (!runner->isEnterJumpRegion) {
        jumpedInZone_ = false;
        return;
    }
    if (jumpedInZone_ || !CanTakeOff(*runner) || !WantsTakeOff(strategy_, *runner)) return;
    jumpedInZone_ = Tap(hud->JumpBtn.get());
}

bool RaceBot::Tap(const engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    const auto aim = engine::EventSystem::HitCentre(*button->gameObject());
    if (!aim.hits()) return false;
    engine::Input::QueuePress(aim.centre);
    releaseAt_ = aim.centre;
    return true;
}
