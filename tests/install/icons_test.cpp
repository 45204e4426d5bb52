// The theme icons are the program's own icon images, each pixel a solid block: no blur, no
// other colours, and each size enlarged from the image the table names.

#include "app/resource.h"
#include "platform/res/resource_module.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct IconCase
{
    const char* name;
    int size;
    int from; // the side of the icon image it is made from
};

using test_support::PrintTo;

// The PNG as 0xAARRGGBB, row-major; empty when it cannot be read.
std::vector<std::uint32_t> ReadPng(const std::string& path, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA; // little-endian words read as 0xAARRGGBB
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return pixels;
}

class ThemeIcon : public ::testing::TestWithParam<IconCase>
{
};

TEST_P(ThemeIcon, IsTheIconImageEnlargedPixelForPixel)
{
    const IconCase& c = GetParam();
    auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
    ASSERT_TRUE(module);
    auto images = module->LoadIcon(IDR_MAINFRAME);
    ASSERT_TRUE(images);
    const res::IconImage* source = nullptr;
    for (const res::IconImage& image : *images)
        if (image.width == c.from)
            source = &image;
    ASSERT_NE(source, nullptr) << "the icon group has no " << c.from << " pixel image";

    const std::string size = std::to_string(c.size);
    const std::string path =
        std::string(PELLIN_ICON_DIR) + "/" + size + "x" + size + "/apps/" + PELLIN_APP_ID + ".png";
    int width = 0, height = 0;
    const std::vector<std::uint32_t> png = ReadPng(path, &width, &height);
    ASSERT_FALSE(png.empty()) << "cannot read " << path;
    ASSERT_EQ(width, c.size);
    ASSERT_EQ(height, c.size);

    const int factor = c.size / c.from;
    int wrong = 0;
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x)
        {
            const std::uint32_t want = source->rgba[(y / factor) * source->width + x / factor];
            const std::uint32_t got = png[static_cast<std::size_t>(y) * c.size + x];
            // Fully transparent pixels may carry any colour.
            const bool same = (want >> 24) == 0 ? (got >> 24) == 0 : got == want;
            if (!same && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                              << ", the icon's is " << want;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcon,
                         ::testing::Values(IconCase{"Size16", 16, 16}, IconCase{"Size32", 32, 32},
                                           IconCase{"Size48From16", 48, 16},
                                           IconCase{"Size64From32", 64, 32},
                                           IconCase{"Size128From32", 128, 32},
                                           IconCase{"Size256From32", 256, 32}),
                         test_support::ByName());
} // namespace
