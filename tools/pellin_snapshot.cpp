// pellin-snapshot <folder>: paints the title screen and a game screen in mid-stage through the
// board's own Paint onto a memory DC the size of the main dialog's client area, and writes them
// as title.png and game.png into the folder.

#include "model/board.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/surface.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The dialog font's base units at 96 dpi: the main dialog's placeholders, given in dialog
// units, come out at these pixels.
constexpr int kBaseX = 6;
constexpr int kBaseY = 12;
constexpr COLORREF kDialogFace = 0xF0F0F0;

RECT FromDialogUnits(int x, int y, int cx, int cy)
{
    return RECT{MulDiv(x, kBaseX, 4), MulDiv(y, kBaseY, 8), MulDiv(x + cx, kBaseX, 4),
                MulDiv(y + cy, kBaseY, 8)};
}

bool WritePng(const std::string& path, const gdi::Surface& surface)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * 3);
    if (info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, surface.width, surface.height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < surface.height; ++y)
        {
            const std::uint32_t* px = surface.Row(y);
            for (int x = 0; x < surface.width; ++x)
            {
                row[x * 3 + 0] = static_cast<png_byte>(px[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(px[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(px[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(file) == 0 && ok;
}

// A memory DC standing in for the dialog's client area.
struct Window
{
    Window(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bitmap);
        RECT rc{0, 0, w, h};
        dc.FillSolidRect(&rc, kDialogFace);
    }
    const gdi::Surface& Surface() { return *gdi::GetBitmapSurface(bitmap); }

    CDC dc;
    CBitmap bitmap;
};

// The first stage as a new game's worker thread sets it up, with the runtime's generator in
// its first state, stepped until a target has been hit and the ball is clear of the banner.
void PlayIntoFirstStage(CTargetBoard& board)
{
    std::thread worker([&board] {
        board.Setup();
        board.SetCaption("Stage1/5");
        int cy = (board.m_rcView.top + board.m_rcView.bottom) / 2;
        for (int i = 0; i < 100; ++i)
        {
            board.Step();
            if (board.IsOver() || board.IsCleared())
                break;
            double dFromBanner = board.m_ball.GetY() - cy;
            if (board.m_ripples.GetCount() > 0 && (dFromBanner > 45 || dFromBanner < -45))
                break;
        }
    });
    worker.join();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];

    CTargetBoard board;
    board.SetViewRect(FromDialogUnits(7, 7, 261, 257));
    board.SetTitle("ぺりん");
    board.m_rcTitle = FromDialogUnits(47, 65, 182, 37);
    board.m_rcStart = FromDialogUnits(50, 137, 72, 24);
    board.m_rcExit = FromDialogUnits(143, 137, 72, 24);

    RECT client = FromDialogUnits(0, 0, 275, 271);
    Window window(client.right, client.bottom);

    board.Paint(&window.dc, "");
    bool ok = WritePng(folder + "/title.png", window.Surface());

    PlayIntoFirstStage(board);
    board.m_bPlaying = TRUE;
    board.Paint(&window.dc, "Stage Clear!!");
    ok = WritePng(folder + "/game.png", window.Surface()) && ok;

    if (!ok)
    {
        std::fprintf(stderr, "%s: cannot write the pictures into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
