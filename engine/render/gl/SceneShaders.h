#pragma once
// GLSL ES 3.00 sources of the scene renderer's three programs. Shapes and bones are lit
// per vertex (one directional light and ambient: the scene has flat colours, so the
// light varies little across a triangle); fog is per fragment, as the distance does
// vary across the large ground and track triangles.
namespace engine {

struct SceneShaders {
    // Attributes 0-1: mesh position and normal; 2-5: a ShapeInstance.
    static const char* const kShapeVertex;
    // Attributes 0-1: the bone capsule's vertex; 2, 3, 5: a BoneInstance.
    static const char* const kBoneVertex;
    static const char* const kLitFragment;
    // Attribute 0: the sprite quad's corner; 2, 5: a SpriteInstance.
    static const char* const kSpriteVertex;
    static const char* const kSpriteFragment;
};

}  // namespace engine
