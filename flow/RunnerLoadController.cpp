/*
 * Populates the race scene with its runners and level layout, and moves saved progress on once a
 * race is over. The creation step builds the shop catalogue and reads the level kind; the start
 * step then spawns the player, the NPCs and the layout, in that order. Runners are handed over
 * through the PlayerList of the flow controller, which this code edits in place and whose length
 * becomes PlayerNum. GameOver raises the saved level, and a later Init followed by LoadPrefabs
 * turns that new level into a scene.
 */
#include "flow/RunnerLoadController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/Format.h"
#include "engine/services/Random.h"
#include "flow/BuildPlayer.h"
#include "flow/CamerasController.h"
#include "flow/RunnerGameController.h"
#include "progress/GameData.h"
#include "progress/SkinWingCatalogue.h"
#include "race/PlayerController.h"
#include "shop/ShopTiles.h"

ENGINE_REGISTER_COMPONENT(RunnerLoadController);

RunnerLoadController::~RunnerLoadController() {
    Instance.Unpublish(this);
}

void RunnerLoadController::Reflect(engine::FieldVisitor& v) {
    v.Field("PlayerBorn", PlayerBorn);
    v.Field("NPCBorn", NPCBorn);
    v.Field("nowGuanQiaType", nowGuanQiaType);
    v.Field("nowGameType", nowGameType);
    v.Field("GuideIndex", GuideIndex);
    v.Field("nowLevelGo", nowLevelGo);
    v.Field("SkinScroll", SkinScroll);
    v.Field("AllSkinInfo", AllSkinInfo);
    v.Field("WingScroll", WingScroll);
    v.Field("AllWingInfo", AllWingInfo);
}

void RunnerLoadController::Awake() {
    Instance.Publish(this);
    InitSkinAndWingInfo();
    nowGuanQiaType = SavedLevelKind();
}

// The catalogue comes first because the tiles are built from the two lists it fills.
void RunnerLoadController::InitSkinAndWingInfo() {
    SkinWingCatalogue::Build(AllSkinInfo, AllWingInfo);
    ShopTiles::Build(SkinScroll.get(), AllSkinInfo, WingScroll.get(), AllWingInfo);
}

// The order matters: Init counts the runners into PlayerNum, so the player must already be in the
// list, and it sets the level kind that LoadPrefabs switches on.
void RunnerLoadController::Start() {
    LoadPlayerForScene(GameData::SkinIndex(), GameData::WingIndex());
    Init(true);
    LoadPrefabs();
}

// The stored key outranks the field: once the key exists the field is cleared too. Without it the
// field decides, and that starts out true.
bool RunnerLoadController::FirstGame() {
    if (engine::PlayerPrefs::HasKey(GameData::kFirstGameKey)) {
        firstGame = false;
        return false;
    }
    return firstGame;
}

void RunnerLoadController::SetFirstGame(bool value) {
    firstGame = value;
    // Only the key's presence counts.
    engine::PlayerPrefs::SetInt(GameData::kFirstGameKey, 1);
}

void RunnerLoadController::Init(bool isNext) {
    // Must precede the NPC removal below, since the crown may be hanging on one of the runners
    // about to be destroyed.
    if (RunnerGameController* game = RunnerGameController::Instance; game && game->Crown)
        game->Crown->transform()->SetParent(transform(), true);
    nowGuanQiaType = SavedLevelKind();
    // With isNext false the NPCs and PlayerNum stay as they were, so the same field races again.
    if (isNext) LoadNPCForScene(GameData::IsGoldLevel());
}

