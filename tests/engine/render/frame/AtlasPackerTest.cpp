// Pictures placed into pages: never overlapping, never off the page, each with its
// border, its texture coordinates on the picture itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/frame/AtlasPacker.h"

using engine::AtlasPacker;

namespace {

// The size is that of the bare picture, while at.x and at.y are the corner of the bordered
// rectangle, which is 2 * kBorder larger each way.
struct Placed {
    AtlasPacker::Placement at;
    int width;
    int height;
};

// The bordered rectangles of one page overlap.
bool Overlap(const Placed& a, const Placed& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap. With a border of
    // 1, a picture 10 wide at x = 0 takes columns 0 to 11, and a neighbour at x = 12 passes
    // because 12 < 0 + 10 + 2 is false.
    constexpr int kEdge = 2 * AtlasPacker::kBorder;
    return a.at.page == b.at.page && a.at.x < b.at.x + b.width + kEdge &&
           b.at.x < a.at.x + a.width + kEdge && a.at.y < b.at.y + b.height + kEdge &&
           b.at.y < a.at.y + a.height + kEdge;
}

TEST(AtlasPackerTest, PicturesShareAPageWithoutOverlapEachInsideItsBorder) {
    AtlasPacker packer;
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
        // A fixed spread of sizes, widths 10 to 99 and heights 8 to 77: the first three are 10x8,
        // 47x61 and 84x44. The multipliers share no factor with the moduli, so no width or height
        // comes twice in the 60 rounds.
        const int width = 10 + (i * 37) % 90, height = 8 + (i * 53) % 70;
        const auto at = packer.Place(width, height);
        ASSERT_TRUE(at) << i;
        placed.push_back({*at, width, height});
    }
    // This also gives the pairwise check below its force, since Overlap is false for pictures on
    // different pages.
    EXPECT_EQ(packer.pageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const AtlasPacker::Size page = packer.pageSize(p.at.page);
        EXPECT_GE(p.at.x, 0);
        EXPECT_GE(p.at.y, 0);
        EXPECT_LE(p.at.x + p.width + 2 * AtlasPacker::kBorder, page.width);
        EXPECT_LE(p.at.y + p.height + 2 * AtlasPacker::kBorder, page.height);
        // The texture coordinates take the picture's own pixels, not its border.
        EXPECT_FLOAT_EQ(p.at.uvTopLeft.x * page.width, p.at.x + AtlasPacker::kBorder);
        EXPECT_FLOAT_EQ(p.at.uvTopLeft.y * page.height, p.at.y + AtlasPacker::kBorder);
        EXPECT_FLOAT_EQ(p.at.uvBottomRight.x * page.width, p.at.x + AtlasPacker::kBorder + p.width);
        EXPECT_FLOAT_EQ(p.at.uvBottomRight.y * page.height,
                        p.at.y + AtlasPacker::kBorder + p.height);
        // Looking only at earlier pictures compares each pair once and never a picture with
        // itself.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(p, placed[j])) << i << " and " << j;
    }
}

struct PageCase {
    const char* name;
    std::vector<AtlasPacker::Size> pictures;
    int pages;
    // Size of the newest page once every picture of the case is placed.
    AtlasPacker::Size lastPage;
};

class AtlasPagesTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(AtlasPagesTest, APageIsAddedOnlyWhenNoneHasRoom) {
    const PageCase& c = GetParam();
    AtlasPacker packer;
    for (const AtlasPacker::Size& picture : c.pictures) {
        const auto at = packer.Place(picture.width, picture.height);
        ASSERT_TRUE(at);
        // Pages are numbered from 0 in the order they are opened, so the newest is pageCount() -
        // 1.
        EXPECT_EQ(at->page, packer.pageCount() - 1) << "a new picture lands on the newest page";
    }
    // Must stop the test on a mismatch, as the lines below use c.pages - 1 as a page number.
    ASSERT_EQ(packer.pageCount(), c.pages);
    EXPECT_EQ(packer.pageSize(c.pages - 1).width, c.lastPage.width);
    EXPECT_EQ(packer.pageSize(c.pages - 1).height, c.lastPage.height);
}

constexpr int kPage = AtlasPacker::kPageSize;
// Both borders count towards the fit: 1000 + 2 leaves no room for a second such picture, while
// kPage - 2 fills a page exactly. A picture too large for a normal page stretches its page on that
// side only, so 1500x20 gives 1502 by kPage. In the tall case the small picture opens a normal
// page first, which puts the 2002 high page second. The names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, AtlasPagesTest,
    ::testing::Values(
        PageCase{"OneFillsNothing", {{100, 100}}, 1, {kPage, kPage}},
        PageCase{"AFullPageOpensAnother", {{1000, 1000}, {1000, 1000}}, 2, {kPage, kPage}},
        PageCase{"ExactlyAPageWithItsBorder", {{kPage - 2, kPage - 2}}, 1, {kPage, kPage}},
        PageCase{"AWidePictureGetsAPageOfItsWidth", {{1500, 20}}, 1, {1502, kPage}},
        PageCase{"ATallPictureGetsAPageOfItsHeight", {{20, 10}, {30, 2000}}, 2, {kPage, 2002}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasPackerTest, AnEmptyPictureIsRefusedAndAddsNoPage) {
    AtlasPacker packer;
    // A zero or negative side is turned down before a page is opened: a new packer has no pages,
    // and the count is still 0 afterwards.
    EXPECT_FALSE(packer.Place(0, 10));
    EXPECT_FALSE(packer.Place(10, -1));
    EXPECT_EQ(packer.pageCount(), 0);
}

TEST(AtlasPackerTest, TheBorderRepeatsTheEdgePixels) {
    // Pixels A B / C D, one byte value per pixel (all four channels alike).
    const std::vector<std::uint8_t> picture = {1, 1, 1, 1, 2, 2, 2, 2,  //
                                               3, 3, 3, 3, 4, 4, 4, 4};
    // A border of one pixel turns 2x2 into 4x4, and each corner takes the nearest corner pixel.
    // Filtering at the rim then blends a picture with its own colour and not with a neighbour's.
    const std::vector<std::uint8_t> expected = {1, 1, 2, 2,  //
                                                1, 1, 2, 2,  //
                                                3, 3, 4, 4,  //
                                                3, 3, 4, 4};
    const std::vector<std::uint8_t> bordered = AtlasPacker::WithBorder(2, 2, picture.data());
    // One expected value stands for four equal channel bytes, so 16 pixels make 64 bytes.
    ASSERT_EQ(bordered.size(), expected.size() * 4);
    for (size_t pixel = 0; pixel < expected.size(); ++pixel)
        for (size_t channel = 0; channel < 4; ++channel)
            EXPECT_EQ(bordered[pixel * 4 + channel], expected[pixel]) << pixel;
}

}  // namespace
