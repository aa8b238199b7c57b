// Data assets read by field name, and asset fields of components filled by type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/Prefab.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using namespace engine;

namespace {

enum class Gait { Walk, Jog, Sprint };

struct Key {
    float time = -1;
    float value = -1;
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};

// Reached through Tuning::shots; its own keys make a list of records inside a list of records, so
// the visitor has to recurse two levels.
struct Shot {
    std::string name;
    Vector3 offset{0, 0, 0};
    std::vector<Key> keys;
    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("offset", offset);
        v.Field("keys", keys);
    }
};

struct Jump {
    float height = 0;
    float duration = 0;
    void Reflect(FieldVisitor& v) {
        v.Field("height", height);
        v.Field("duration", duration);
    }
};

// Scalars, an enum, vectors, colours, lists, nested records and asset references in one asset.
// speed, lanes, gait and title start at values other than those FieldsAreReadByName expects, so a
// field the loader passes over fails its check instead of matching by chance.
class Tuning : public Asset {
  public:
    float speed = -1;
    int lanes = -1;
    Gait gait = Gait::Walk;
    std::string title = "none";
    Vector3 cameraOffset{0, 0, 0};
    Vector2 anchor{0, 0};
    Color tint;
    Color shade{0, 0, 0, 0};
    std::vector<float> weights;
    std::vector<int> levels;
    std::vector<std::string> names;
    Jump jump;
    std::vector<Shot> shots;
    std::shared_ptr<Sprite> icon;
    std::vector<std::shared_ptr<Sprite>> icons;
    std::shared_ptr<Tuning> next;
    int untouched = 42;

    // The quoted names are the keys looked up in the file and repeated in error lines; renaming
    // one breaks the asset files even though the code still compiles.
    void Reflect(FieldVisitor& v) {
        v.Field("speed", speed);
        v.Field("lanes", lanes);
        v.Field("gait", gait);
        v.Field("title", title);
        v.Field("cameraOffset", cameraOffset);
        v.Field("anchor", anchor);
        v.Field("tint", tint);
        v.Field("shade", shade);
        v.Field("weights", weights);
        v.Field("levels", levels);
        v.Field("names", names);
        v.Field("jump", jump);
        v.Field("shots", shots);
        v.Field("icon", icon);
        v.Field("icons", icons);
        v.Field("next", next);
        v.Field("untouched", untouched);
    }
};
// Ties Tuning to a loader, which lets fields of type shared_ptr<Tuning> be filled; Unregistered
// below lacks this line and the field of its type stays null.
ENGINE_REGISTER_ASSET(Tuning);

// A data asset type nobody registered: fields of it cannot be filled.
class Unregistered : public Asset {
  public:
    void Reflect(FieldVisitor&) {}
};

class Skin : public Component {
  public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Tuning> tuning;
    std::vector<std::shared_ptr<Sprite>> frames;
    // This field and the next fail for different reasons: orphan has no loader for its type, while
    // lost has a type that loads but names a sprite that is not there.
    std::shared_ptr<Unregistered> orphan;
    std::shared_ptr<Sprite> lost;
    void Reflect(FieldVisitor& v) override {
        v.Field("sprite", sprite);
        v.Field("tuning", tuning);
        v.Field("frames", frames);
        v.Field("orphan", orphan);
        v.Field("lost", lost);
    }
};
ENGINE_REGISTER_COMPONENT_AS(Skin, "ResTestSkin");

class DataAssetTest : public resources_test::ResourceTest {};

