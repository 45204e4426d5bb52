// pellin-icons: writes images of the icon group in the compiled resources as the desktop's icon
// theme wants them, one PNG per size, pixel for pixel. The larger theme sizes are drawn from the
// scalable icon instead (packaging/pellin.svg), since enlarged pixels turn blocky.
//
// Usage: pellin-icons <folder> <name> <size>...   writes <folder>/<N>x<N>/apps/<name>.png

#include "app/resource.h"
#include "platform/res/resource_module.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Writes the pixels as an 8-bit RGBA PNG. The vector must hold at least size * size pixels, row by
// row from the top. The result is false when the file cannot be opened, libpng reports an error or
// closing fails.
bool WritePng(const std::filesystem::path& path, int size, const std::vector<std::uint32_t>& argb)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Stays null if either structure could not be made, so the test of info below covers both.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // Made before setjmp: an error inside libpng jumps back there without running destructors, so
    // no object that owns memory may be created within the block.
    std::vector<png_byte> row(static_cast<std::size_t>(size) * 4);
    // Zero on the first pass; a libpng error returns here with another value and skips the block.
    // Since ok turns true only after the last libpng call in it, it is still false after such a
    // jump.
    if (info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y)
        {
            const std::uint32_t* px = argb.data() + static_cast<std::size_t>(y) * size;
            for (int x = 0; x < size; ++x)
            {
                // The shifts turn a pixel with alpha in its top byte into PNG's byte order,
                // whatever the machine's own: 0x80FF4020 becomes FF 40 20 80.
                row[x * 4 + 0] = static_cast<png_byte>(px[x] >> 16);
                row[x * 4 + 1] = static_cast<png_byte>(px[x] >> 8);
                row[x * 4 + 2] = static_cast<png_byte>(px[x]);
                row[x * 4 + 3] = static_cast<png_byte>(px[x] >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing comes first so that the file is closed after an error too. Its result counts because
    // buffered data may only reach the disk now.
    return std::fclose(file) == 0 && ok;
}

// The square image of side `size`, or null.
const res::IconImage* ImageOfSize(const std::vector<res::IconImage>& images, int size)
{
    // The first match wins. The pointer refers into the vector and is good only while that is
    // alive and unchanged.
    for (const res::IconImage& image : images)
        if (image.width == size && image.height == size)
            return &image;
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: pellin-icons <folder> <name> <size>...\n");
        return 2;
    }
    auto module = res::ResourceModule::Parse(res::EmbeddedResourceImage());
    // A failed parse is turned into an empty optional, so one check covers it, a missing group and
    // a group without images.
    auto images = module ? module->LoadIcon(IDR_MAINFRAME) : std::nullopt;
    if (!images || images->empty())
    {
        std::fprintf(stderr, "pellin-icons: the resources hold no icon %d\n", IDR_MAINFRAME);
        return 1;
    }
    for (int arg = 3; arg < argc; ++arg)
    {
        // Text that is not a number gives 0, so the message below prints the argument as it was
        // typed.
        const int size = std::atoi(argv[arg]);
        const res::IconImage* image = ImageOfSize(*images, size);
        if (!image)
        {
            std::fprintf(stderr, "pellin-icons: the icon group has no %s pixel image\n", argv[arg]);
            return 1;
        }
        const std::filesystem::path dir = std::filesystem::path(argv[1]) /
                                          (std::to_string(size) + "x" + std::to_string(size)) /
                                          "apps";
        std::error_code ec;
        // With ec this reports failure without throwing, and a folder that already exists is no
        // error. The result is checked together with the write.
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / (std::string(argv[2]) + ".png");
        if (ec || !WritePng(file, size, image->rgba))
        {
            std::fprintf(stderr, "pellin-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
