// The track's components are registered under their own names and list their fields
// in declaration order: level prefabs and the scenario driver name them that way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "race/CheckPiont.h"
#include "race/CheckPiontOut.h"
#include "race/Gold.h"
#include "race/Hurdle.h"
#include "race/HurdleParent.h"
#include "race/RankCheckPoint.h"

namespace {

// Reflect is expected to call one overload for each field, picked by the field's type. The names
// are appended in call order and the values ignored, so comparing the vector checks order as well
// as spelling.
struct NameCollector : engine::FieldVisitorBase {
    std::vector<std::string> names;
    void Value(std::string_view n, int&) override { names.emplace_back(n); }
    void Value(std::string_view n, engine::Vector3&) override { names.emplace_back(n); }
    void ObjectRef(std::string_view n, engine::ObjectSlot&) override { names.emplace_back(n); }
};

TEST(TrackFieldNamesTest, ComponentsAreRegisteredAndListTheirFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"Hurdle", {"animator", "Effect_LanGan"}},
        {"HurdleParent", {"nowHandle", "region"}},
        {"RankCheckPoint", {"RankNum", "crownPos", "crownScale"}},
        {"Gold", {}},
        {"CheckPiont", {}},
        {"CheckPiontOut", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto component = engine::ComponentRegistry::Create(c.type);
        // A fatal check, because the next lines dereference the component.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(engine::ComponentRegistry::NameOf(*component), c.type);
        NameCollector collector;
        component->Reflect(collector);
        // Whole vectors are compared, so an extra field fails as surely as a missing one. For
        // Gold, with an empty list, a single reported name is a failure.
        EXPECT_EQ(collector.names, c.fields);
    }
}

TEST(TrackFieldNamesTest, RankCheckPointCreationValues) {
    // Built directly instead of through the registry, so these are the values the class gives
    // itself before a prefab sets anything.
    const RankCheckPoint checkPoint;
    EXPECT_EQ(checkPoint.RankNum, 0);
    EXPECT_EQ(checkPoint.crownPos, engine::Vector3(-0.1215f, 2.2f, -0.13f));
    EXPECT_EQ(checkPoint.crownScale, engine::Vector3(-0.5f, 0.5f, 0.5f)) << "mirrored on x";
}

}  // namespace
