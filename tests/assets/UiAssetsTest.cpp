// The race screen's committed UI assets (written by tools/uigen): the canvas fragment
// builds, every widget a component holds is wired to an object of the right kind,
// every picture decodes, and on each screen of the game the buttons that can be used
// are hittable and never overlap.
//
// The game's UI components are written beside these assets; until a type exists the
// loader drops it with a report, so the wiring is also checked on the file itself.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Text.h"
#include "progress/GameData.h"
#include "tests/engine/services/CapturedLog.h"
#include "ui/MessageSpot.h"

using engine::GameObject;
using nlohmann::json;

namespace {

// Path relative to the asset root, without an extension: ReadAsset appends ".json" itself, while
// LoadScene takes the path as it stands. Both must get the same string, because the tests compare
// the file with the world built from it.
constexpr const char* kCanvas = "Scenes/RaceCanvas";
// Prefabs kept outside the canvas file. Their root components count towards the coverage check of
// the wiring test, and the assets they name are loaded along with those of the canvas.
constexpr const char* kTemplates[] = {"Scroll/PlayerSlot", "Scroll/WingSlot", "Daoju/FlyCoin"};
constexpr int kMaxRunners = 5;  // the player and four NPC runners
// Longest side, in pixels, a named picture may have. The limit is inclusive: 256 passes, 257
// fails.
constexpr int kSpriteLimit = 256;

// What a field must hold: component types its target carries ("Button,Canvas" needs
// both; "object" is any object, "rect" a UI node, "sprite" a picture), and how many
// entries a list holds (0 for a single value).
struct FieldRule {
    const char* field;
    // Split at commas by ExpectWired, except that "sprite" is compared as a whole string. It
    // therefore cannot be combined with another kind, as "sprite,Button" would be looked up as
    // component types.
    const char* kind;
    int count = 0;
};

const std::map<std::string, std::vector<FieldRule>>& Wiring() {
    static const std::map<std::string, std::vector<FieldRule>> rules = {
        {"RunnerUIController",
         {{"StartBtn", "Button"},
          {"ReplayBtn", "Button"},
          {"SpeedUpBtn", "Button"},
          {"JumpBtn", "Button,EventTrigger"},
          {"ReceiveBtn", "Button"},
          {"SurfBtn", "Button"},
          {"CloseMessageBtn", "Button"},
          {"GoldDoubleBtn", "Button"},
          {"GoldThanksBtn", "Button"},
          {"Head", "Image,Hand"},
          {"JumpImage", "Image,Animator"},
          {"UI_Rank", "UI_Rank"},
          {"JumpTipsSp", "sprite", 5},
          {"RankSp", "sprite", kMaxRunners + 1},
          {"RankImage", "Image"},
          {"NameLabelTextList", "Text", 6},
          {"SuccessPartical", "object"}}},
        {"UI_Rank",
         {{"InGame", "object"},
          {"RankingImage", "Image"},
          {"CurrentTimeText", "Text"},
          {"OutGame", "object"},
          {"MessageInfo", "object"},
          {"RankList", "object"},
          {"ReadyGame", "object"},
          {"NormalJiesuan", "object"},
          {"GoldJiesuan", "object"},
          {"GoldNum", "Text"},
          {"BoxGO", "BoxUI"},
          {"WinButton", "object"},
          {"ReplayButton", "object"},
          {"rowSprites", "sprite", 2}}},
        {"BoxUI",
         {{"BoxCloseBtn", "Button"},
          {"BoxGetKeyBtn", "Button"},
          {"KeysNum", "Text"},
          {"allBoxItem", "UI_Box", 9}}},
        {"UI_Box",
         {{"ZhengMianGo", "object"},
          {"GoldNumText", "Text"},
          {"BeiMianGO", "object"},
          {"Lock", "object"}}},
        {"UI_Coin", {{"coinText", "Text"}}},
        {"UI_CoinAdd", {{"addText", "Text"}}},
        {"UI_CoinFly", {{"coinTarget", "object"}, {"fly", "object"}, {"flyLoop", "object"}}},
        {"UI_Level",
         {{"slider", "Slider"},
          {"WingBtn", "Button"},
          {"BoxBtn", "Button"},
          {"planTips", "Text", 5}}},
        {"UI_ExpUp", {{"slider", "Slider"}, {"upRec", "rect"}}},
        {"LevelNodeMark", {{"nodes", "Image", 5}, {"sprites", "sprite", 2}}},
        {"GoCue", {{"cue", "Text,CanvasGroup"}}},
        {"CoinCountUp", {{"total", "Text"}, {"shown", "Text"}}},
        {"CardFlip", {{"front", "object"}, {"flipBack", "Image"}}},
        {"UI_Ready",
         {{"toolBtn", "Button"},
          {"shopBtn", "Button"},
          {"shopBg", "UI_Shop"},
          {"tomorrowBtn", "Button"},
          {"tomorrowBg", "UI_Tomorrow"}}},
        {"SoundSwitch", {{"soundBtn", "Button"}, {"sprites", "sprite", 2}}},
        {"UI_Tomorrow",
         {{"tomorrowPrefab", "object"},
          {"skinScroll", "rect"},
          {"wingScroll", "rect"},
          {"closeBtn", "Button"},
          {"receiveBtn", "Button"},
          {"receiveText", "Text"},
          {"receivedTips", "Text"}}},
        {"UI_Shop",
         {{"sprites", "sprite", 2},
          {"closeBtn", "Button"},
          {"label1", "Button,Canvas"},
          {"label2", "Button,Canvas"},
          {"label3", "Button,Canvas"},
          {"skin", "object"},
          {"wing", "object"}}},
        {"UI_ScrollSkin",
         {{"scrollView", "ScrollRect"},
          {"container", "rect"},
          {"sprites", "sprite", 2},
          {"playerPrefab", "object"},
          {"nameText", "Text"},
          {"priceText", "Text"},
          {"buyBtn", "UI_Buy"}}},
        {"UI_ScrollWing",
         {{"scrollView", "ScrollRect"},
          {"container", "rect"},
          {"sprites", "sprite", 2},
          {"nameText", "Text"},
          {"priceText", "Text"},
          {"buyBtn", "UI_Buy"}}},
        {"UI_Buy", {{"buyBtn", "Button"}, {"price", "Text"}, {"purchased", "Text"}}},
        {"Hand", {}},
        {"UI_FlyLoop", {}},
        {"UI_Item", {}},
    };
    return rules;
}

// Starts with one empty piece, so the result is never empty and callers may take back() without a
// check. "Button,Canvas" gives two pieces, "Button" gives one, and an empty text gives a single
// empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    return pieces;
}

