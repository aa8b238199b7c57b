/*
 * Moves the parsed parts of a scene into the asset that keeps them.
 */
#include "engine/resources/SceneFile.h"

#include <utility>

namespace engine {

SceneFile::SceneFile(nlohmann::json head, std::vector<ObjectTemplate> roots, std::string file)
    : head_(std::move(head)), roots_(std::move(roots)), file_(std::move(file)) {}

}  // namespace engine
