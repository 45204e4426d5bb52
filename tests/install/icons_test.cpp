// The theme icons: at 16 and 32 pixels the program's own icon images, pixel for pixel; from 48
// pixels up the scalable icon rendered at that size, with smooth edges and the same picture as
// the 32-pixel image.

#include "app/resource.h"
#include "platform/res/resource_module.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
struct Png
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // row-major, 0xAARRGGBB, not premultiplied

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// The theme's icon of `size` pixels; empty when it cannot be read.
Png ReadThemeIcon(int size)
{
    const std::string side = std::to_string(size);
    const std::string path =
        std::string(PELLIN_ICON_DIR) + "/" + side + "x" + side + "/apps/" + PELLIN_APP_ID + ".png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA; // little-endian words read as 0xAARRGGBB
    Png png;
    png.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, png.argb.data(), 0, nullptr))
        return {};
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    return png;
}

// The icon group's square image of side `size`, or null.
const res::IconImage* IconGroupImage(int size)
{
    static const std::vector<res::IconImage> images = [] {
        auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
        auto loaded = module ? module->LoadIcon(IDR_MAINFRAME) : std::nullopt;
        return loaded ? *loaded : std::vector<res::IconImage>{};
    }();
    for (const res::IconImage& image : images)
        if (image.width == size && image.height == size)
            return &image;
    return nullptr;
}

enum class ColourClass
{
    kTransparent,
    kYellow,
    kOther,
};

const char* Name(ColourClass c)
{
    return c == ColourClass::kTransparent ? "transparent"
           : c == ColourClass::kYellow    ? "yellow"
                                          : "another colour";
}

// Mostly transparent, or mostly opaque and yellow-ish; colour and alpha in 0..255.
ColourClass ClassOf(double alpha, double red, double green, double blue)
{
    if (alpha < 128)
        return ColourClass::kTransparent;
    return red >= 128 && green >= 128 && blue < 128 ? ColourClass::kYellow : ColourClass::kOther;
}

ColourClass ClassOf(std::uint32_t argb)
{
    return ClassOf(argb >> 24, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The colour class of each pixel of `png` box-filtered down to `side` by `side`: each target
// pixel averages the source pixels it covers, weighted by the area they share with it.
std::vector<ColourClass> BoxDownscaledClasses(const Png& png, int side)
{
    const double scale = static_cast<double>(png.width) / side;
    std::vector<ColourClass> classes;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            double alpha = 0, red = 0, green = 0, blue = 0; // colours premultiplied by alpha
            for (int sy = static_cast<int>(y * scale); sy < png.height && sy < (y + 1) * scale;
                 ++sy)
                for (int sx = static_cast<int>(x * scale); sx < png.width && sx < (x + 1) * scale;
                     ++sx)
                {
                    const double wy =
                        std::min(sy + 1.0, (y + 1) * scale) - std::max(sy * 1.0, y * scale);
                    const double wx =
                        std::min(sx + 1.0, (x + 1) * scale) - std::max(sx * 1.0, x * scale);
                    const std::uint32_t p = png.At(sx, sy);
                    const double a = (p >> 24) * wx * wy;
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                }
            const double area = scale * scale;
            classes.push_back(
                alpha == 0 ? ColourClass::kTransparent
                           : ClassOf(alpha / area, red / alpha, green / alpha, blue / alpha));
        }
    return classes;
}

// Whether the whole image is made of k by k blocks of equal pixels.
bool IsMadeOfBlocks(const Png& png, int k)
{
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            if (png.At(x, y) != png.At(x - x % k, y - y % k))
                return false;
    return true;
}

class IconGroupSize : public ::testing::TestWithParam<int>
{
};

TEST_P(IconGroupSize, IsTheIconImagePixelForPixel)
{
    const int size = GetParam();
    const res::IconImage* image = IconGroupImage(size);
    ASSERT_NE(image, nullptr) << "the icon group has no " << size << " pixel image";
    const Png png = ReadThemeIcon(size);
    ASSERT_EQ(png.width, size);
    ASSERT_EQ(png.height, size);

    int wrong = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const std::uint32_t want = image->rgba[static_cast<std::size_t>(y) * size + x];
            const std::uint32_t got = png.At(x, y);
            // Fully transparent pixels may carry any colour.
            const bool same = (want >> 24) == 0 ? (got >> 24) == 0 : got == want;
            if (!same && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                              << ", the icon's is " << want;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconGroupSize, ::testing::Values(16, 32), test_support::ByValue());

class DrawnSize : public ::testing::TestWithParam<int>
{
};

TEST_P(DrawnSize, HasSmoothEdges)
{
    const int size = GetParam();
    const Png png = ReadThemeIcon(size);
    ASSERT_EQ(png.width, size);
    ASSERT_EQ(png.height, size);

    // An anti-aliased outline round the arrow and its head is longer than the icon is wide.
    int partial = 0;
    for (std::uint32_t p : png.argb)
        partial += (p >> 24) > 0 && (p >> 24) < 255;
    EXPECT_GE(partial, size) << "too few pixels of partial alpha along the arrow's edges";

    // Not an image enlarged by a whole number: no factor's blocks are all of equal pixels.
    for (int k = 2; k <= size / 16; ++k)
        EXPECT_TRUE(size % k != 0 || !IsMadeOfBlocks(png, k))
            << "the icon is " << k << " by " << k << " blocks";

    // Whatever its alpha, every pixel that shows is the arrow's yellow.
    int coloured = 0;
    for (std::uint32_t p : png.argb)
        if ((p >> 24) != 0 && ClassOf(p | 0xFF000000) != ColourClass::kYellow && coloured++ < 5)
            ADD_FAILURE() << "pixel " << std::hex << p << " is not yellow";
}

TEST_P(DrawnSize, ScaledDownToThirtyTwoPixelsIsTheIconImage)
{
    const int size = GetParam();
    const res::IconImage* image = IconGroupImage(32);
    ASSERT_NE(image, nullptr) << "the icon group has no 32 pixel image";
    const Png png = ReadThemeIcon(size);
    ASSERT_EQ(png.width, size);
    ASSERT_EQ(png.height, size);

    const std::vector<ColourClass> scaled = BoxDownscaledClasses(png, 32);
    int shown = 0, wrong = 0;
    std::string differences;
    for (int i = 0; i < 32 * 32; ++i)
    {
        const ColourClass want = ClassOf(image->rgba[i]);
        shown += want != ColourClass::kTransparent || scaled[i] != ColourClass::kTransparent;
        if (scaled[i] != want && wrong++ < 10)
            differences += "\n  (" + std::to_string(i % 32) + ", " + std::to_string(i / 32) +
                           ") is " + Name(scaled[i]) + ", the icon's is " + Name(want);
    }
    // Anti-aliasing may tip a pixel on the edge either way; nine in ten must agree.
    ASSERT_GT(shown, 0);
    EXPECT_LE(wrong * 10, shown) << wrong << " of the " << shown
                                 << " pixels the arrow covers differ:" << differences;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawnSize, ::testing::Values(48, 64, 128, 256),
                         test_support::ByValue());
} // namespace
