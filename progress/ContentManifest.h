#pragma once
// The counts of what the world generator made, read from the asset "Content" that it
// writes (tools/worldgen/manifest.py), so that no C++ repeats them. Read through
// Resources, so it follows the asset root and is parsed once per root.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class FieldVisitor;
}

class ContentManifest : public engine::Asset {
  public:
    static constexpr std::string_view kPath = "Content";

    // Highest level number with a layout of its own (Level000 up to it).
    int MaxLevel = 0;
    // The gold level of each block of five levels (Level mod 5).
    int GoldLevel = 0;
    // Runner models Player0..MaxSkinNum-1; wings Wing1..MaxWingNum (0 is no wing).
    int MaxSkinNum = 0;
    int MaxWingNum = 0;
    // Every shipped file but this one, as "PATH SIZE CRC32" (tools/contentfiles.py),
    // checked at launch (engine/resources/ContentFiles.h).
    std::vector<std::string> files;

    void Reflect(engine::FieldVisitor& v);

    // The manifest under the current asset root. Missing or unreadable: one error line
    // per call and an empty manifest (no levels, skins or wings), so nothing crashes.
    static const ContentManifest& Shipped();
};
