#pragma once
// Base of everything that lives in a scene. Destroyed objects stay in memory until
// the end of the frame; Ref<T> reads as null from the moment Destroy is called, as
// game code expects of a destroyed object.
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    bool IsAlive() const { return *alive_; }
    std::weak_ptr<bool> LifeToken() const { return alive_; }

  protected:
    friend class World;
    void MarkDead() { *alive_ = false; }

  private:
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