// The list under `key` of a file object, by reference (value() would copy it).
const json& ListAt(const json& object, const char* key) {
    // Static so that the reference returned for an absent or non-array key stays valid after the
    // call. A null json has no keys either, so a file that could not be read simply yields an
    // empty list.
    static const json empty = json::array();
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : empty;
}

// Gives a null json when the read yields nothing, rather than failing here. SetUp turns that into
// a clear failure by asking for the "objects" key, which a null value does not contain.
json ReadAsset(const std::string& path) {
    return engine::JsonFile::Read(std::string(SPRINT_ASSET_DIR) + "/" + path + ".json")
        .value_or(json());
}

// One object of a scene or prefab file, as the file writes it.
struct FileObject {
    // Borrowed pointer into the parsed json. The document must outlive the index and must not be
    // modified while the index is in use.
    const json* object;
    // Type names as written in the file, including those the loader has no registered type for.
    // That is why wiring is checked against this set and not against the live object.
    std::set<std::string> types;
    bool rect;
};

// Every object of a file by its path from the file's roots.
std::map<std::string, FileObject> Index(const std::vector<const json*>& roots) {
    std::map<std::string, FileObject> index;
    // The lambda receives itself as `self` because a lambda has no name to recurse by, and the
    // recursion needs the explicit void return type. Paths join names with "/", so a child "B" of
    // root "A" is stored as "A/B". The path is the key, so siblings with the same name share one
    // entry and the later one replaces the earlier.
    auto visit = [&](auto& self, const json& object, const std::string& path) -> void {
        FileObject entry{&object, {}, object.contains("rect")};
        for (const json& c : ListAt(object, "components")) entry.types.insert(c.value("type", ""));
        index[path] = entry;
        for (const json& child : ListAt(object, "children"))
            self(self, child, path + "/" + child.value("name", ""));
    };
    for (const json* root : roots) visit(visit, *root, root->value("name", ""));
    return index;
}