void RunnerLoadController::LoadPrefabs() {
    if (FirstGame()) {
        nowGameType = GameType::GUIDE_TYPE;
        GuideIndex = 0;
    } else {
        nowGameType = GameType::NORMAL_TYPE;
    }
    // The old layout goes before the new one is looked up, so a failed load below leaves the track
    // empty rather than showing the previous level.
    if (nowLevelGo) nowLevelGo->world().Destroy(nowLevelGo.get());

    std::shared_ptr<engine::Prefab> layout;
    switch (nowGuanQiaType) {
        case GuanQiaType::Gold_Type:
            layout = engine::Resources::Load<engine::Prefab>(
                engine::Format::Composite(LoadLevelGoPath, "_Gold"));
            if (!layout) {
                engine::Debug::LogError("加载Level失败 金币关卡");
                return;
            }
            break;
        case GuanQiaType::Normal_Type: {
            // Three digits with leading zeros: level 7 gives "007" and so the path
            // "Level/Level007".
            const std::string number = engine::Format::Composite("{0:D3}", LayoutNumber());
            const std::string path = engine::Format::Composite(LoadLevelGoPath, number);
            layout = engine::Resources::Load<engine::Prefab>(path);
            if (!layout) {
                engine::Debug::LogError(engine::Format::Composite("加载Level失败 路径:{0}", path));
                return;
            }
            break;
        }
        default:
            return;
    }
    nowLevelGo = engine::Instantiate(layout);
}

void RunnerLoadController::LoadPlayerForScene(int skin, int wingIndex) {
    if (skin < 0 || skin >= GameData::MaxSkinNum()) {
        engine::Debug::LogError(
            engine::Format::Composite("皮肤编号不在目录中：{0}，改用皮肤0", skin));
        skin = 0;
    }
    // The upper bound is inclusive here, unlike the skin's, because 0 means no wing and real wings
    // count from 1. With both maxima at 5, wing 5 is accepted while skin 5 falls back to 0.
    if (wingIndex < 0 || wingIndex > GameData::MaxWingNum()) {
        engine::Debug::LogError(
            engine::Format::Composite("翅膀编号不在目录中：{0}，不戴翅膀", wingIndex));
        wingIndex = 0;
    }
    engine::GameObject* model =
        SpawnModel(engine::Format::Composite(LoadPlayerGoPath, skin), PlayerBorn.get());
    // The new model is spawned before the old runner is removed, so a failure here leaves the
    // current player untouched.
    if (!model) return;
    RemovePlayer();
    if (wingIndex != 0) AttachWing(*model, wingIndex);
    PlayerController& runner = RunnerOf(*model);
    runner.PlayerType = PlayerType::Player;
    runner.MyselfName = "Me";
    // Appended at the end, so after a swap the player stands behind the NPCs; look it up by
    // PlayerType, not by index. PlayerNum is not updated here, as a swap takes one runner out and
    // puts one in.
    if (RunnerGameController::Instance)
        RunnerGameController::Instance->PlayerList.push_back(&runner);
    if (CamerasController::Instance) CamerasController::Instance->TagetTrans = model->transform();
}

