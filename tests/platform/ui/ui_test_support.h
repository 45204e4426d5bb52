/*
 * Prepares an offscreen display with two registered templates, and lets a test run a dialog whose
 * overrides note each event before passing it on. A test sets the callbacks of a TestDialog and
 * calls RunWithDriver, which keeps the modal loop on the calling thread while a second thread
 * sends input through ui::test. The records belong to the loop's thread until DoModal has
 * returned, so a driver reads them through Invoke. The paint count alone is atomic and can be
 * polled directly.
 */
#pragma once
// Shared pieces of the window layer's tests: templates built in code, a dialog that records
// what reaches it, and running a dialog while a driver thread works on it.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/linux/dialog_templates.h"
#include "platform/ui/linux/display.h"
#include "platform/ui/test_api.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace uitest
{
// Style bits, as a resource script writes them.
constexpr DWORD kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000,
                kDisabled = 0x08000000, kCaption = 0x00C00000, kBorder = 0x00800000,
                kSysMenu = 0x00080000, kGroup = 0x00020000, kTabStop = 0x00010000, kSetFont = 0x40,
                kModalFrame = 0x80, kSsIcon = 0x03, kSsNoPrefix = 0x80, kBsDefPush = 0x01;
constexpr WORD kButton = 0x0080, kStatic = 0x0082;

// The window class is given by its numeric id, not by name. Position and size are in dialog units,
// which become pixels only through the base units of the dialog's font.
inline res::DialogItem Item(WORD cls, DWORD id, std::string text, short x, short y, short cx,
                            short cy, DWORD style)
{
    res::DialogItem it;
    it.windowClass.isId = true;
    it.windowClass.id = cls;
    it.title.name = std::move(text);
    it.id = id;
    it.x = x;
    it.y = y;
    it.cx = cx;
    it.cy = cy;
    it.style = style;
    return it;
}

inline res::DialogTemplate Template(short cx, short cy, std::vector<res::DialogItem> items,
                                    std::string caption = "Test")
{
    res::DialogTemplate t;
    t.extended = true;
    // kSetFont announces that the template carries a font. The point size and typeface below
    // therefore count, and through the base units they decide the pixel size of the whole layout.
    t.style = kModalFrame | kSetFont | kPopup | kVisible | kCaption | kSysMenu;
    t.cx = cx;
    t.cy = cy;
    t.caption = std::move(caption);
    t.pointSize = 9;
    t.charset = 1;
    t.typeface = "ＭＳ Ｐゴシック";
    t.items = std::move(items);
    return t;
}

// The layout of the game's main dialog: four hidden, disabled placeholders.
inline res::DialogTemplate GameLikeTemplate()
{
    return Template(
        275, 271,
        {Item(kStatic, 1001, "title", 47, 65, 182, 37, kChild | kBorder | kGroup | kDisabled),
         Item(kButton, 1002, "Start", 50, 137, 72, 24, kChild | kTabStop | kDisabled),
         Item(kButton, 1003, "Exit", 143, 137, 72, 24, kChild | kTabStop | kDisabled),
         Item(kStatic, 1000, "View", 7, 7, 261, 257, kChild | kBorder | kGroup | kDisabled)},
        "Pellin");
}

// A small box with a text line and a default OK button.
inline res::DialogTemplate BoxTemplate()
{
    res::DialogTemplate t = Template(235, 55,
                                     {Item(kStatic, 0xFFFF, "Pellin Version 1.0", 40, 10, 119, 8,
                                           kChild | kVisible | kGroup | kSsNoPrefix),
                                      Item(kButton, IDOK, "OK", 178, 7, 50, 14,
                                           kChild | kVisible | kGroup | kTabStop | kBsDefPush)},
                                     "Box");
    // Template makes an extended, visible dialog. Both are undone here, so tests with this box
    // cover the older template form and a dialog without the visible style.
    t.extended = false;
    t.style &= ~kVisible;
    return t;
}

// UiTest registers the templates under these ids, so a suite that uses them has to derive from it.
constexpr UINT kGameId = 9102, kBoxId = 9100;

// The overrides record first, then call the test's callback if there is one, then the base class.
// An event is therefore noted even when the callback consumes it.
class TestDialog : public CDialog
{
public:
    explicit TestDialog(UINT id = kGameId, CWnd* parent = nullptr) : CDialog(id, parent) {}

    BOOL OnInitDialog() override
    {
        // The base class goes first, so onInit works on a dialog that is already initialised.
        CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return TRUE;
    }
    void OnSysCommand(UINT nID, LPARAM lParam) override
    {
        sysCommands.push_back(nID);
        // A callback that returns true consumes the command. With no callback, or on false, the
        // base class handles it.
        if (onSysCommand && onSysCommand(nID))
            return;
        CDialog::OnSysCommand(nID, lParam);
    }
    void OnClose() override
    {
        ++closes;
        // With closeEnds off the close is counted but the dialog stays open.
        if (closeEnds)
            CDialog::OnClose();
    }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override
    {
        wheels.push_back(zDelta);
        return CDialog::OnMouseWheel(nFlags, zDelta, pt);
    }
    void OnLButtonUp(UINT nFlags, CPoint point) override
    {
        clicks.push_back(point);
        if (onLButtonUp)
            onLButtonUp(point);
        CDialog::OnLButtonUp(nFlags, point);
    }
    void OnPaint() override
    {
        ++paints;
        // The base class does its own painting, so no CPaintDC may be made before this branch: it
        // would take the update area away from it.
        if (!paintFill)
        {
            CDialog::OnPaint();
            return;
        }
        CPaintDC dc(this);
        // rcPaint is the area that needs painting, so the test can check how much was redrawn. The
        // fill below covers the same area.
        paintRects.push_back(dc.m_ps.rcPaint);
        HBRUSH b = CreateSolidBrush(*paintFill);
        FillRect(dc.GetSafeHdc(), &dc.m_ps.rcPaint, b);
        // The brush is made anew for each paint and has to be deleted here, or every paint would
        // leak one.
        DeleteObject(b);
    }

    std::function<void(TestDialog&)> onInit;
    std::function<bool(UINT)> onSysCommand;
    std::function<void(CPoint)> onLButtonUp;
    bool closeEnds = true;
    // Null leaves painting to the base class. The colour is not owned and is read at each paint,
    // so it must live as long as the dialog can paint.
    const COLORREF* paintFill = nullptr;

    // Read these on the loop's thread (ui::test::Invoke) while the dialog runs.
    std::vector<UINT> sysCommands;
    std::vector<short> wheels;
    std::vector<CPoint> clicks;
    std::vector<RECT> paintRects;
    int closes = 0;
    std::atomic<int> paints{0};
};

// Runs dlg's modal loop here while driver works on it from another thread; whatever the
// driver leaves running is ended with -99 so a failed test never hangs.
inline INT_PTR RunWithDriver(CDialog& dlg, std::function<void()> driver)
{
    // A failed ASSERT in the driver returns from the driver alone, so EndAllDialogs still runs and
    // DoModal comes back. The test body then goes on after the call and has to check its results
    // itself.
    std::thread t([&] {
        driver();
        ui::test::EndAllDialogs(-99);
    });
    INT_PTR r = dlg.DoModal();
    // The driver works on the caller's locals by reference, so it must have finished before they
    // are read or go away.
    t.join();
    return r;
}

// Pixels are stored row by row, w to a row: with w = 100, the point (3, 2) is at index 203.
// Nothing checks the range, so x and y must lie inside the picture.
inline std::uint32_t Px(const std::vector<std::uint32_t>& px, int w, int x, int y)
{
    return px[static_cast<std::size_t>(y) * w + x];
}

class UiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // SDL reads this variable when its video part starts, so it has to be set before
        // InitDisplay.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string cause;
        ASSERT_TRUE(ui::InitDisplay(&cause)) << cause;
        ui::test::RegisterDialogTemplate(kGameId, GameLikeTemplate());
        ui::test::RegisterDialogTemplate(kBoxId, BoxTemplate());
    }
    // Clears the quit state between tests. A fixture with its own TearDown has to call this one
    // too.
    void TearDown() override { ui::ResetQuit(); }
};
} // namespace uitest