// Climbs to the root and puts each parent's name in front, giving the same "A/B/C" form that Index
// uses for its keys. The two formats must stay equal, or Tappable can no longer find a live
// object's entry in the file.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (auto* node = object.transform()->parent(); node; node = node->parent())
        path = node->gameObject()->name() + "/" + path;
    return path;
}

// The first object of that name in hierarchy order.
GameObject* FindNamed(const engine::World& world, const std::string& name) {
    // Depth first: a root, then its whole subtree, then the next root. Activity is not looked at,
    // so hidden panels are found too, which ShowScreen needs in order to switch them on. With
    // duplicate names the earliest in this order wins. The result is null when nothing matches.
    for (GameObject* root : world.RootObjects()) {
        if (root->name() == name) return root;
        auto find = [&](auto& self, engine::Transform* node) -> GameObject* {
            for (engine::Transform* child : node->children()) {
                if (child->gameObject()->name() == name) return child->gameObject();
                if (GameObject* found = self(self, child)) return found;
            }
            return nullptr;
        };
        if (GameObject* found = find(find, root->transform())) return found;
    }
    return nullptr;
}

// Strict comparison, so rectangles that merely share an edge are apart. For x ranges 0..100 and
// 100..200 the test is min(100, 200) > max(0, 100), or 100 > 100, which is false. A rectangle
// without width or height overlaps nothing.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

class UiAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Resources::SetRoot(SPRINT_ASSET_DIR);
        file_ = ReadAsset(kCanvas);
        ASSERT_TRUE(file_.contains("objects")) << kCanvas << " is not a scene file";
        std::vector<const json*> roots;
        for (const json& root : file_["objects"]) roots.push_back(&root);
        objects_ = Index(roots);
        ASSERT_FALSE(engine::Resources::LoadScene(kCanvas).empty());
    }
    // Objects that take a tap: buttons, and the game's tap-handling cards and tiles.
    bool Tappable(const GameObject& object) const {
        if (object.GetComponent<engine::Button>()) return true;
        const auto found = objects_.find(PathOf(object));
        return found != objects_.end() &&
               (found->second.types.count("UI_Box") || found->second.types.count("UI_Item"));
    }
    GameObject* Named(const std::string& name) const { return FindNamed(world_, name); }

    // The component entry of that type (each appears once) and the object holding it.
    struct Entry {
        // Both pointers lead into file_ and are set together; both stay null when no component of
        // the type was found. Callers assert on `component` before using either.
        const json* object = nullptr;
        const json* component = nullptr;
    };
    Entry ComponentOfType(const std::string& type) const {
        for (const auto& [path, entry] : objects_)
            for (const json& c : ListAt(*entry.object, "components"))
                if (c.value("type", "") == type) return {entry.object, &c};
        return {};
    }

    void ExpectWired(const json& value, const FieldRule& rule) const {
        // A list must have exactly `count` entries. The check is non-fatal, so the entries that
        // are there still get examined.
        if (rule.count) {
            EXPECT_EQ(static_cast<int>(value.size()), rule.count);
        }
        // A single value is wrapped in a one-entry array so that both shapes go through the same
        // loop. The ASSERTs inside leave only this function; the calling test goes on with its
        // next field.
        for (const json& item : rule.count ? value : json::array({value})) {
            // Only the presence of an asset path is checked for pictures. EveryNamedAssetLoads
            // does the decoding.
            if (std::string(rule.kind) == "sprite") {
                EXPECT_TRUE(item.contains("asset"));
                continue;
            }
            ASSERT_TRUE(item.contains("ref"));
            // A reference is the target's full path from its root, the same form as the keys of
            // objects_. The target must be in the file and, two lines below, also in the loaded
            // world.
            const auto target = objects_.find(item["ref"].get<std::string>());
            ASSERT_NE(target, objects_.end()) << item["ref"];
            EXPECT_NE(world_.Find(target->first), nullptr) << target->first;
            // Each listed kind must hold: "Button,Canvas" on a target that carries just a Button
            // reports the Canvas as lacking. The kind "object" asks for nothing beyond the
            // target's existence.
            for (const std::string& kind : Split(rule.kind, ',')) {
                if (kind == "rect") {
                    EXPECT_TRUE(target->second.rect) << target->first;
                } else if (kind != "object") {
                    EXPECT_TRUE(target->second.types.count(kind))
                        << target->first << " lacks " << kind;
                }
            }
        }
    }

    engine::World world_;
    json file_;
    std::map<std::string, FileObject> objects_;
    log_test::CapturedLog log_;
};

