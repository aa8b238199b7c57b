#pragma once
// The panels of the race screen and the switching between them: ready panel, in-race
// panel with the running time, results in their normal and gold forms, ranking table,
// message panel (no rewarded video ready) and treasure-box panel. It has no buttons
// of its own; the HUD (RunnerUIController) holds the one reference to it and wires
// the buttons on its panels.
//
// One race runs ready -> in-race -> results (normal or gold) -> optionally box ->
// ready. CloseAll leaves NormalJiesuan and the box panel as they are: they stay out
// of sight because OutGame is hidden and the box closes itself.
//
// Ranking table: RankList has one row per place (row 0 = first), each with four
// children: place text, name text, flag image, time text. Times read "0.000".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class PlayerController;

class UI_Rank : public engine::Component {
  public:
    static constexpr const char* kTimeFormat = "0.000";

    // In-race panel; holds the race-time label.
    engine::Ref<engine::GameObject> InGame;
    // Part of the scene's look; nothing here touches it.
    engine::Ref<engine::Image> RankingImage;
    engine::Ref<engine::Text> CurrentTimeText;
    // Results panel.
    engine::Ref<engine::GameObject> OutGame;
    // Shown when no rewarded video is ready; its text is set in the scene.
    engine::Ref<engine::GameObject> MessageInfo;
    // Ranking table (layout above).
    engine::Ref<engine::GameObject> RankList;
    // Ready panel: level bar, shop and next-day buttons.
    engine::Ref<engine::GameObject> ReadyGame;
    // Normal-level and gold-level sections of the results panel.
    engine::Ref<engine::GameObject> NormalJiesuan;
    engine::Ref<engine::GameObject> GoldJiesuan;
    // Gold picked up on a gold level.
    engine::Ref<engine::Text> GoldNum;
    // The treasure-box panel's object (its dealing comes with the treasure box).
    engine::Ref<engine::GameObject> BoxGO;
    // Groups of the normal section: shown on a win, on a loss.
    engine::Ref<engine::GameObject> WinButton;
    engine::Ref<engine::GameObject> ReplayButton;
    // A ranking row's background: [0] another runner's row, [1] the player's own, so a
    // player finds himself at a glance.
    std::vector<std::shared_ptr<engine::Sprite>> rowSprites;

    void Reflect(engine::FieldVisitor& v) override;

    // Back to the ready panel; refreshes the level bar (UI_Level::LevelInstance must
    // exist by then).
    void CloseAll();
    // The in-race panel alone.
    void OpenInGame();
    // The results: the gold form on a gold level, else the normal form with its win
    // or loss group (and the HUD's success effect on a win).
    void OpenOutGame();
    // Fills rows 0..n-1 of the table from the runners in order of arrival; later rows
    // keep what they showed.
    void ShowRankList(const std::vector<engine::Ref<PlayerController>>& _list);
    // Hides the results and shows the treasure box.
    void ShowBoxUI();
    // GoldNum shows the gold won in this race.
    void ShowGold();
    void ShowMessage(bool isShow);
    // CurrentTimeText shows `_time` seconds as "0.000".
    void ShowCurrentTime(float _time);

    // A race time as the panels show it.
    static std::string FormatTime(float seconds);

  private:
    void ShowRowAsOwn(const engine::Transform& row, bool own) const;
};
