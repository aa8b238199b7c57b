/*
 * Reads the manifest's fields by name from the asset and hands out the loaded object, or a zeroed
 * one when loading fails.
 */
#include "progress/ContentManifest.h"

#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"

void ContentManifest::Reflect(engine::FieldVisitor& v) {
    v.Field("MaxLevel", MaxLevel);
    v.Field("GoldLevel", GoldLevel);
    v.Field("MaxSkinNum", MaxSkinNum);
    v.Field("MaxWingNum", MaxWingNum);
    v.Field("files", files);
}

const ContentManifest& ContentManifest::Shipped() {
    if (const auto loaded = engine::Resources::Load<ContentManifest>(kPath)) return *loaded;
    engine::Debug::LogError("no content manifest \"" + std::string(kPath) + "\" in the assets");
    // Static because a reference is returned; the default member values make its counts 0 and its
    // file list empty.
    static const ContentManifest kEmpty;
    return kEmpty;
}
