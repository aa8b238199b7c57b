/*
 * Checks the rotation maths, the object tree with its component lookups, delayed calls and colour
 * parsing. The plain tests run tables or lists of inputs through one function or a round trip. The
 * SceneGraphTest cases build objects in a World of their own and compare the pointers or positions
 * they get back. Several of them change the tree as they go, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The tolerance is absolute, because a float sine or cosine of 90 degrees leaves tiny remainders
// where the expected vectors hold exact zeros.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Turning two axes by 90 degrees tells the orders apart. For {90, 90, 0}, x first tips up onto +z
// and y then carries it to +x; with y first, up would stay put and end on +z.
TEST(EulerAngles, AppliedAboutZThenXThenYLeftHanded) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // rotation × (0, 0, 1)
        Vector3 up;       // rotation × (0, 1, 0)
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // x before y: up ends on +x
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // z before y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const Quaternion q = QuaternionFromEuler(c.euler);
        ExpectNear(q * Vector3(0, 0, 1), c.forward);
        ExpectNear(q * Vector3(0, 1, 0), c.up);
    }
}

// The angles themselves are not compared, since one rotation has several spellings: -30 about an
// axis may come back as 330.
TEST(EulerAngles, ReadBackGivesTheSameRotationInZeroTo360) {
    for (const Vector3 euler : {Vector3(10, 20, 30), Vector3(-30, 200, 45), Vector3(350, -10, 0),
                                Vector3(22.38f, -183.47f, 0)}) {
        const Vector3 back = EulerFromQuaternion(QuaternionFromEuler(euler));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        const Quaternion a = QuaternionFromEuler(euler);
        const Quaternion b = QuaternionFromEuler(back);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
        // match as 1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    }
    // The result is the signed short way from the first angle to the second: 350 to 10 crosses
    // zero and gives 20, not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(-178, -219.37f), -41.37f);
}

class SceneGraphTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(SceneGraphTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});

    GameObject* kept = world.CreateGameObject("kept");
    kept->transform()->SetPosition({10, 0, 4});
    // Keeping the world place means undoing the parent: the offset (0, 0, 4) lies along the
    // parent's local -x, and scale 2 halves it, giving (-2, 0, 0).
    kept->transform()->SetParent(parent->transform(), true);
    ExpectNear(kept->transform()->position(), {10, 0, 4});
    ExpectNear(kept->transform()->localPosition(), {-2, 0, 0});

    GameObject* local = world.CreateGameObject("local");
    local->transform()->SetLocalPosition({0, 0, 1});
    local->transform()->SetParent(parent->transform(), false);
    ExpectNear(local->transform()->localPosition(), {0, 0, 1});
    ExpectNear(local->transform()->position(), {12, 0, 0});  // parent's forward is +x, scale 2
    ExpectNear(local->transform()->forward(), {1, 0, 0});
}

TEST_F(SceneGraphTest, FindWalksChildNamesFromANodeOrARoot) {
    GameObject* root = world.CreateGameObject("Player");
    GameObject* bip = world.CreateGameObject("Bip001", root->transform());
    GameObject* pelvis = world.CreateGameObject("Bip001 Pelvis", bip->transform());
    // A path below a transform starts with a child's name, while world.Find starts with the root's
    // own name.
    EXPECT_EQ(root->transform()->Find("Bip001/Bip001 Pelvis"), pelvis->transform());
    EXPECT_EQ(root->transform()->Find("Bip001/Missing"), nullptr);
    EXPECT_EQ(world.Find("Player/Bip001/Bip001 Pelvis"), pelvis);
    EXPECT_EQ(world.Find("Player"), root);
    EXPECT_EQ(world.Find("Nobody/Bip001"), nullptr);
    world.Destroy(pelvis);
    EXPECT_EQ(root->transform()->Find("Bip001/Bip001 Pelvis"), nullptr)
        << "destroyed at once for Find";
}

class Marker : public Component {};

TEST_F(SceneGraphTest, GetComponentInChildrenLooksAtItselfThenDepthFirst) {
    GameObject* root = world.CreateGameObject("root");
    GameObject* hidden = world.CreateGameObject("hidden", root->transform());
    GameObject* deep = world.CreateGameObject("deep", hidden->transform());
    GameObject* shown = world.CreateGameObject("shown", root->transform());
    auto* deepMarker = deep->AddComponent<Marker>();
    auto* shownMarker = shown->AddComponent<Marker>();
    // deep is not deactivated itself; the default search misses it because its parent is inactive.
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), shownMarker) << "inactive branch skipped";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), deepMarker) << "hierarchy order";
    shownMarker->SetEnabled(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), shownMarker) << "disabled is still found";
    auto* own = root->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), own) << "the object itself first";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
}

class Caller : public Component {
  public:
    std::vector<std::string> calls;
};

TEST_F(SceneGraphTest, DelayedCallsFireOnScaledTimeAndCancelByName) {
    GameObject* object = world.CreateGameObject("caller");
    auto* caller = object->AddComponent<Caller>();
    // Both calls have the same delay, so only the name can decide which one is cancelled. The
    // lambdas hold a bare pointer to caller, which is good only while the component lives.
    caller->Invoke("Hide", 0.1f, [caller] { caller->calls.push_back("Hide"); });
    caller->Invoke("Show", 0.1f, [caller] { caller->calls.push_back("Show"); });
    EXPECT_TRUE(caller->IsInvoking("Hide"));
    caller->CancelInvoke("Show");
    EXPECT_FALSE(caller->IsInvoking("Show"));

    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(caller->calls.empty()) << "no scaled time passes at time scale 0";
    Time::SetTimeScale(1);
    // 0.1 s is six frames of 1/60 s. Five frames reach about 0.083 s and must not fire; two more
    // reach about 0.117 s, far enough past the deadline to ignore rounding.
    for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(caller->calls.empty());
    for (int i = 0; i < 2; ++i) world.Frame(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(caller->calls, std::vector<std::string>{"Hide"});
    EXPECT_FALSE(caller->IsInvoking("Hide"));

    caller->Invoke("Late", 0.05f, [caller] { caller->calls.push_back("Late"); });
    // The ten frames below are well past the three that 0.05 s needs, so a call that outlived its
    // owner would have run by then.
    world.Destroy(object);
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(world.objects().empty()) << "a destroyed owner's call is dropped";
}

TEST(HtmlColour, ParsesRgbaAndRejectsMalformedTexts) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const std::vector<Case> cases = {
        {"#06FFEAFF", Color{6 / 255.0f, 1, 234 / 255.0f, 1}},
        {"#B8FFF9ff", Color{184 / 255.0f, 1, 249 / 255.0f, 1}},
        {"#335f90ff", Color{51 / 255.0f, 95 / 255.0f, 144 / 255.0f, 1}},
        {"#00D8FF", Color{0, 216 / 255.0f, 1, 1}},
        {"#00000080", Color{0, 0, 0, 128 / 255.0f}},
        {"06FFEAFF", std::nullopt},
        {"#06FFEAF", std::nullopt},
        {"#GGFFEAFF", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = Color::ParseHtmlString(c.text);
        // ASSERT leaves the test on a mismatch, so expected is not read below while empty. Six
        // digits after # give alpha 1; with eight, the last pair is alpha, so 80 becomes 128 /
        // 255.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed) continue;
        EXPECT_FLOAT_EQ(parsed->r, c.expected->r);
        EXPECT_FLOAT_EQ(parsed->g, c.expected->g);
        EXPECT_FLOAT_EQ(parsed->b, c.expected->b);
        EXPECT_FLOAT_EQ(parsed->a, c.expected->a);
    }
}

}  // namespace
