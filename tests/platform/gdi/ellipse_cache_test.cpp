// The thread's ellipse cache gives each box its own rows and outline, however many boxes come
// and go through its slots.

#include "platform/gdi/ellipse_cache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Found by the vectors' comparison through the types' own namespace.
namespace gdi
{
bool operator==(const EllipsePoint& a, const EllipsePoint& b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace gdi

namespace
{

// The cache's answer for the box against the rules' own, worked out afresh; the outline's pixels
// as box columns and rows besides.
void ExpectFresh(gdi::EllipseCache& cache, std::int64_t w, std::int64_t h)
{
    std::vector<gdi::EllipsePoint> outline;
    gdi::EllipseOutline(w, h, outline);
    EXPECT_TRUE(cache.Outline(w, h) == outline) << w << "x" << h;
    if (!gdi::EllipseCache::Keeps(w, h))
        return;
    const auto& pixels = cache.OutlinePixels(w, h);
    ASSERT_EQ(pixels.size(), outline.size()) << w << "x" << h;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        ASSERT_EQ(pixels[i].x, (outline[i].x + w - 1) / 2) << w << "x" << h << " #" << i;
        ASSERT_EQ(pixels[i].y, (h - 1 - outline[i].y) / 2) << w << "x" << h << " #" << i;
    }
    std::vector<gdi::EllipseRow> rows;
    gdi::EllipseRows(w, h, 0, h, rows);
    EXPECT_TRUE(cache.Rows(w, h) == rows) << w << "x" << h;
}

// More boxes than slots, each asked for again after others took slots over: boxes that differ
// only in width or height, transposed boxes, the small ones whose outline is their whole box,
// and one too large to keep.
TEST(EllipseCache, EachBoxGetsItsOwnShapeThroughEvictions)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> boxes = {
        {50, 50},   {20, 20},   {457, 418}, {418, 457}, {51, 50}, {50, 51},   {2, 5},
        {5, 2},     {1, 7},     {3, 3},     {30, 30},   {31, 31}, {70, 70},   {110, 110},
        {150, 150}, {190, 190}, {191, 190}, {9, 40},    {40, 9},  {5000, 12}, {4096, 4096}};
    gdi::EllipseCache& cache = gdi::EllipseCache::ForThread();
    ASSERT_GT(boxes.size(), gdi::EllipseCache::kSlots);
    for (int pass = 0; pass < 3; ++pass)
    {
        for (auto [w, h] : boxes)
            ExpectFresh(cache, w, h);
        // The same boxes in the other order, then every other one, so that hits and misses mix.
        for (std::size_t i = boxes.size(); i-- > 0;)
            ExpectFresh(cache, boxes[i].first, boxes[i].second);
        for (std::size_t i = pass % 2; i < boxes.size(); i += 2)
            ExpectFresh(cache, boxes[i].first, boxes[i].second);
    }
}

// A box's rows asked for after its outline and the other way round are both the box's.
TEST(EllipseCache, RowsAndOutlineOfOneSlot)
{
    gdi::EllipseCache& cache = gdi::EllipseCache::ForThread();
    std::vector<gdi::EllipsePoint> outline;
    gdi::EllipseOutline(63, 17, outline);
    std::vector<gdi::EllipseRow> rows;
    gdi::EllipseRows(63, 17, 0, 17, rows);
    EXPECT_TRUE(cache.Outline(63, 17) == outline);
    EXPECT_TRUE(cache.Rows(63, 17) == rows);
    EXPECT_TRUE(cache.Outline(63, 17) == outline);
}

// Each thread has a cache of its own.
TEST(EllipseCache, OnePerThread)
{
    gdi::EllipseCache* mine = &gdi::EllipseCache::ForThread();
    gdi::EllipseCache* other = nullptr;
    std::thread([&] { other = &gdi::EllipseCache::ForThread(); }).join();
    EXPECT_NE(mine, other);
}

} // namespace
