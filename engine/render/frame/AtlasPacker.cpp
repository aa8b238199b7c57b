/*
 * Packs bordered rectangles into pages with stb_rect_pack, one rectangle per call. Place tries the
 * pages in order and opens a new one only when none has room. A page keeps its packer state for as
 * long as the atlas lives, so what was placed never moves.
 */
#include "engine/render/frame/AtlasPacker.h"

#include <algorithm>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {

// The packer holds pointers into `nodes` and into itself, so a Page must stay at one address:
// pages_ owns it through unique_ptr, and `nodes` is not resized after AddPage.
struct AtlasPacker::Page {
    Size size;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
};

AtlasPacker::AtlasPacker() = default;
AtlasPacker::~AtlasPacker() = default;

std::optional<AtlasPacker::Placement> AtlasPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    for (int index = 0; index < pageCount(); ++index)
        if (auto placement = PlaceOn(index, width, height)) return placement;
    // Sized so that the picture fits on the empty page: 2000 × 10 opens a page of 2002 × 1024.
    AddPage(std::max(kPageSize, width + 2 * kBorder), std::max(kPageSize, height + 2 * kBorder));
    return PlaceOn(pageCount() - 1, width, height);
}

AtlasPacker::Size AtlasPacker::pageSize(int page) const {
    return pages_.at(static_cast<size_t>(page))->size;
}

std::optional<AtlasPacker::Placement> AtlasPacker::PlaceOn(int index, int width, int height) {
    Page& page = *pages_[static_cast<size_t>(index)];
    stbrp_rect rect{};
    rect.w = width + 2 * kBorder;
    rect.h = height + 2 * kBorder;
    if (!stbrp_pack_rects(&page.packer, &rect, 1) || !rect.was_packed) return std::nullopt;
    const Vector2 pageSize(static_cast<float>(page.size.width),
                           static_cast<float>(page.size.height));
    // The border is stepped over: a 30 × 30 picture whose rect lies at 0, 0 of a 1024 page gets
    // coordinates from 1/1024 to 31/1024.
    const Vector2 topLeft(static_cast<float>(rect.x + kBorder),
                          static_cast<float>(rect.y + kBorder));
    return Placement{
        index, rect.x, rect.y, topLeft / pageSize,
        (topLeft + Vector2(static_cast<float>(width), static_cast<float>(height))) / pageSize};
}

void AtlasPacker::AddPage(int width, int height) {
    auto page = std::make_unique<Page>();
    page->size = {width, height};
    // One node per pixel column lets stb_rect_pack work at full resolution; with fewer it may
    // round widths up.
    page->nodes.resize(static_cast<size_t>(width));
    stbrp_init_target(&page->packer, width, height, page->nodes.data(),
                      static_cast<int>(page->nodes.size()));
    pages_.push_back(std::move(page));
}

std::vector<std::uint8_t> AtlasPacker::WithBorder(int width, int height, const std::uint8_t* rgba) {
    const int outWidth = width + 2 * kBorder;
    const int outHeight = height + 2 * kBorder;
    std::vector<std::uint8_t> out(static_cast<size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        // Clamping repeats the edge: for width 4, x from 0 to 5 reads columns 0, 0, 1, 2, 3, 3.
        // Both sizes must be at least 1.
        const int sourceY = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int sourceX = std::clamp(x - kBorder, 0, width - 1);
            const std::uint8_t* from = rgba + (static_cast<size_t>(sourceY) * width + sourceX) * 4;
            std::copy(from, from + 4, out.begin() + (static_cast<size_t>(y) * outWidth + x) * 4);
        }
    }
    return out;
}

}  // namespace engine
