#pragma once
// Loader of the race scene: decides the game type and the level kind, loads the
// level layout and the runners, and records the outcome of a race. One per scene,
// published in Instance from its creation step until it is destroyed.
//
// Its creation step must follow the race flow controller's (which loads saved
// progress first), hence an execution order above RunnerGameController's.
//
// Runners are built from the models "Player/Player{0}" as children of their birth
// points (PlayerBorn, NPCBorn[i]) at local position zero, scale one, and appended to
// RunnerGameController::Instance's PlayerList. A runner whose model or birth point is
// missing is left out with one error line naming the model's path; replacing the
// player's runner then keeps the one it has. A skin or wing index outside the
// catalogue (a damaged store) falls back to skin 0 / no wing with one error line.
// At most four NPCs race, one per name; further birth points stay empty.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Published.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/GameType.h"
#include "flow/GuanQiaType.h"
#include "progress/ItemInfo.h"

class PlayerController;

class RunnerLoadController : public engine::Component {
  public:
    // Below a runner model's root node: the neck that carries the wing.
    static constexpr const char* WingPath =
        "Player/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck";
    static inline engine::Published<RunnerLoadController> Instance;
    // Resource path formats: a layout by level ("{0:D3}" text, or "_Gold"), a runner
    // model by skin index, a wing model by wing index.
    static inline std::string LoadLevelGoPath = "Level/Level{0}";
    static inline std::string LoadPlayerGoPath = "Player/Player{0}";
    static inline std::string LoadWingGoPath = "Wing/Wing{0}";
    // The wing's local placement under the neck node; angles in degrees.
    static inline engine::Vector3 wingPos{0.085f, 0.1f, 0.0f};
    static inline engine::Vector3 wingRotate{-98.0f, 90.0f, 0.0f};

    // Birth points, set on the scene: the player's, and one per NPC (at most four).
    engine::Ref<engine::GameObject> PlayerBorn;
    std::vector<engine::Ref<engine::GameObject>> NPCBorn;

  private:
    bool firstGame = true;

  public:
    GuanQiaType nowGuanQiaType = GuanQiaType::Normal_Type;
    GameType nowGameType = GameType::NORMAL_TYPE;
    // Guided jumps made so far in the guided first race.
    int GuideIndex = 0;
    // The level layout now in the scene; owned by the world, replaced by LoadPrefabs.
    engine::Ref<engine::GameObject> nowLevelGo;

  private:
    // NPC names by birth-point index.
    std::array<std::string, 4> npcName{"Tom", "David", "Will", "Black"};

  public:
    // Content node of the skin carousel, set on the scene; the shop's skin tiles.
    engine::Ref<engine::Transform> SkinScroll;
    std::vector<ItemInfo> AllSkinInfo;
    // Content node of the wing carousel, set on the scene; the shop's wing tiles.
    engine::Ref<engine::Transform> WingScroll;
    std::vector<ItemInfo> AllWingInfo;

    ~RunnerLoadController() override;
    int ExecutionOrder() const override { return -50; }
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    // The player's runner with the saved skin and wing, the NPCs, then the layout.
    void Start() override;

    // Whether the guided first race is still to be played: true until the key
    // "FirstGame" is in the preference store. Writing stores the key (value 1)
    // whatever the value.
    bool FirstGame();
    void SetFirstGame(bool value);

    // Recomputes the level kind from the saved level; with isNext true also reloads
    // the NPC runners (none on a gold level). Keeps the flow controller's crown under
    // this node, so that destroying runners never destroys it.
    void Init(bool isNext);
    // Chooses the game type and replaces the layout by the current level's; a missing
    // layout logs one error line and leaves none.
    void LoadPrefabs();
    // Replaces the player's runner by one with this skin and wing (0: none), and makes
    // it the race camera's target.
    void LoadPlayerForScene(int skin, int wingIndex);
    // Removes the NPC runners and, unless isGold, puts a new one on each birth point
    // with a random skin other than 0; PlayerNum becomes the number of runners.
    void LoadNPCForScene(bool isGold);
    // The catalogue of skins and wings and the shop's tiles under the two strips.
    void InitSkinAndWingInfo();
    // Records the outcome of the race just finished in saved progress; called in the
    // frame the last runner arrives, right after RunnerGameController::ToPodium().
    void GameOver();

  private:
    static GuanQiaType SavedLevelKind();
    // The layout's level number: the saved level up to GameData::MaxLevel(), a random
    // one from 1 below it above.
    static int LayoutNumber();
    // An instance of the model at `path` seated on `born`, or null with an error line.
    static engine::GameObject* SpawnModel(const std::string& path, engine::GameObject* born);
    static void AttachWing(engine::GameObject& runner, int wingIndex);
    // The model's runner component, added (with the model's first animator) if missing.
    static PlayerController& RunnerOf(engine::GameObject& model);
    void RemovePlayer();
};
