/*
 * Makes render components from their name strings through ComponentRegistry and checks the way
 * there and back: the object made has the listed dynamic type, and the registry gives the same
 * name for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PinToNode.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// Scene assets name these types; a missing registration makes a scene fail to load.
TEST(RenderRegistrationTest, AssetsCanCreateEveryRenderComponentByName) {
    struct Case {
        const char* name;
        const std::type_info& type;
    };
    // The loop covers only the types listed here, so a new component that assets may name needs a
    // row of its own.
    const Case cases[] = {
        {"Camera", typeid(Camera)},
        {"MeshRenderer", typeid(MeshRenderer)},
        {"SkinnedMeshRenderer", typeid(SkinnedMeshRenderer)},
        {"ParticleSystem", typeid(ParticleSystem)},
        {"PinToNode", typeid(PinToNode)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto component = ComponentRegistry::Create(c.name);
        ASSERT_NE(component, nullptr);
        // Through a reference to a polymorphic base, typeid yields the type of the object made, so
        // a wrong sibling class fails too.
        const Component& made = *component;
        EXPECT_EQ(typeid(made), c.type);
        EXPECT_EQ(ComponentRegistry::NameOf(*component), c.name);
    }
}

}  // namespace
