#pragma once
// A scene file {"renderSettings": {...}, "objects": [...]} as Resources keeps it once
// read: the object templates of its roots, and the rest of its top object, which
// LoadScene reads again at each build so that a scene sets only the looks it names.
// Loaded with Resources::Load<SceneFile>; the game builds scenes with LoadScene.
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {

class SceneFile : public Asset {
  public:
    // head: the file's top object without "objects"; file: where it was read, for reports.
    SceneFile(nlohmann::json head, std::vector<ObjectTemplate> roots, std::string file);

    const nlohmann::json& head() const { return head_; }
    std::span<const ObjectTemplate> roots() const { return roots_; }
    const std::string& file() const { return file_; }

  private:
    nlohmann::json head_;
    std::vector<ObjectTemplate> roots_;
    std::string file_;
};

}  // namespace engine
