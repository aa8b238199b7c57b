#pragma once
#include <string>

namespace engine {

// Something loaded by resource path: a prefab, a data asset, a sprite, a controller.
// Shared by std::shared_ptr between the resource cache and its users.
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

  private:
    std::string path_;
};

}  // namespace engine
