// pellin-snapshot paints what a game really shows: a stage in play without a banner, and the
// banner that the stage really ended with.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Both colours are matched on all 24 bits, so a pixel blended with its neighbours counts as
// neither.
constexpr std::uint32_t kTarget = 0xCC0000;
constexpr std::uint32_t kBannerBox = 0xEF7598;

struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, row-major

    // The caller keeps x and y inside the picture, as nothing is checked here. With a width of 4,
    // (1, 2) is word 2 * 4 + 1 = 9. The mask drops the alpha that ReadPng leaves in the top byte.
    std::uint32_t At(int x, int y) const
    {
        return rgb[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
    int Count(std::uint32_t colour) const
    {
        return static_cast<int>(std::count_if(
            rgb.begin(), rgb.end(), [&](std::uint32_t p) { return (p & 0xFFFFFF) == colour; }));
    }
};

// A file that can't be read gives an empty picture of width 0, which is why the tests assert the
// width before they count anything: a count of 0 would otherwise pass on no picture at all.
Picture ReadPng(const std::string& path)
{
    Picture pic;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return pic;
    image.format = PNG_FORMAT_BGRA; // little-endian words read as 0xAARRGGBB
    pic.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    // A row stride of 0 has libpng pack the rows without padding, which the index in At relies on.
    if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr))
        return Picture{};
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    return pic;
}

class SnapshotTest : public ::testing::Test
{
protected:
    // The tool runs once for the whole suite; its pictures stay in s_folder and its printed lines
    // in s_output for the tests to read.
    static void SetUpTestSuite()
    {
        char folder[] = "/tmp/pellin-snapshot-test.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        s_folder = folder;
        const std::string command = std::string(PELLIN_SNAPSHOT) + " " + s_folder;
        std::FILE* out = popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        char line[256];
        // A line longer than the buffer arrives in pieces that join up again in s_output. Reading
        // to the end before pclose lets the tool finish its writing.
        while (std::fgets(line, sizeof line, out))
            s_output += line;
        ASSERT_EQ(pclose(out), 0) << s_output;
    }
    static void TearDownTestSuite()
    {
        // rmdir takes only an empty folder, so the pictures go first.
        for (const char* name : {"title.png", "game.png", "banner.png"})
            std::remove((s_folder + "/" + name).c_str());
        rmdir(s_folder.c_str());
    }
    static Picture Read(const char* name) { return ReadPng(s_folder + "/" + name); }

    static inline std::string s_folder;
    static inline std::string s_output;
};

TEST_F(SnapshotTest, GamePictureIsAStageInPlayWithoutBanner)
{
    const Picture game = Read("game.png");
    ASSERT_GT(game.width, 0);
    EXPECT_GT(game.Count(kTarget), 300) << "no targets left in play";
    EXPECT_EQ(game.Count(kBannerBox), 0) << "a banner over a stage in play";
}

// A cleared stage has no target left; the banner box may hide none either.
TEST_F(SnapshotTest, BannerPictureShowsHowTheStageReallyEnded)
{
    const Picture banner = Read("banner.png");
    ASSERT_GT(banner.width, 0);
    ASSERT_GT(banner.Count(kBannerBox), 10000) << "no banner box";
    const bool cleared = s_output.find("banner.png: Stage Clear!!") != std::string::npos;
    const bool lost = s_output.find("banner.png: Game Over!!") != std::string::npos;
    ASSERT_TRUE(cleared || lost) << "the tool said: " << s_output;
    // A lost stage may still have targets, so the rest applies to a cleared one only.
    if (!cleared)
        return;
    // Starting values outside the picture let the first box pixel replace both.
    int top = banner.height, bottom = -1;
    for (int y = 0; y < banner.height; ++y)
        for (int x = 0; x < banner.width; ++x)
            if (banner.At(x, y) == kBannerBox)
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    int red = 0;
    // The box's rows and one more on either side are left out across the full width: for a box on
    // rows 40 to 90, rows 39 to 91 are not counted.
    for (int y = 0; y < banner.height; ++y)
        if (y < top - 1 || y > bottom + 1)
            for (int x = 0; x < banner.width; ++x)
                red += banner.At(x, y) == kTarget;
    EXPECT_EQ(red, 0) << "\"Stage Clear!!\" over targets still in play";
}
} // namespace
