/*
 * Keeps the packer's pages and the GL textures in step: the packer picks the place, then the
 * bordered pixels are copied into that page's texture. Null pixels or a picture the packer refuses
 * yield nullopt before any GL call.
 */
#include "engine/render/gl/TextureAtlas.h"

namespace engine {

TextureAtlas::~TextureAtlas() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

std::optional<PictureAtlas::Region> TextureAtlas::Add(int width, int height,
                                                      const std::uint8_t* rgba) {
    if (!rgba) return std::nullopt;
    const std::optional<AtlasPacker::Placement> placed = packer_.Place(width, height);
    if (!placed) return std::nullopt;
    // Placing may have opened a page, so textures are made until the counts match; only then is
    // the page number a valid index.
    while (static_cast<int>(textures_.size()) < packer_.pageCount())
        textures_.push_back(MakeTexture(packer_.pageSize(static_cast<int>(textures_.size()))));
    const GLuint texture = textures_[static_cast<size_t>(placed->page)];
    const std::vector<std::uint8_t> bordered = AtlasPacker::WithBorder(width, height, rgba);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, placed->x, placed->y, width + 2 * AtlasPacker::kBorder,
                    height + 2 * AtlasPacker::kBorder, GL_RGBA, GL_UNSIGNED_BYTE, bordered.data());
    return Region{texture, placed->uvTopLeft, placed->uvBottomRight};
}

GLuint TextureAtlas::MakeTexture(AtlasPacker::Size size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data reserves storage with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps; with none uploaded, the texture would be
    // incomplete and sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace engine