// Every component type the canvas names is registered by the game, so any loader
// report (an unknown type, a field referring to an object that lacks it) is a fault.
TEST_F(UiAssetsTest, CanvasLoadsWithoutFaults) {
    EXPECT_EQ(log_->Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(UiAssetsTest, EveryComponentFieldIsWiredToTheKindItHolds) {
    std::set<std::string> wired;
    for (const auto& [path, entry] : objects_) {
        for (const json& component : ListAt(*entry.object, "components")) {
            const std::string type = component.value("type", "");
            const auto rules = Wiring().find(type);
            // Types outside the table, such as the engine's own components, are passed over;
            // neither their fields nor their names are checked here.
            if (rules == Wiring().end()) continue;
            wired.insert(type);
            // Seeded with "type" because a component entry stores its type name beside its fields,
            // and the unknown-field loop below would otherwise report it.
            std::set<std::string> known = {"type"};
            for (const FieldRule& rule : rules->second) {
                SCOPED_TRACE(path + ", " + type + "." + rule.field);
                known.insert(rule.field);
                // Must come before the access on the next line: indexing a const json by a key it
                // does not have is undefined behaviour.
                ASSERT_TRUE(component.contains(rule.field));
                ExpectWired(component[rule.field], rule);
            }
            for (const auto& [field, value] : component.items())
                EXPECT_TRUE(known.count(field)) << path << ": " << type << " has no " << field;
        }
    }
    // The canvas holds every component of the race screen once the templates are added.
    for (const char* prefab : kTemplates) {
        // Kept in a named variable because ListAt returns a reference into it; a temporary would
        // be gone before the loop body runs. Just the components on the prefab's root are counted,
        // not those of its children.
        const json file = ReadAsset(prefab);
        for (const json& c : ListAt(file, "components")) wired.insert(c.value("type", ""));
    }
    // Guards against a passing test that checked nothing: a type that occurs neither in the canvas
    // nor on a template root was never compared with its rules.
    for (const auto& [type, rules] : Wiring()) EXPECT_TRUE(wired.count(type)) << type;
}

// One strip node is named in several places: the carousel's container, the content of its
// ScrollRect and a field of the next-day panel. If only one of them were moved, tiles would sit
// under a node that the others do not use. Were the scroll view "A/Shop" and its first child
// "SkinScroll", the container would have to read "A/Shop/SkinScroll".
TEST_F(UiAssetsTest, CarouselsShareTheirStripsWithTheLoaderAndTheNextDayPanel) {
    std::map<std::string, std::string> strips;  // carousel type -> strip path
    for (const char* type : {"UI_ScrollSkin", "UI_ScrollWing"}) {
        SCOPED_TRACE(type);
        const Entry found = ComponentOfType(type);
        ASSERT_NE(found.component, nullptr);
        const json& carousel = *found.component;
        const json& owner = *found.object;
        const std::string strip = carousel["container"]["ref"];
        // The strip is the carousel's first child and what its scroll view drags.
        EXPECT_EQ(carousel["scrollView"]["ref"].get<std::string>() + "/" +
                      owner["children"][0]["name"].get<std::string>(),
                  strip);
        for (const json& c : owner["components"])
            if (c["type"] == "ScrollRect") {
                EXPECT_EQ(c["content"]["ref"], strip);
            }
        strips[type] = strip;
    }
    // The loader creates the tiles under content nodes named after its own fields.
    EXPECT_EQ(Split(strips["UI_ScrollSkin"], '/').back(), "SkinScroll");
    EXPECT_EQ(Split(strips["UI_ScrollWing"], '/').back(), "WingScroll");
    const json* tomorrow = ComponentOfType("UI_Tomorrow").component;
    ASSERT_NE(tomorrow, nullptr);
    EXPECT_EQ((*tomorrow)["skinScroll"]["ref"], strips["UI_ScrollSkin"]);
    EXPECT_EQ((*tomorrow)["wingScroll"]["ref"], strips["UI_ScrollWing"]);
}

// As the scene file gives them: creation steps may change some (the popup hides itself).
TEST_F(UiAssetsTest, PanelsStartAsTheGameExpects) {
    const std::pair<const char*, bool> activeInFile[] = {
        {"ReadyGame", true},
        {"StartBtn", true},
        {"InGame", false},
        {"OutGame", false},
        {"GoldJiesuan", false},
        {"MessageInfo", false},
        {"BoxGO", false},
        {"ReplayBtn", false},
        {"SpeedUpBtn", false},
        {"Head", false},
        {"SuccessPartical", false},
        {"shopBg", false},
        {"tomorrowBg", false},
        // The skin carousel is created with the shop, the wing carousel on its first showing.
        {"skin", true},
        {"wing", false},
        // The popup hides itself when created: it must be active to be created at load.
        {"CoinAdd", true},
    };
    // Looks at the last path segment and insists on a single match, because the tests find objects
    // by bare name and a duplicate would make that lookup depend on hierarchy order. An object
    // without an "active" key counts as active.
    for (const auto& [name, active] : activeInFile) {
        std::vector<const json*> found;
        for (const auto& [path, entry] : objects_)
            if (Split(path, '/').back() == name) found.push_back(entry.object);
        ASSERT_EQ(found.size(), 1u) << name << " names one object";
        EXPECT_EQ(found[0]->value("active", true), active) << name;
    }
    // The table above compares each object's own flag in the file. These names are checked in the
    // loaded world through IsShown instead, after the creation steps have run.
    for (const char* name : {"ReadyGame", "StartBtn", "JumpImage", "CoinCounter"})
        EXPECT_TRUE(engine::EventSystem::IsShown(*Named(name))) << name;
    for (engine::Transform* coin : Named("fly")->transform()->children())
        EXPECT_FALSE(coin->gameObject()->activeSelf()) << "burst coins wait hidden";
    EXPECT_GE(Named("fly")->transform()->childCount(), 5);
}

TEST_F(UiAssetsTest, RankingTableHasARowOfPlaceNameFlagAndTimePerRunner) {
    const engine::Transform* table = Named("RankList")->transform();
    ASSERT_GE(table->childCount(), kMaxRunners);
    // Goes through all children of the table, not just the first five, so a header or decoration
    // placed directly under RankList would be held to the same columns. The order is by child
    // index: 0 place, 1 name, 2 flag, 3 time.
    for (const engine::Transform* row : table->children()) {
        SCOPED_TRACE(row->gameObject()->name());
        ASSERT_GE(row->childCount(), 4);
        EXPECT_NE(row->GetChild(0)->gameObject()->GetComponent<engine::Text>(), nullptr);
        EXPECT_NE(row->GetChild(1)->gameObject()->GetComponent<engine::Text>(), nullptr);
        EXPECT_NE(row->GetChild(2)->gameObject()->GetComponent<engine::Image>(), nullptr);
        EXPECT_NE(row->GetChild(3)->gameObject()->GetComponent<engine::Text>(), nullptr);
    }
}

// Shows and hides objects as the game's panels do on one screen, then checks what the
// player can tap there.
struct GameScreen {
    const char* name;
    // Applied in order to a freshly loaded canvas, so anything not listed keeps its start state.
    // Each name must exist in the scene, and FindNamed takes the first match.
    std::vector<std::pair<const char*, bool>> steps;
    // Subtrees lying in front (a modal window); empty: everything shown is in front.
    std::vector<const char*> front;
};

// Used by both the tap test and the no-video message test. The latter expects exactly three
// entries that show MessageInfo, so adding or removing such a screen means changing its count. A
// modal screen must list each subtree that stays usable: with the treasure box and the message
// both up, that is two.
const std::vector<GameScreen>& Screens() {
    static const std::vector<GameScreen> screens = {
        {"ready (start)", {}, {}},
        {"racing, guide hint up", {{"ReadyGame", false}, {"InGame", true}, {"Head", true}}, {}},
        {"podium",
         {{"ReadyGame", false}, {"InGame", true}, {"JumpBtn", false}, {"ReplayBtn", true}},
         {}},
        {"results, won",
         {{"ReadyGame", false}, {"OutGame", true}, {"ReplayBtn", true}, {"SuccessPartical", true}},
         {}},
        {"results, lost",
         {{"ReadyGame", false},
          {"OutGame", true},
          {"ReplayBtn", true},
          {"WinButton", false},
          {"ReplayButton", true}},
         {}},
        {"results, no video",
         {{"ReadyGame", false},
          {"OutGame", true},
          {"ReplayBtn", true},
          {"SuccessPartical", true},
          {"MessageInfo", true}},
         {}},
        {"gold results",
         {{"ReadyGame", false},
          {"OutGame", true},
          {"NormalJiesuan", false},
          {"GoldJiesuan", true},
          {"MessageInfo", true}},
         {}},
        {"treasure box",
         {{"ReadyGame", false}, {"ReplayBtn", true}, {"SuccessPartical", true}, {"BoxGO", true}},
         {"BoxGO"}},
        {"treasure box, no video",
         {{"ReadyGame", false}, {"ReplayBtn", true}, {"BoxGO", true}, {"MessageInfo", true}},
         {"BoxGO", "MessageInfo"}},
        {"shop, skins", {{"shopBg", true}}, {"shopBg"}},
        {"shop, wings", {{"shopBg", true}, {"skin", false}, {"wing", true}}, {"shopBg"}},
        {"next-day gift", {{"tomorrowBg", true}}, {"tomorrowBg"}},
    };
    return screens;
}

// Loads a fresh copy of the start state into `world` and sets it up as `screen` shows it.
void ShowScreen(const engine::World& world, const GameScreen& screen) {
    // The ASSERTs in this helper return from the helper only. The calling test continues with
    // whatever state was reached, though the failure is recorded.
    ASSERT_FALSE(engine::Resources::LoadScene(kCanvas).empty());
    for (const auto& [name, active] : screen.steps) {
        GameObject* object = FindNamed(world, name);
        ASSERT_NE(object, nullptr) << name;
        object->SetActive(active);
    }
}

// Whether an object lies in the screen's modal window, or the screen has none.
bool InFront(const engine::World& world, const GameScreen& screen, const GameObject& object) {
    bool inFront = screen.front.empty();
    for (const char* root : screen.front)
        inFront = inFront || object.transform()->IsChildOf(FindNamed(world, root)->transform());
    return inFront;
}

// Something the player sees: words, or a picture or colour that is not see-through.
bool Draws(const GameObject& object) {
    // A Text decides alone: with empty words the object counts as drawing nothing, even if it also
    // has an Image. For pictures, an alpha of 0 means not drawn; such images can exist merely to
    // catch taps.
    if (const auto* text = object.GetComponent<engine::Text>()) return !text->text.empty();
    const auto* image = object.GetComponent<engine::Image>();
    return image && image->color.a > 0;
}

TEST_F(UiAssetsTest, OnEveryScreenTheUsableButtonsAreHittableAndApart) {
    for (const GameScreen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        engine::World world;
        ShowScreen(world, screen);
        std::vector<GameObject*> usable;
        for (const auto& object : world.objects()) {
            if (!engine::EventSystem::IsShown(*object) || !Tappable(*object)) continue;
            const bool inFront = InFront(world, screen, *object);
            const bool hittable = world.GetSystem<engine::EventSystem>().IsHittable(*object);
            EXPECT_EQ(hittable, inFront)
                << PathOf(*object) << (inFront ? " is covered" : " shows through the modal");
            if (inFront) usable.push_back(object.get());
        }
        EXPECT_FALSE(usable.empty());
        for (size_t i = 0; i < usable.size(); ++i)
            for (size_t j = i + 1; j < usable.size(); ++j)
                EXPECT_FALSE(Overlap(engine::Canvas::ScreenRect(*usable[i]->transform()),
                                     engine::Canvas::ScreenRect(*usable[j]->transform())))
                    << PathOf(*usable[i]) << " overlaps " << PathOf(*usable[j]);
    }
}

// A runner faces +z. Its skin is best seen from the front; a wing, worn on the back, only
// from behind. Both tabs film the same preview model.
TEST_F(UiAssetsTest, TheShopFilmsASkinFromTheFrontAndAWingFromBehind) {
    const std::pair<const char*, bool> panels[] = {{"skin", false}, {"wing", true}};
    const engine::Transform* model = nullptr;
    for (const auto& [panel, fromBehind] : panels) {
        SCOPED_TRACE(panel);
        const GameObject* node = Named(panel);
        ASSERT_NE(node, nullptr);
        const auto* view = node->GetComponentInChildren<engine::ModelView>(true);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->model);
        // On the first panel there is no model yet and the check passes; the second panel must
        // then point to that same object.
        EXPECT_TRUE(!model || view->model.get() == model) << "another preview model";
        model = view->model.get();
        // Turns the forward axis by the view's rotation to get the direction the camera looks in.
        // The runner faces +z, so a camera in front of it looks towards -z: for (0, 0, -1), z > 0
        // is false, matching the skin's `false`. Looking along (0, 0, 1) is the view from behind
        // that the wing needs.
        const engine::Vector3 looking = view->ViewRotation() * engine::Vector3(0, 0, 1);
        EXPECT_EQ(looking.z > 0, fromBehind) << "looking along " << looking.x << ", " << looking.z;
    }
}

// The no-video message pops up beside the button that asked for a video, placed as the
// game places it: it may lie on a panel's background (anything whose rectangle holds the
// whole message, a full-screen dim included), never over a title, a table or a button
// the player is reading.
TEST_F(UiAssetsTest, TheNoVideoMessageCoversNothingOfTheScreenBelow) {
    const std::map<std::string, const char*> askers = {{"results, no video", "SurfBtn"},
                                                       {"gold results", "GoldDoubleBtn"},
                                                       {"treasure box, no video", "BoxGetKeyBtn"}};
    int screensWithMessage = 0;
    for (const GameScreen& screen : Screens()) {
        engine::World world;
        ShowScreen(world, screen);
        GameObject* message = FindNamed(world, "MessageInfo");
        ASSERT_NE(message, nullptr);
        if (!engine::EventSystem::IsShown(*message)) continue;
        SCOPED_TRACE(screen.name);
        ++screensWithMessage;
        ASSERT_TRUE(askers.count(screen.name));
        const GameObject* asker = FindNamed(world, askers.at(screen.name));
        ASSERT_NE(asker, nullptr);
        MessageSpot::PlaceBeside(*message, *asker);
        const engine::Rect toast = engine::Canvas::ScreenRect(*message->transform());
        for (const auto& object : world.objects()) {
            if (!engine::EventSystem::IsShown(*object) || !Draws(*object) ||
                object->transform()->IsChildOf(message->transform()) ||
                !InFront(world, screen, *object))
                continue;
            const engine::Rect rect = engine::Canvas::ScreenRect(*object->transform());
            const bool background = rect.min.x <= toast.min.x && rect.min.y <= toast.min.y &&
                                    rect.max.x >= toast.max.x && rect.max.y >= toast.max.y;
            EXPECT_TRUE(background || !Overlap(rect, toast))
                << "the message covers " << PathOf(*object);
        }
        // Beside the asker: touching its rectangle's band above or below.
        const engine::Rect button = engine::Canvas::ScreenRect(*asker->transform());
        const float gap =
            std::min(std::abs(toast.max.y - button.min.y), std::abs(toast.min.y - button.max.y));
        EXPECT_LT(gap, 20) << "the message is not beside " << asker->name();
    }
    EXPECT_EQ(screensWithMessage, 3) << "normal and gold results, treasure box";
}

// Every asset named by the canvas and the templates: pictures decode and stay small;
// the tip's controller plays as written and has the two states the HUD plays.
TEST_F(UiAssetsTest, EveryNamedAssetLoads) {
    std::vector<std::pair<std::string, std::string>> named;  // field, path
    // Walks the whole json and remembers under which key each asset was held. An array hands its
    // own key to its entries, so each picture in JumpTipsSp is recorded as "JumpTipsSp", and the
    // field name later selects how the asset is loaded.
    auto collect = [&](auto& self, const json& value, const std::string& field) -> void {
        if (value.is_object()) {
            if (value.contains("asset")) named.emplace_back(field, value["asset"]);
            for (const auto& [key, inner] : value.items()) self(self, inner, key);
        } else if (value.is_array()) {
            for (const json& inner : value) self(self, inner, field);
        }
    };
    collect(collect, file_, "");
    for (const char* prefab : kTemplates) collect(collect, ReadAsset(prefab), "");
    ASSERT_FALSE(named.empty());
    for (const auto& [field, path] : named) {
        SCOPED_TRACE(field + " -> " + path);
        // The key "controller" alone marks an animator controller; anything else is loaded as a
        // Sprite. A new kind of asset in these files needs its own branch here.
        if (field == "controller") {
            const auto controller = engine::Resources::Load<engine::AnimatorController>(path);
            ASSERT_NE(controller, nullptr);
            EXPECT_TRUE(controller->Problems().empty());
            EXPECT_TRUE(controller->FindState("JumpTextrueInAnimation"));
            EXPECT_TRUE(controller->FindState("JumpTextrueOutAnimation"));
            EXPECT_NE(controller->FindClip("JumpTextrueOutAnimation"), nullptr);
            continue;
        }
        const auto sprite = engine::Resources::Load<engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr);
        const auto& pixels = sprite->Pixels();
        EXPECT_GT(pixels.width, 0);
        EXPECT_LE(std::max(pixels.width, pixels.height), kSpriteLimit);
    }
}

