#pragma once
// Where pictures go in a few large pages, so that the canvas draws most of a frame with
// one texture bound. Each picture is placed with a border of its own edge pixels
// (WithBorder), so linear filtering never bleeds a neighbour in. Pages are added as they
// fill; a picture bigger than a page gets a page of its own size. It only places: the
// backend makes a texture per page and uploads where Place says.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class AtlasPacker {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr int kBorder = 1;

    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Placement {
        int page = 0;
        // The bordered picture's top left corner in its page, in pixels.
        int x = 0;
        int y = 0;
        // The picture's own texture coordinates, inside its border.
        Vector2 uvTopLeft{0, 0};
        Vector2 uvBottomRight{0, 0};
    };

    AtlasPacker();
    ~AtlasPacker();
    AtlasPacker(const AtlasPacker&) = delete;
    AtlasPacker& operator=(const AtlasPacker&) = delete;

    // Nullopt for an empty picture. May add a page (pageCount grows by one).
    std::optional<Placement> Place(int width, int height);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Size pageSize(int page) const;

    // rgba (width × height × 4 bytes, rows top to bottom) with its edge pixels repeated
    // kBorder times around it: what goes where Place says.
    static std::vector<std::uint8_t> WithBorder(int width, int height, const std::uint8_t* rgba);

  private:
    struct Page;
    std::optional<Placement> PlaceOn(int index, int width, int height);
    void AddPage(int width, int height);

    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine
