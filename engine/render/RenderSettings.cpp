#include "engine/render/RenderSettings.h"

#include "engine/core/Reflect.h"
#include "engine/core/Session.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// A scene's "renderSettings": the fields it names replace RenderSettings' own.
struct SceneLook {
    bool fog = RenderSettings::fog();
    Color fogColor = RenderSettings::fogColor();
    float fogStartDistance = RenderSettings::fogStartDistance();
    float fogEndDistance = RenderSettings::fogEndDistance();

    void Reflect(FieldVisitor& v) {
        v.Field("fog", fog);
        v.Field("fogColor", fogColor);
        v.Field("fogStartDistance", fogStartDistance);
        v.Field("fogEndDistance", fogEndDistance);
    }
    void Apply() const {
        RenderSettings::SetFog(fog);
        RenderSettings::SetFogColor(fogColor);
        RenderSettings::SetFogDistances(fogStartDistance, fogEndDistance);
    }
};

void ReadSceneLook(FieldVisitor& head) {
    SceneLook look;
    head.Field("renderSettings", look);
    look.Apply();
}

// Resources knows nothing of rendering: the scene's look reaches it through this hook.
const struct SceneLookReader {
    SceneLookReader() { Resources::AddSceneHeadReader(&ReadSceneLook); }
} kSceneLookReader;

}  // namespace

RenderSettings::State& RenderSettings::state() {
    return Session::Current().Get<State>();
}

void RenderSettings::Reset() {
    state() = State{};
}

}  // namespace engine
