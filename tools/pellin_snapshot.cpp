// pellin-snapshot <folder>: paints the screens through the board's own Paint onto a memory DC
// the size of the main dialog's client area, and writes them into the folder: title.png, the
// title screen; game.png, the first stage of a game in play on the real game worker; banner.png,
// the banner that stage ended with.

#include "app/resource.h"
#include "model/board.h"
#include "platform/base/clock.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/surface.h"
#include "platform/res/resource_module.h"
#include "platform/ui/linux/dialog_templates.h"
#include "platform/ui/messages.h"
#include "platform/ui/wnd.h"
#include "worker/game_worker.h"

#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The main dialog's layout as the dialog manager computes it: its template's dialog units
// converted with the base units of the template's font.
struct Layout
{
    RECT client{};
    RECT view{}, title{}, start{}, exit{};
};

std::optional<Layout> MainDialogLayout()
{
    std::optional<res::DialogTemplate> tmpl = ui::FindDialogTemplate(IDD_GAME_DIALOG);
    if (!tmpl)
        return std::nullopt;
    const SIZE units = ui::GetDialogBaseUnits(*tmpl);
    Layout layout;
    layout.client = ui::DialogItemToPixels(0, 0, tmpl->cx, tmpl->cy, units);
    for (const res::DialogItem& item : tmpl->items)
    {
        const RECT rc = ui::DialogItemToPixels(item.x, item.y, item.cx, item.cy, units);
        switch (item.id)
        {
        case IDC_VIEW:
            layout.view = rc;
            break;
        case IDC_TITLE:
            layout.title = rc;
            break;
        case IDC_START:
            layout.start = rc;
            break;
        case IDC_EXIT:
            layout.exit = rc;
            break;
        }
    }
    return layout;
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
        dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    }
    const gdi::Surface& Surface() { return *gdi::GetBitmapSurface(bitmap); }

    CDC dc;
    CBitmap bitmap;
};

// What a game on the real worker shows: its first stage in play, and the banner that the
// stage really ended with.
struct Game
{
    std::optional<gdi::Surface> inPlay, banner;
    std::string bannerText;
};

// Plays a game on the game worker's own thread under a clock whose pauses return at once. The
// clock's sleep hook runs on that thread between the worker's steps: there the targets are
// turned in the first pause, as a player would, until one lies in the falling ball's path, and
// the pictures are taken. Once the first banner is taken the game is asked to stop.
Game PlayFirstStage(CTargetBoard& board, Window& window)
{
    Game game;
    // The clock outlives the worker, whose destructor joins the thread.
    base::VirtualClock clock;
    base::ScopedClock scoped(clock);
    CGameWorker worker;
    CWnd owner; // no window: the worker's repaint requests go nowhere
    worker.SetOwner(&owner);
    worker.SetBoard(&board);
    const int cx = (board.m_rcView.left + board.m_rcView.right) / 2;
    const int cy = (board.m_rcView.top + board.m_rcView.bottom) / 2;
    auto targetInPath = [&] {
        bool found = false;
        board.m_targets.ForEach(
            [&](CTarget* t) { found = found || std::abs(t->GetX() - cx) < 15; });
        return found;
    };
    auto picture = [&](const CString& banner) {
        board.Paint(&window.dc, banner);
        return window.Surface();
    };
    bool turned = false;
    int ticks = 0;
    clock.SetSleepHook([&](DWORD, const AbandonToken*) {
        const CString banner = worker.GetMessageText();
        if (!banner.IsEmpty())
        {
            if (!game.banner)
            {
                game.banner = picture(banner);
                game.bannerText = banner.str();
                worker.RequestStop();
            }
            return;
        }
        if (!turned)
        {
            for (int turn = 0; turn < 72 && !targetInPath(); ++turn)
                board.Rotate(TRUE);
            turned = true;
            return;
        }
        // In play: a target has been hit, its ring grows, and the ball is on its way.
        ++ticks;
        if (!game.inPlay && !game.banner && board.m_ripples.GetCount() > 0 &&
            std::abs(board.m_ball.GetY() - cy) > 45)
            game.inPlay = picture(CString(""));
        if (ticks > 5000)
            worker.RequestStop(); // a safety net: a ball leaves or clears the field long before
    });
    board.m_bPlaying = TRUE;
    worker.Start();
    // The game ends itself or stops at its next check point; either takes the board out of play.
    while (board.m_bPlaying)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return game;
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

    res::UseEmbeddedResources();
    std::optional<Layout> layout = MainDialogLayout();
    if (!layout)
    {
        std::fprintf(stderr, "%s: the main dialog's template is missing\n", argv[0]);
        return 1;
    }

    CTargetBoard board;
    board.SetViewRect(layout->view);
    board.SetTitle("ぺりん");
    board.m_rcTitle = layout->title;
    board.m_rcStart = layout->start;
    board.m_rcExit = layout->exit;

    Window window(layout->client.right, layout->client.bottom);

    board.Paint(&window.dc, "");
    bool ok = WritePng(folder + "/title.png", window.Surface());

    const Game game = PlayFirstStage(board, window);
    if (!game.inPlay || !game.banner)
    {
        std::fprintf(stderr, "%s: the game showed no stage in play or no banner\n", argv[0]);
        return 1;
    }
    ok = WritePng(folder + "/game.png", *game.inPlay) && ok;
    ok = WritePng(folder + "/banner.png", *game.banner) && ok;
    std::printf("banner.png: %s\n", game.bannerText.c_str());

    if (!ok)
    {
        std::fprintf(stderr, "%s: cannot write the pictures into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