// Pixels are stored as four bytes with alpha last, so the loop starts at byte 3 and steps by 4:
// two pixels fill 8 bytes and are tested at 3 and 7. Colour under zero alpha is ignored. A picture
// without any data is not called blank, so a failed decode cannot pass for tip zero.
bool Blank(const engine::Sprite::Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0) return false;
    return !image.rgba.empty();
}

TEST_F(UiAssetsTest, TipZeroIsTheBlankPictureAndTheOthersShowSomething) {
    const json* hud = ComponentOfType("RunnerUIController").component;
    ASSERT_NE(hud, nullptr);
    const json& tips = (*hud)["JumpTipsSp"];
    for (size_t i = 0; i < tips.size(); ++i) {
        const auto sprite =
            engine::Resources::Load<engine::Sprite>(tips[i]["asset"].get<std::string>());
        ASSERT_NE(sprite, nullptr);
        // One comparison for both demands: index 0 must be fully transparent, and each later tip
        // must have at least one pixel that is not.
        EXPECT_EQ(Blank(sprite->Pixels()), i == 0) << "tip " << i;
    }
}

TEST_F(UiAssetsTest, ShopIconsExistForEveryCatalogueItem) {
    std::vector<std::string> icons;
    // Skins are numbered from 0 and wings from 1, hence the different loop bounds. With a maximum
    // of 3 in each, the icons are Player0 to Player2 and Wing1 to Wing3. Raising a catalogue size
    // requires the matching picture files.
    for (int i = 0; i < GameData::MaxSkinNum(); ++i)
        icons.push_back("PlayerSprite/Player" + std::to_string(i));
    for (int i = 1; i <= GameData::MaxWingNum(); ++i)
        icons.push_back("WingSprite/Wing" + std::to_string(i));
    for (const std::string& icon : icons) {
        const auto sprite = engine::Resources::Load<engine::Sprite>(icon);
        ASSERT_NE(sprite, nullptr) << icon;
        EXPECT_GT(sprite->Pixels().width, 0) << icon;
    }
}

