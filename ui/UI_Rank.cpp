/*
 * Switches the race screen's panels by turning their objects on and off, and writes the results
 * into their labels and ranking rows. No method remembers which panel is open: each switch sets
 * the panels it cares about outright, so it works from whichever one was showing. What the results
 * say is read at call time from the flow controllers, so the outcome must be settled there before
 * OpenOutGame runs. References left unset in the scene are skipped, not treated as errors.
 */
#include "ui/UI_Rank.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/RunnerGameController.h"
#include "flow/RunnerLoadController.h"
#include "race/PlayerController.h"
#include "ui/BoxUI.h"
#include "ui/GameSound.h"
#include "ui/RunnerUIController.h"
#include "ui/UI_Level.h"

ENGINE_REGISTER_COMPONENT(UI_Rank);

namespace {

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// Child `index` of a ranking row, when it is there and has a T.
template <class T>
T* Cell(const engine::Transform& row, int index) {
    // Only the upper end is checked, so callers must pass an index of 0 or more; a row with too
    // few children gives null, which SetText and the flag branch accept.
    if (index >= row.childCount()) return nullptr;
    return row.GetChild(index)->gameObject()->GetComponent<T>();
}

void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void UI_Rank::Reflect(engine::FieldVisitor& v) {
    v.Field("InGame", InGame);
    v.Field("RankingImage", RankingImage);
    v.Field("CurrentTimeText", CurrentTimeText);
    v.Field("OutGame", OutGame);
    v.Field("MessageInfo", MessageInfo);
    v.Field("RankList", RankList);
    v.Field("ReadyGame", ReadyGame);
    v.Field("NormalJiesuan", NormalJiesuan);
    v.Field("GoldJiesuan", GoldJiesuan);
    v.Field("GoldNum", GoldNum);
    v.Field("BoxGO", BoxGO);
    v.Field("WinButton", WinButton);
    v.Field("ReplayButton", ReplayButton);
    v.Field("rowSprites", rowSprites);
}

void UI_Rank::CloseAll() {
    SetShown(InGame, false);
    SetShown(MessageInfo, false);
    SetShown(OutGame, false);
    SetShown(ReadyGame, true);
    SetShown(GoldJiesuan, false);
    // LevelUp works from the saved level, so a level just won must be stored before CloseAll is
    // called, or the bar keeps its old target.
    if (UI_Level::LevelInstance) UI_Level::LevelInstance->LevelUp();
    Sounds::MenuLoop.PlayAsMusic();
    // A menu: the store's slow work (and a retry of what it could not save) goes here.
    engine::PlayerPrefs::Checkpoint();
}

void UI_Rank::OpenInGame() {
    SetShown(InGame, true);
    SetShown(MessageInfo, false);
    SetShown(OutGame, false);
    SetShown(GoldJiesuan, false);
    SetShown(ReadyGame, false);
    // Ends the menu loop that CloseAll started as music.
    engine::Audio::StopMusic();
}

void UI_Rank::OpenOutGame() {
    engine::PlayerPrefs::Checkpoint();
    SetShown(InGame, false);
    SetShown(OutGame, true);
    // Both forms go off before one is chosen, because CloseAll leaves NormalJiesuan on and a gold
    // level after a normal one would otherwise show the two together.
    SetShown(GoldJiesuan, false);
    SetShown(NormalJiesuan, false);
    const RunnerLoadController* loader = RunnerLoadController::Instance;
    if (loader && loader->nowGuanQiaType == GuanQiaType::Gold_Type) {
        SetShown(GoldJiesuan, true);
        ShowGold();
        Sounds::Win.Play();
        return;
    }
    // Without a game controller the race counts as lost, so exactly one of the two button groups
    // is shown.
    const bool won = RunnerGameController::Instance && RunnerGameController::Instance->isFirst;
    SetShown(WinButton, won);
    SetShown(ReplayButton, !won);
    if (won && RunnerUIController::Instance)
        SetShown(RunnerUIController::Instance->SuccessPartical, true);
    SetShown(NormalJiesuan, true);
    (won ? Sounds::Win : Sounds::Lose).Play();
}

void UI_Rank::ShowRankList(const std::vector<engine::Ref<PlayerController>>& _list) {
    if (!RankList) return;
    const engine::Transform& table = *RankList->transform();
    for (size_t i = 0; i < _list.size() && i < static_cast<size_t>(table.childCount()); ++i) {
        const PlayerController* runner = _list[i].get();
        // An empty entry still uses up its place: with the second of three missing, rows 0 and 2
        // are filled as places 1 and 3, and row 1 keeps its old content.
        if (!runner) continue;
        const engine::Transform& row = *table.GetChild(static_cast<int>(i));
        SetText(Cell<engine::Text>(row, 0), std::to_string(i + 1));
        SetText(Cell<engine::Text>(row, 1), runner->MyselfName);
        if (engine::Image* flag = Cell<engine::Image>(row, 2)) {
            flag->sprite = runner->Nationality;
            // The flag gets its sprite but its object is switched off, so filling a row leaves the
            // flag hidden.
            flag->gameObject()->SetActive(false);
        }
        SetText(Cell<engine::Text>(row, 3), FormatTime(runner->RankTime));
        ShowRowAsOwn(row, runner->PlayerType == PlayerType::Player);
    }
}

// Rows are reused from race to race, so other runners' rows are set as well; otherwise a row that
// was once the player's would keep his background. A missing sprite leaves the background as it
// is.
void UI_Rank::ShowRowAsOwn(const engine::Transform& row, bool own) const {
    auto* background = row.gameObject()->GetComponent<engine::Image>();
    const size_t look = own ? 1 : 0;
    if (background && look < rowSprites.size() && rowSprites[look])
        background->sprite = rowSprites[look];
}

void UI_Rank::ShowBoxUI() {
    SetShown(OutGame, false);
    SetShown(BoxGO, true);
    if (BoxUI* box = BoxGO ? BoxGO->GetComponent<BoxUI>() : nullptr) box->Refersh();
}

void UI_Rank::ShowGold() {
    if (GoldNum && RunnerGameController::Instance)
        GoldNum->text = std::to_string(RunnerGameController::Instance->GuanqiaGoldNum);
}

void UI_Rank::ShowMessage(bool isShow) {
    SetShown(MessageInfo, isShow);
}

void UI_Rank::ShowCurrentTime(float _time) {
    if (CurrentTimeText) CurrentTimeText->text = FormatTime(_time);
}

// The running time and the ranking table both go through here and so always read alike: 12.5 gives
// "12.500".
std::string UI_Rank::FormatTime(float seconds) {
    return engine::Format::Number(seconds, kTimeFormat);
}