TEST_F(DataAssetTest, FieldsAreReadByName) {
    auto tuning = Resources::Load<Tuning>("data/Tuning");
    ASSERT_NE(tuning, nullptr);
    // front() is evaluated just on failure, since the gtest macro skips the streamed text when the
    // check passes; on an empty list it would be undefined.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_FLOAT_EQ(tuning->speed, 7.5f);
    EXPECT_EQ(tuning->lanes, 4);
    EXPECT_EQ(tuning->gait, Gait::Sprint);
    EXPECT_EQ(tuning->title, "起跑 start");
    EXPECT_EQ(tuning->cameraOffset, Vector3(0, 2.5f, -6));
    EXPECT_EQ(tuning->anchor, Vector2(0.5f, 1));
    // Both colours are compared exactly. tint's parts are bytes over 255, so 128 becomes about
    // 0.502, while shade's are plain fractions.
    EXPECT_EQ(tuning->tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(tuning->shade, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(tuning->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(tuning->levels, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(tuning->names, (std::vector<std::string>{"Level000", "Level001"}));
    EXPECT_FLOAT_EQ(tuning->jump.height, 1.25f);
    EXPECT_FLOAT_EQ(tuning->jump.duration, 0.6f);
    ASSERT_EQ(tuning->shots.size(), 2u);
    EXPECT_EQ(tuning->shots[0].name, "start");
    EXPECT_EQ(tuning->shots[0].offset, Vector3(1, 2, 3));
    ASSERT_EQ(tuning->shots[0].keys.size(), 2u);
    EXPECT_FLOAT_EQ(tuning->shots[0].keys[1].time, 1);
    EXPECT_FLOAT_EQ(tuning->shots[0].keys[1].value, 0.5f);
    EXPECT_EQ(tuning->shots[1].name, "finish");
    EXPECT_TRUE(tuning->shots[1].keys.empty());
    // shared_ptr equality compares addresses, so the field and a separate Load must share one
    // cached sprite, not two equal ones.
    EXPECT_EQ(tuning->icon, Resources::Load<Sprite>("sprites/Dot"));
    ASSERT_EQ(tuning->icons.size(), 3u);
    EXPECT_EQ(tuning->icons[0], Resources::Load<Sprite>("sprites/Other"));
    // An empty entry keeps its slot, so the sprite after it stays at index 2.
    EXPECT_EQ(tuning->icons[1], nullptr);
    EXPECT_EQ(tuning->icons[2], tuning->icon);
    EXPECT_EQ(tuning->untouched, 42);
    EXPECT_EQ(Resources::Load<Tuning>("data/Tuning"), tuning);
}

TEST_F(DataAssetTest, FaultyFieldsAreReportedAndKeepTheirDefaults) {
    auto tuning = Resources::Load<Tuning>("data/BadTuning");
    ASSERT_NE(tuning, nullptr);
    const std::initializer_list<std::string_view> expected[] = {
        {"BadTuning.json", "field \"speed\" expects a number"},
        {"BadTuning.json", "field \"lanes\" expects a whole number"},
        {"BadTuning.json", "unknown field \"spede\""},
        {"BadTuning.json", "unknown field \"jump.hieght\""},
        {"BadTuning.json", "field \"shots[1]\" expects a record"},
        {"BadTuning.json", "field \"tint\" expects"},
        {"BadTuning.json", "field \"anchor\" expects [x, y]"},
        {"BadTuning.json", "field \"icon\" expects {\"asset\""},
    };
    // Each list of parts must match exactly one line; with the total below, this rules out both
    // repeated and additional errors.
    for (const auto& parts : expected) EXPECT_EQ(ErrorsWith(parts), 1) << *parts.begin();
    EXPECT_EQ(Errors().size(), std::size(expected));

    EXPECT_FLOAT_EQ(tuning->speed, -1);
    EXPECT_EQ(tuning->lanes, -1);
    // Jog is not the default, which is Walk, and 0.25 below is not the default 0: correct fields
    // are still applied in a file that has faults, even inside jump, which also holds an unknown
    // key.
    EXPECT_EQ(tuning->gait, Gait::Jog);
    EXPECT_FLOAT_EQ(tuning->jump.duration, 0.25f);
    // shots[1] was not a record, yet its slot remains; the list is neither cut short nor dropped.
    ASSERT_EQ(tuning->shots.size(), 2u);
    EXPECT_EQ(tuning->shots[0].name, "kept");
    EXPECT_EQ(tuning->tint, Color{});
    EXPECT_EQ(tuning->anchor, Vector2(0, 0));
}

TEST_F(DataAssetTest, AnAssetThatNamesItselfLoadsWithoutTheLoop) {
    auto loop = Resources::Load<Tuning>("data/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->speed, 1);
    // Only the reference back is dropped; speed is still read. The failure is logged once for the
    // loop and once for the field that asked for it.
    EXPECT_EQ(loop->next, nullptr);
    EXPECT_EQ(ErrorsWith({"Loop.json", "refers to itself"}), 1);
    EXPECT_EQ(ErrorsWith({"Loop.json", "field \"next\"", "could not be loaded"}), 1);
}

TEST_F(DataAssetTest, ComponentAssetFieldsAreFilledByTheirType) {
    auto prefab = Resources::Load<Prefab>("prefabs/Skinned");
    ASSERT_NE(prefab, nullptr);
    GameObject* skinned = Instantiate(*prefab);
    auto* skin = skinned->GetComponent<Skin>();
    ASSERT_NE(skin, nullptr);

    EXPECT_EQ(skin->sprite, Resources::Load<Sprite>("sprites/Dot"));
    EXPECT_EQ(skin->tuning, Resources::Load<Tuning>("data/Tuning"));
    ASSERT_EQ(skin->frames.size(), 2u);
    EXPECT_EQ(skin->frames[1], Resources::Load<Sprite>("sprites/Other"));
    EXPECT_EQ(skin->orphan, nullptr);
    EXPECT_EQ(skin->lost, nullptr);
    EXPECT_EQ(ErrorsWith({"Skinned.json", "\"orphan\"", "no loader"}), 1);
    EXPECT_EQ(ErrorsWith({"Skinned.json", "\"lost\"", "sprites/Gone"}), 1);
    // Two faults, two lines: the failing fields do not keep sprite, tuning and frames from being
    // filled.
    EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
