#include "engine/render/gl/SceneShaders.h"

namespace engine {

// uLight: ambient and diffuse shares; uLightDirection points towards the light.
const char* const SceneShaders::kShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec3 iScale;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec2 uLight;
out vec4 vColor;
out vec3 vFromEye;

vec3 Rotate(vec4 q, vec3 v) {
    return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v);
}

void main() {
    vec3 world = iPosition + Rotate(iRotation, aPosition * iScale);
    // A flattened axis (scale 0) still lights its faces by their direction.
    vec3 scale = mix(iScale, vec3(1e-6), lessThan(abs(iScale), vec3(1e-6)));
    vec3 normal = normalize(Rotate(iRotation, aNormal / scale));
    float light = uLight.x + uLight.y * max(dot(normal, uLightDirection), 0.0);
    vColor = vec4(iColor.rgb * light, iColor.a);
    vFromEye = world - uEye;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const SceneShaders::kBoneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iFrom;  // xyz, radius
layout(location = 3) in vec3 iTo;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec2 uLight;
out vec4 vColor;
out vec3 vFromEye;

void main() {
    vec3 axis = iTo - iFrom.xyz;
    float span = length(axis);
    vec3 y = span > 1e-5 ? axis / span : vec3(0.0, 1.0, 0.0);
    vec3 helper = abs(y.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 x = normalize(cross(helper, y));
    vec3 z = cross(x, y);
    vec3 normal = x * aNormal.x + y * aNormal.y + z * aNormal.z;
    float end = aPosition.y - aNormal.y;
    vec3 world = mix(iFrom.xyz, iTo, end) + iFrom.w * normal;
    float light = uLight.x + uLight.y * max(dot(normal, uLightDirection), 0.0);
    vColor = vec4(iColor.rgb * light, iColor.a);
    vFromEye = world - uEye;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uFog: visibility is clamp(x - distance * y, 0, 1), so that (1, 0) is no fog.
const char* const SceneShaders::kLitFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;

void main() {
    float visible = clamp(uFog.x - length(vFromEye) * uFog.y, 0.0, 1.0);
    outColor = vec4(mix(uFogColor, vColor.rgb, visible), vColor.a);
}
)";

// uRight and uUp span the sprite's plane: the camera's for particles, the ground's
// for shadows. A sprite is small, so its fog is worked out at its corners. Its fragment
// inputs have the shape of the lit ones (a vec4 and a vec3): a software driver builds
// the per-triangle setup code for each shape of inputs, and that costs a first frame
// milliseconds.
const char* const SceneShaders::kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iCentre;  // xyz, size across
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uFog;
out vec4 vColor;
out vec3 vCornerVisible;  // corner in [-1, 1]², fog visibility

void main() {
    vec3 world = iCentre.xyz + (uRight * aPosition.x + uUp * aPosition.y) * iCentre.w;
    vColor = iColor;
    float visible = clamp(uFog.x - length(world - uEye) * uFog.y, 0.0, 1.0);
    vCornerVisible = vec3(aPosition.xy * 2.0, visible);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const SceneShaders::kSpriteFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vCornerVisible;
uniform vec3 uFogColor;
out vec4 outColor;

void main() {
    vec2 corner = vCornerVisible.xy;
    float fade = 1.0 - dot(corner, corner);
    if (fade <= 0.0) discard;
    outColor = vec4(mix(uFogColor, vColor.rgb, vCornerVisible.z), vColor.a * fade);
}
)";

}  // namespace engine
