/*
 * Packs pictures into texture pages and returns where each one landed. Add tries the existing
 * pages in order through PlaceOn, which reserves a padded rectangle, uploads the bordered copy and
 * works out the texture coordinates; only when all refuse does AddPage create another. Space is
 * never given back, so regions stay valid until the atlas is destroyed and its textures with it.
 */
#include "engine/render/gl/TextureAtlas.h"

#include <algorithm>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {
namespace {

// PlaceOn's rectangle, WithBorder's copy and Add's page size all have to count this on both sides.
constexpr int kBorder = 1;

// The picture with its edge pixels repeated once around it.
std::vector<std::uint8_t> WithBorder(int width, int height, const std::uint8_t* rgba) {
    const int outWidth = width + 2 * kBorder;
    const int outHeight = height + 2 * kBorder;
    std::vector<std::uint8_t> out(static_cast<size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        // Clamping repeats the edges: for a height of 4, output rows 0 to 5 read source rows 0, 0,
        // 1, 2, 3, 3.
        const int sourceY = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int sourceX = std::clamp(x - kBorder, 0, width - 1);
            const std::uint8_t* from = rgba + (static_cast<size_t>(sourceY) * width + sourceX) * 4;
            std::copy(from, from + 4, out.begin() + (static_cast<size_t>(y) * outWidth + x) * 4);
        }
    }
    return out;
}

}  // namespace

// The packer keeps pointers into itself and into `nodes`, so a page must not be moved or copied
// nor its nodes resized once set up; holding pages by unique_ptr keeps them in place as the list
// grows.
struct TextureAtlas::Page {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
};

// Defined here because the header only declares Page, and unique_ptr needs the full type to delete
// it.
TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas() {
    for (const auto& page : pages_) glDeleteTextures(1, &page->texture);
}

std::optional<TextureAtlas::Region> TextureAtlas::Add(int width, int height,
                                                      const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return std::nullopt;
    for (const auto& page : pages_)
        if (auto region = PlaceOn(*page, width, height, rgba)) return region;
    // A 1500 × 10 picture gets a page of 1502 × 1024, so its border fits too.
    Page& page = AddPage(std::max(kPageSize, width + 2 * kBorder),
                         std::max(kPageSize, height + 2 * kBorder));
    return PlaceOn(page, width, height, rgba);
}

std::optional<TextureAtlas::Region> TextureAtlas::PlaceOn(Page& page, int width, int height,
                                                          const std::uint8_t* rgba) {
    stbrp_rect rect{};
    rect.w = width + 2 * kBorder;
    rect.h = height + 2 * kBorder;
    if (!stbrp_pack_rects(&page.packer, &rect, 1) || !rect.was_packed) return std::nullopt;
    const std::vector<std::uint8_t> padded = WithBorder(width, height, rgba);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // The rows have no gaps between them; a larger alignment set elsewhere, such as 8, would skew
    // pictures of odd padded width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.data());
    const Vector2 pageSize(static_cast<float>(page.width), static_cast<float>(page.height));
    // The border stays outside the region: a 4 pixel wide picture packed at x 0 of a 1024 page
    // spans u from 1/1024 to 5/1024.
    const Vector2 topLeft(static_cast<float>(rect.x + kBorder),
                          static_cast<float>(rect.y + kBorder));
    return Region{
        page.texture, topLeft / pageSize,
        (topLeft + Vector2(static_cast<float>(width), static_cast<float>(height))) / pageSize};
}

TextureAtlas::Page& TextureAtlas::AddPage(int width, int height) {
    auto page = std::make_unique<Page>();
    page->width = width;
    page->height = height;
    // One node per pixel column lets stb_rect_pack place widths exactly instead of rounding them
    // up.
    page->nodes.resize(static_cast<size_t>(width));
    stbrp_init_target(&page->packer, width, height, page->nodes.data(),
                      static_cast<int>(page->nodes.size()));
    glGenTextures(1, &page->texture);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

}  // namespace engine
