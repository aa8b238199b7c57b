#pragma once
// The canvas's pictures in a few large RGBA textures, one per page that AtlasPacker
// lays out: a picture is uploaded, bordered, where the packer places it.
//
// Needs a current GL context from construction to destruction.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/frame/AtlasPacker.h"
#include "engine/render/frame/PictureAtlas.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class TextureAtlas : public PictureAtlas {
  public:
    TextureAtlas() = default;
    ~TextureAtlas() override;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    std::optional<Region> Add(int width, int height, const std::uint8_t* rgba) override;

  private:
    static GLuint MakeTexture(AtlasPacker::Size size);

    AtlasPacker packer_;
    std::vector<GLuint> textures_;  // one per page of the packer
};

}  // namespace engine