TEST_F(UiAssetsTest, TemplatesBuildAsTheirUsersExpect) {
    GameObject* strip = Named("SkinScroll");
    for (const char* path : {"Scroll/PlayerSlot", "Scroll/WingSlot"}) {
        SCOPED_TRACE(path);
        // Searched in the file's text because the live tile lacks the component while its type is
        // not registered. The quotes are part of the pattern, so a longer type name that merely
        // contains UI_Item does not match.
        EXPECT_NE(ReadAsset(path)["components"].dump().find("\"UI_Item\""), std::string::npos);
        GameObject* tile =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), strip->transform());
        ASSERT_NE(tile, nullptr);
        // Its own frame first, then the icon, then the owned mark, hidden until owned.
        EXPECT_NE(tile->GetComponent<engine::Image>(), nullptr);
        // Exactly two children, as they are told apart by index: 0 is the icon and 1 the owned
        // mark. An extra child or a swapped order would break that.
        ASSERT_EQ(tile->transform()->childCount(), 2);
        EXPECT_NE(tile->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>(),
                  nullptr);
        EXPECT_FALSE(tile->transform()->GetChild(1)->gameObject()->activeSelf());
        // Tiles stand 210 units apart on the strip: one must not reach into the next.
        EXPECT_LE(engine::Canvas::CanvasRect(*tile->transform()).size().x, 210.0f);
    }
    const json coin = ReadAsset("Daoju/FlyCoin");
    // Checked in the file for the same reason as UI_Item above, while the picture and its tap
    // setting are read from the instantiated coin.
    EXPECT_NE(coin["components"].dump().find("\"UI_FlyLoop\""), std::string::npos);
    GameObject* flying = engine::Instantiate(
        engine::Resources::Load<engine::Prefab>("Daoju/FlyCoin"), Named("flyLoop")->transform());
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(flying->activeSelf());
    ASSERT_NE(flying->GetComponent<engine::Image>(), nullptr);
    EXPECT_FALSE(flying->GetComponent<engine::Image>()->raycastTarget)
        << "a flying coin must never take a tap";
}

}  // namespace