void RunnerLoadController::LoadNPCForScene(bool isGold) {
    RunnerGameController* game = RunnerGameController::Instance;
    if (!game) return;
    auto& runners = game->PlayerList;
    for (size_t i = 0; i < runners.size();) {
        if (PlayerController* runner = runners[i].get();
            runner && runner->PlayerType == PlayerType::Npc) {
            runner->gameObject()->world().Destroy(runner->gameObject());
            // Erasing moves the next entry into slot i, so the index advances only when an entry
            // is kept.
            runners.erase(runners.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (!isGold) {
        const size_t count = std::min(NPCBorn.size(), npcName.size());
        for (size_t i = 0; i < count; ++i) {
            // The upper bound is exclusive: with 10 skins this draws 1 to 9.
            const int skin = engine::Random::Range(1, GameData::MaxSkinNum());
            engine::GameObject* model =
                SpawnModel(engine::Format::Composite(LoadPlayerGoPath, skin), NPCBorn[i].get());
            // The name goes with the birth point, so a skipped point also skips its name and the
            // later NPCs keep theirs.
            if (!model) continue;
            PlayerController& runner = RunnerOf(*model);
            runner.PlayerType = PlayerType::Npc;
            runner.MyselfName = npcName[i];
            runners.push_back(&runner);
        }
    }
    // Counted from the list rather than from the birth points, so a runner that failed to load is
    // not waited for at the finish.
    game->PlayerNum = static_cast<int>(runners.size());
}

void RunnerLoadController::GameOver() {
    RunnerGameController* game = RunnerGameController::Instance;
    if (game) game->isShowBoxUI = false;
    if (nowGameType == GameType::NORMAL_TYPE) {
        if (!game || !game->isFirst) return;
        // Read before the level is raised below, so on a normal level it is the level just won
        // that decides about the box.
        game->isShowBoxUI = GameData::Level() % GameData::kLevelBlock == 0;
        // A gold level was raised when its start button was pressed.
        if (nowGuanQiaType == GuanQiaType::Gold_Type) return;
        // Saturating, so a level already at the integer maximum stays there instead of wrapping to
        // a negative one.
        GameData::SetLevel(engine::SaturatingAdd(GameData::Level(), 1));
    } else if (nowGameType == GameType::GUIDE_TYPE) {
        // The guided race raises the level whatever place the player took, and gives no box. From
        // here on the key is stored, so the next LoadPrefabs picks the normal type.
        nowGameType = GameType::NORMAL_TYPE;
        SetFirstGame(false);
        GameData::SetLevel(engine::SaturatingAdd(GameData::Level(), 1));
    }
}

GuanQiaType RunnerLoadController::SavedLevelKind() {
    return GameData::IsGoldLevel() ? GuanQiaType::Gold_Type : GuanQiaType::Normal_Type;
}

// With MaxLevel 10, level 10 loads layout 10, while level 11 draws one from 1 to 9. The draw is
// repeated at each call, so reloading the same high level can bring another layout.
int RunnerLoadController::LayoutNumber() {
    const int level = GameData::Level();
    const int maxLevel = GameData::MaxLevel();
    return level <= maxLevel ? level : engine::Random::Range(1, maxLevel);
}

engine::GameObject* RunnerLoadController::SpawnModel(const std::string& path,
                                                     engine::GameObject* born) {
    if (!born) {
        engine::Debug::LogError(engine::Format::Composite("角色出生点缺失 路径:{0}", path));
        return nullptr;
    }
    engine::GameObject* model =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), born->transform());
    if (!model) {
        engine::Debug::LogError(engine::Format::Composite("加载角色失败 路径:{0}", path));
        return nullptr;
    }
    // Cancels any offset or scale saved in the model, so the runner stands exactly on its birth
    // point.
    model->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    model->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    return model;
}

void RunnerLoadController::AttachWing(engine::GameObject& runner, int wingIndex) {
    // No neck or no wing model: the runner runs without a wing, as designed.
    engine::Transform* neck = runner.transform()->Find(WingPath);
    if (!neck) return;
    engine::GameObject* wing =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(
                                engine::Format::Composite(LoadWingGoPath, wingIndex)),
                            neck);
    if (!wing) return;
    wing->transform()->SetLocalPosition(wingPos);
    wing->transform()->SetLocalEulerAngles(wingRotate);
}

PlayerController& RunnerLoadController::RunnerOf(engine::GameObject& model) {
    if (PlayerController* own = model.GetComponent<PlayerController>()) return *own;
    return BuildPlayer::AddRunnerComponent(model);
}

void RunnerLoadController::RemovePlayer() {
    RunnerGameController* game = RunnerGameController::Instance;
    if (!game) return;
    auto& runners = game->PlayerList;
    const auto player = std::find_if(runners.begin(), runners.end(), [](const auto& entry) {
        return entry && entry->PlayerType == PlayerType::Player;
    });
    if (player == runners.end()) return;
    // The object is fetched before the erase, which invalidates the iterator.
    engine::GameObject* object = (*player)->gameObject();
    runners.erase(player);
    object->world().Destroy(object);
}
