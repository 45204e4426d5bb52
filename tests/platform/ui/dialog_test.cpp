#include "ui_test_support.h"

#include "platform/base/rect.h"
#include "platform/gdi/font_cache.h"
#include "platform/res/winres_defs.h"

#include <chrono>

using namespace uitest;
using namespace std::chrono_literals;

namespace
{
const std::uint32_t kFace = gdi::ToPixel(RGB(192, 192, 192));

// ---- Dialog units ----

// An item's size is converted on its own, not as the difference of its converted corners.
TEST(DialogUnitsTest, ItemPositionAndSizeAreConvertedApart)
{
    struct Case
    {
        const char* what;
        int x, y, cx, cy;
        SIZE base;
        RECT px;
    };
    const Case cases[] = {
        // 311.5 -> 312 and 87.5 -> 88: the about box's OK button, 88 pixels wide, where its
        // corners 311.5 and 399.0 would give 87.
        {"about box OK", 178, 7, 50, 14, {7, 13}, {312, 11, 400, 34}},
        // 87.5 -> 88 and 126: the same corners either way.
        {"Start", 50, 137, 72, 24, {7, 13}, {88, 223, 214, 262}},
        // 1.5 -> 2 and 1.5 -> 2 give 4 where the corner 3.0 gives 3.
        {"two halves", 1, 1, 1, 1, {6, 12}, {2, 2, 4, 4}},
        {"dialog size", 0, 0, 235, 55, {7, 13}, {0, 0, 411, 89}},
        // Each value rounds as MulDiv does, halves away from zero: 10.5 -> 11, 391.5 -> 392,
        // 385.5 -> 386; -1.5 -> -2; the title box 82.25, 105.625, 318.5 and 60.125.
        {"halves away from zero", 7, 7, 261, 257, {6, 12}, {11, 11, 403, 397}},
        {"halves of small values", 1, 1, 2, 2, {6, 12}, {2, 2, 5, 5}},
        {"negative halves", -1, -1, 1, 1, {6, 12}, {-2, -2, 0, 0}},
        {"title box", 47, 65, 182, 37, {7, 13}, {82, 106, 401, 166}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::DialogItemToPixels(c.x, c.y, c.cx, c.cy, c.base), c.px) << c.what;
}

TEST(DialogUnitsTest, BaseUnitsComeFromTheTemplateFont)
{
    res::DialogTemplate t = GameLikeTemplate();
    // 9 points at 96 dpi is a 12-pixel character height.
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = 1;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "ＭＳ Ｐゴシック");
    HFONT font = CreateFontIndirect(&lf);
    ASSERT_NE(font, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    SIZE ext{};
    ASSERT_TRUE(
        GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &ext));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);

    SIZE base = ui::GetDialogBaseUnits(t);
    EXPECT_EQ(base.cy, tm.tmHeight);
    EXPECT_EQ(base.cx, (ext.cx / 26 + 1) / 2);
    EXPECT_GT(base.cx, 3);
    EXPECT_GT(base.cy, 10);
    std::printf("base units of the 9 point dialog font: %ld x %ld\n", static_cast<long>(base.cx),
                static_cast<long>(base.cy));

    // A larger font gives larger units.
    t.pointSize = 18;
    SIZE big = ui::GetDialogBaseUnits(t);
    EXPECT_GT(big.cx, base.cx);
    EXPECT_GT(big.cy, base.cy);
}

// The base units Wine's dialog manager gives a DS_SETFONT template in each of the two faces at 6
// to 24 points (MapDialogRect of a 4 by 8 box), the IPA faces standing in: the font's height
// rounds (11 points are 15 pixels, not 14), the x unit rounds the letters' average width.
TEST(DialogUnitsTest, BaseUnitsAreTheDialogManagersAtEveryPointSize)
{
    struct Row
    {
        const char* face;
        SIZE units[19]; // 6 to 24 points
    };
    const Row rows[] = {
        {"ＭＳ Ｐゴシック",
         {{5, 9},
          {5, 10},
          {7, 12},
          {7, 13},
          {8, 14},
          {9, 16},
          {10, 17},
          {10, 18},
          {11, 21},
          {12, 22},
          {12, 22},
          {14, 25},
          {14, 26},
          {15, 27},
          {16, 29},
          {17, 30},
          {17, 32},
          {18, 33},
          {19, 34}}},
        {"ＭＳ ゴシック",
         {{4, 9},
          {5, 10},
          {6, 12},
          {6, 13},
          {7, 14},
          {8, 16},
          {8, 17},
          {9, 18},
          {10, 21},
          {10, 22},
          {11, 22},
          {12, 25},
          {12, 26},
          {13, 27},
          {14, 29},
          {14, 30},
          {15, 32},
          {16, 33},
          {16, 34}}},
    };
    res::DialogTemplate t = GameLikeTemplate();
    for (const Row& row : rows)
    {
        t.typeface = row.face;
        for (int points = 6; points <= 24; ++points)
        {
            t.pointSize = static_cast<WORD>(points);
            const SIZE want = row.units[points - 6];
            const SIZE got = ui::GetDialogBaseUnits(t);
            EXPECT_EQ(got.cx, want.cx) << row.face << " at " << points << " points";
            EXPECT_EQ(got.cy, want.cy) << row.face << " at " << points << " points";
        }
    }
}

TEST(DialogUnitsTest, WithoutAnyFontTheBaseUnitsAreFixedAtTheDialogFaces)
{
    gdi::detail::SetFaceResolverForTesting(
        [](const std::string&) { return std::optional<gdi::detail::FontFile>(); });
    res::DialogTemplate t = GameLikeTemplate();
    const SIZE nine = ui::GetDialogBaseUnits(t);
    t.pointSize = 18;
    const SIZE eighteen = ui::GetDialogBaseUnits(t);
    t.style &= ~DS_SETFONT; // the system font, which cannot be had either
    const SIZE system = ui::GetDialogBaseUnits(t);
    gdi::detail::SetFaceResolverForTesting(nullptr);

    for (SIZE base : {nine, eighteen, system})
    {
        EXPECT_EQ(base.cx, 7);
        EXPECT_EQ(base.cy, 13);
    }
}

// ---- Building a dialog from its template ----

class DialogTest : public UiTest
{
};

RECT ControlRect(CWnd* dlg, int id)
{
    RECT r{};
    CWnd* c = dlg->GetDlgItem(id);
    if (!c)
        return r;
    c->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
}

TEST_F(DialogTest, HiddenControlsKeepTheirRectanglesAndAreNotDrawn)
{
    res::DialogTemplate t = GameLikeTemplate();
    SIZE base = ui::GetDialogBaseUnits(t);
    TestDialog dlg;
    RECT client{};
    std::vector<std::pair<int, RECT>> rects;
    bool missing = true;
    dlg.onInit = [&](TestDialog& d) {
        d.GetClientRect(&client);
        for (int id : {1000, 1001, 1002, 1003})
            rects.push_back({id, ControlRect(&d, id)});
        missing = d.GetDlgItem(4242) == nullptr;
        EXPECT_FALSE(d.GetDlgItem(1002)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(1002)->IsWindowEnabled());
    };
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    std::vector<CPoint> clicks;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND hWnd = ui::test::WaitForDialog(1);
        ASSERT_NE(hWnd, nullptr);
        // A click on a hidden button reaches the dialog itself.
        RECT start = ui::DialogItemToPixels(50, 137, 72, 24, base);
        ui::test::Click(hWnd, start.left + 2, start.top + 2);
        ASSERT_TRUE(ui::test::WaitIdle());
        px = ui::test::ClientPixels(hWnd, &w, &h);
        ui::test::Invoke([&] { clicks = dlg.clicks; });
        ui::test::KeyPress(hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(client, ui::DialogItemToPixels(0, 0, 275, 271, base));
    EXPECT_TRUE(missing);
    const RECT du[] = {{7, 7, 261, 257}, {47, 65, 182, 37}, {50, 137, 72, 24}, {143, 137, 72, 24}};
    for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(rects[i].second,
                  ui::DialogItemToPixels(du[i].left, du[i].top, du[i].right, du[i].bottom, base))
            << "control " << rects[i].first;
    ASSERT_EQ(w, client.right);
    ASSERT_EQ(h, client.bottom);
    // Nothing but the dialog background: no border, text or button face of the hidden ones.
    std::size_t other = 0;
    for (std::uint32_t p : px)
        other += p != kFace;
    EXPECT_EQ(other, 0u);
    ASSERT_EQ(clicks.size(), 1u);
}

TEST_F(DialogTest, MissingTemplateFailsAtOnce)
{
    CDialog dlg(4711);
    EXPECT_EQ(dlg.DoModal(), -1);
}

// ---- Keys and closing ----

struct EndCase
{
    const char* name;
    std::function<void(HWND)> input;
    bool closeEnds; // the dialog's OnClose passes on to CDialog's
    INT_PTR result; // 0: the dialog must still run afterwards
    int closes;     // OnClose calls expected
};

using test_support::PrintTo;

class EndTest : public UiTest, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(EndTest, InputEndsOrKeepsTheDialog)
{
    const EndCase& c = GetParam();
    TestDialog dlg;
    dlg.closeEnds = c.closeEnds;
    bool stillRunning = false;
    int closes = 0;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND hWnd = ui::test::WaitForDialog(1);
        ASSERT_NE(hWnd, nullptr);
        c.input(hWnd);
        ASSERT_TRUE(ui::test::WaitIdle() || c.result != 0);
        if (c.result == 0)
        {
            stillRunning = ui::test::WaitForDialog(1, 0ms) == hWnd;
            ui::test::Invoke([&] { closes = dlg.closes; });
            ui::test::EndAllDialogs(1234);
        }
    });
    if (c.result == 0)
    {
        EXPECT_TRUE(stillRunning);
        EXPECT_EQ(r, 1234);
        EXPECT_EQ(closes, c.closes);
    }
    else
    {
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(dlg.closes, c.closes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EndTest,
    ::testing::Values(
        EndCase{"Enter", [](HWND h) { ui::test::KeyPress(h, VK_RETURN); }, true, IDOK, 0},
        EndCase{"Escape", [](HWND h) { ui::test::KeyPress(h, VK_ESCAPE); }, true, IDCANCEL, 0},
        EndCase{"EnterWithoutOwnClose", [](HWND h) { ui::test::KeyPress(h, VK_RETURN); }, false,
                IDOK, 0},
        EndCase{"CloseBoxEndsAPlainDialog", [](HWND h) { ui::test::CloseRequest(h); }, true,
                IDCANCEL, 1},
        EndCase{"CloseBoxOnlyReachesOnClose", [](HWND h) { ui::test::CloseRequest(h); }, false, 0,
                1},
        EndCase{"AltF4OnlyReachesOnClose",
                [](HWND h) { ui::test::KeyPress(h, VK_F4, ui::test::kAlt); }, false, 0, 1},
        EndCase{"F4AloneDoesNothing", [](HWND h) { ui::test::KeyPress(h, VK_F4); }, false, 0, 0},
        EndCase{"OtherKeysDoNothing", [](HWND h) { ui::test::KeyPress(h, 'Q'); }, true, 0, 0}),
    test_support::ByName());

TEST_F(DialogTest, QuitEndsEveryDialog)
{
    TestDialog outer;
    TestDialog inner;
    INT_PTR innerResult = 0;
    outer.onLButtonUp = [&](CPoint) { innerResult = inner.DoModal(); };
    INT_PTR r = RunWithDriver(outer, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::Click(h, 5, 5);
        ASSERT_NE(ui::test::WaitForDialog(2), nullptr);
        ui::RequestQuit();
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(innerResult, IDCANCEL);
    // Later dialogs end at once until the quit is taken back.
    TestDialog later;
    EXPECT_EQ(later.DoModal(), IDCANCEL);
}

// ---- Painting ----

TEST_F(DialogTest, InvalidationsCoalesceIntoOnePaintOfTheirUnion)
{
    static const COLORREF kRed = RGB(255, 0, 0);
    TestDialog dlg;
    dlg.paintFill = &kRed;
    std::vector<RECT> rects;
    int before = 0, after = 0;
    std::vector<std::uint32_t> px;
    int w = 0;
    INT_PTR res = RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] {
            before = dlg.paints;
            // Everything red, then a band erased to the background with no drawing on it.
            RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
            dlg.InvalidateRect(&a, FALSE);
            dlg.InvalidateRect(&b, FALSE);
            dlg.InvalidateRect(&a, FALSE);
        });
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] {
            after = dlg.paints;
            rects = dlg.paintRects;
            dlg.paintFill = nullptr;
            RECT band{0, 50, 30, 60};
            dlg.InvalidateRect(&band, TRUE);
        });
        ASSERT_TRUE(ui::test::WaitIdle());
        px = ui::test::ClientPixels(h, &w);
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_EQ(res, IDCANCEL);
    EXPECT_EQ(after - before, 1);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), (RECT{10, 5, 40, 20}));
    // The first paint filled the whole client red; the erase put back the background in the
    // band only.
    EXPECT_EQ(Px(px, w, 5, 55), kFace);
    EXPECT_EQ(Px(px, w, 29, 59), kFace);
    EXPECT_EQ(Px(px, w, 30, 55), gdi::ToPixel(kRed));
    EXPECT_EQ(Px(px, w, 5, 60), gdi::ToPixel(kRed));
}

TEST_F(DialogTest, InvalidateFromAnotherThreadWakesTheLoop)
{
    TestDialog dlg;
    bool painted = false;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        int before = dlg.paints;
        // No event of ours goes to the loop: only the invalidation itself may wake it.
        EXPECT_EQ(::InvalidateRect(h, nullptr, FALSE), TRUE);
        for (int i = 0; i < 400 && !painted; ++i)
        {
            std::this_thread::sleep_for(5ms);
            painted = dlg.paints > before;
        }
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_TRUE(painted);
    // Once the dialog is gone its handle is dead.
    EXPECT_EQ(::InvalidateRect(dlg.m_hWnd, nullptr, FALSE), FALSE);
}

TEST_F(DialogTest, NestedDialogBlocksInputButOwnerKeepsPainting)
{
    TestDialog outer;
    TestDialog inner(kBoxId);
    INT_PTR innerResult = 0;
    outer.onLButtonUp = [&](CPoint) { innerResult = inner.DoModal(); };
    bool ownerPainted = false;
    std::size_t clicksDuring = 0;
    RECT innerRect{}, outerRect{};
    INT_PTR r = RunWithDriver(outer, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::Click(h, 5, 5);
        HWND hInner = ui::test::WaitForDialog(2);
        ASSERT_NE(hInner, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        int before = outer.paints;
        // Another thread invalidates the owner while the inner dialog runs.
        std::thread([h] { ::InvalidateRect(h, nullptr, FALSE); }).join();
        ownerPainted = ui::test::WaitUntil([&] { return outer.paints > before; }, 2000ms);
        // Input to the owner goes nowhere.
        ui::test::Click(h, 6, 6);
        ui::test::KeyPress(h, VK_ESCAPE);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] {
            clicksDuring = outer.clicks.size();
            inner.GetWindowRect(&innerRect);
            outer.GetWindowRect(&outerRect);
        });
        EXPECT_EQ(ui::test::WaitForDialog(2, 0ms), hInner);
        ui::test::KeyPress(hInner, VK_ESCAPE);
        ASSERT_TRUE(ui::test::WaitUntil([&] { return innerResult != 0; }));
        ui::test::KeyPress(h, VK_RETURN);
    });
    EXPECT_TRUE(ownerPainted);
    EXPECT_EQ(clicksDuring, 1u);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(r, IDOK);
    // The inner dialog is centred over its owner, not at its top left: at the owner's middle
    // less half its own size, each halved rounding down.
    const LONG iw = innerRect.right - innerRect.left, ih = innerRect.bottom - innerRect.top;
    const LONG ow = outerRect.right - outerRect.left, oh = outerRect.bottom - outerRect.top;
    ASSERT_LT(iw, ow);
    ASSERT_LT(ih, oh);
    EXPECT_EQ(innerRect.left, (outerRect.left + outerRect.right) / 2 - iw / 2);
    EXPECT_EQ(innerRect.top, (outerRect.top + outerRect.bottom) / 2 - ih / 2);
}

// ---- Controls ----

TEST_F(DialogTest, DefaultButtonIsDrawnAndClickable)
{
    TestDialog dlg(kBoxId);
    RECT ok{};
    std::vector<std::uint32_t> px;
    int w = 0;
    bool ranAfterCancelledPress = false;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] { ok = ControlRect(&dlg, IDOK); });
        px = ui::test::ClientPixels(h, &w);
        // Pressed, then released outside: no command.
        ui::test::LButtonDown(h, ok.left + 5, ok.top + 5);
        ui::test::MouseMove(h, ok.right + 20, ok.bottom + 20);
        ui::test::LButtonUp(h, ok.right + 20, ok.bottom + 20);
        ASSERT_TRUE(ui::test::WaitIdle());
        ranAfterCancelledPress = ui::test::WaitForDialog(1, 0ms) == h;
        ui::test::Click(h, ok.left + 5, ok.top + 5);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(ranAfterCancelledPress);
    EXPECT_EQ(ok, ui::DialogItemToPixels(178, 7, 50, 14, ui::GetDialogBaseUnits(BoxTemplate())));
    ASSERT_GT(ok.right, ok.left);
    ASSERT_FALSE(px.empty());
    const std::uint32_t black = 0, white = 0xFFFFFF, grey = 0x808080;
    // Default button: black frame, then white top-left and black bottom-right, grey inside it.
    EXPECT_EQ(Px(px, w, ok.left, ok.top), black);
    EXPECT_EQ(Px(px, w, ok.right - 1, ok.bottom - 1), black);
    EXPECT_EQ(Px(px, w, ok.left + 1, (ok.top + ok.bottom) / 2), white);
    EXPECT_EQ(Px(px, w, ok.right - 2, (ok.top + ok.bottom) / 2), black);
    EXPECT_EQ(Px(px, w, ok.right - 3, (ok.top + ok.bottom) / 2), grey);
    // The caption "OK" is drawn in black on the face.
    std::size_t ink = 0;
    for (int y = ok.top + 4; y < ok.bottom - 4; ++y)
        for (int x = ok.left + 5; x < ok.right - 5; ++x)
            ink += Px(px, w, x, y) != kFace;
    EXPECT_GT(ink, 10u);
    // Outside the controls the background shows.
    EXPECT_EQ(Px(px, w, 1, 1), kFace);
}

// The space bar is the push button with the focus, as a press of the mouse is: held down it
// shows the button pressed, and its release clicks it.
TEST_F(DialogTest, SpaceHeldPressesTheFocusedButtonAndItsReleaseClicksIt)
{
    TestDialog dlg(kBoxId);
    RECT ok{};
    std::vector<std::uint32_t> up, held;
    int w = 0;
    bool ranWhileHeld = false;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] { ok = ControlRect(&dlg, IDOK); });
        up = ui::test::ClientPixels(h, &w);
        ui::test::KeyDown(h, VK_SPACE);
        ASSERT_TRUE(ui::test::WaitIdle());
        held = ui::test::ClientPixels(h, &w);
        ranWhileHeld = ui::test::WaitForDialog(1, 0ms) == h;
        ui::test::KeyUp(h, VK_SPACE);
    });
    EXPECT_EQ(r, IDOK) << "the release did not click OK";
    EXPECT_TRUE(ranWhileHeld) << "the press alone ended the dialog";
    ASSERT_FALSE(held.empty());
    // Inside the default button's black frame: white when up, the pressed grey frame when held.
    const int y = (ok.top + ok.bottom) / 2;
    EXPECT_EQ(Px(up, w, ok.left + 1, y), 0xFFFFFFu);
    EXPECT_EQ(Px(held, w, ok.left + 1, y), 0x808080u);
}

// A dialog that loses the keyboard while the space bar holds its button lets the button up
// without a click, and the key's release elsewhere, or a later one, clicks nothing.
TEST_F(DialogTest, SpaceHeldWhileTheFocusGoesClicksNothing)
{
    TestDialog dlg(kBoxId);
    RECT ok{};
    std::vector<std::uint32_t> after;
    int w = 0;
    bool ran = false;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] { ok = ControlRect(&dlg, IDOK); });
        ui::test::KeyDown(h, VK_SPACE);
        ui::test::LoseFocus(h);
        ui::test::KeyUp(h, VK_SPACE);
        ASSERT_TRUE(ui::test::WaitIdle());
        after = ui::test::ClientPixels(h, &w);
        ran = ui::test::WaitForDialog(1, 0ms) == h;
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_TRUE(ran) << "the release clicked OK";
    EXPECT_EQ(r, IDCANCEL);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Px(after, w, ok.left + 1, (ok.top + ok.bottom) / 2), 0xFFFFFFu) << "OK stays down";
}

// The space bar went down on one dialog and comes up on another opened meanwhile: the first
// dialog's button comes up, and neither dialog is clicked.
TEST_F(DialogTest, SpaceReleasedOverADialogOpenedMeanwhileClicksNothing)
{
    TestDialog outer(kBoxId);
    TestDialog inner(kBoxId);
    INT_PTR innerResult = 0;
    outer.onLButtonUp = [&](CPoint) { innerResult = inner.DoModal(); };
    INT_PTR r = RunWithDriver(outer, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::KeyDown(h, VK_SPACE);
        ui::test::Click(h, 5, 5);
        HWND hInner = ui::test::WaitForDialog(2);
        ASSERT_NE(hInner, nullptr);
        ui::test::KeyUp(hInner, VK_SPACE);
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_EQ(ui::test::WaitForDialog(2, 0ms), hInner) << "the release clicked the inner OK";
        ui::test::KeyPress(hInner, VK_ESCAPE);
        ASSERT_TRUE(ui::test::WaitUntil([&] { return innerResult != 0; }));
        EXPECT_EQ(ui::test::WaitForDialog(1, 0ms), h) << "the release clicked the outer OK";
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(r, IDCANCEL);
}

TEST_F(DialogTest, SpaceDoesNothingWithoutAFocusedButton)
{
    // The game-like dialog's buttons are hidden and disabled: no button has the focus.
    TestDialog dlg;
    bool ran = false;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::KeyPress(h, VK_SPACE);
        ASSERT_TRUE(ui::test::WaitIdle());
        ran = ui::test::WaitForDialog(1, 0ms) == h;
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(r, IDCANCEL);
}

TEST_F(DialogTest, StaticTextIsDrawn)
{
    TestDialog dlg(kBoxId);
    SIZE base = ui::GetDialogBaseUnits(BoxTemplate());
    RECT text = ui::DialogItemToPixels(40, 10, 119, 8, base);
    std::vector<std::uint32_t> px;
    int w = 0;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(ui::test::WaitIdle());
        px = ui::test::ClientPixels(h, &w);
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    ASSERT_FALSE(px.empty());
    std::size_t inside = 0, below = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            inside += Px(px, w, x, y) != kFace;
    for (int y = text.bottom + 2; y < text.bottom + 10; ++y)
        for (int x = text.left; x < text.right; ++x)
            below += Px(px, w, x, y) != kFace;
    EXPECT_GT(inside, 20u);
    EXPECT_EQ(below, 0u);
}

// ---- Mouse wheel ----

TEST_F(DialogTest, WheelEventsBecomeOneMessageEachInWindowsSign)
{
    struct Case
    {
        float y;
        bool flipped;
        float x;
        std::vector<short> expected;
    };
    // Parts of a notch, a smooth wheel's or a touchpad's, arrive as parts of 120.
    const Case cases[] = {
        {1, false, 0, {120}},    {-1, false, 0, {-120}},     {2, false, 0, {240}},
        {-3, false, 0, {-360}},  {1, true, 0, {-120}},       {-2, true, 0, {240}},
        {0, false, 1, {}},       {0, true, -1, {}},          {1, false, 1, {120}},
        {0.25F, false, 0, {30}}, {-0.125F, false, 0, {-15}}, {0.5F, true, 0, {-60}},
        {1.5F, false, 0, {180}},
    };
    TestDialog dlg;
    std::vector<std::vector<short>> got;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        for (const Case& c : cases)
        {
            ui::test::Invoke([&] { dlg.wheels.clear(); });
            ui::test::Wheel(h, c.y, c.flipped, c.x);
            ASSERT_TRUE(ui::test::WaitIdle());
            ui::test::Invoke([&] { got.push_back(dlg.wheels); });
        }
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], cases[i].expected)
            << "y " << cases[i].y << " flipped " << cases[i].flipped;
}

TEST_F(DialogTest, LeftButtonUpGivesClientPoint)
{
    TestDialog dlg;
    std::vector<CPoint> clicks;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::LButtonUp(h, 123, 45);
        ui::test::Click(h, 7, 300);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] { clicks = dlg.clicks; });
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].x, 123);
    EXPECT_EQ(clicks[0].y, 45);
    EXPECT_EQ(clicks[1].x, 7);
    EXPECT_EQ(clicks[1].y, 300);
}

// ---- Icons ----

TEST_F(DialogTest, IconsAreSetAndDrawnWithTransparency)
{
    res::IconImage img;
    img.width = img.height = 32;
    img.rgba.assign(32 * 32, 0x00000000);
    for (int i = 0; i < 32; ++i)
        img.rgba[i * 32 + i] = 0xFFFFFF00; // a yellow diagonal
    HICON icon = ui::CreateIcon({img});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);

    TestDialog dlg;
    HICON big = nullptr, small = nullptr;
    dlg.onInit = [&](TestDialog& d) {
        d.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        d.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        big = d.GetIcon(TRUE);
        small = d.GetIcon(FALSE);
    };
    std::vector<std::uint32_t> px;
    int w = 0;
    bool iconic = false;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::SetIconic(h, true);
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] { iconic = dlg.IsIconic(); });
        ui::test::Invoke([&] {
            // Draw the icon onto the client as a minimised paint would.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(dlg.m_hWnd, &ps);
            dlg.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            DrawIcon(dc, 10, 20, icon);
            EndPaint(dlg.m_hWnd, &ps);
        });
        px = ui::test::ClientPixels(h, &w);
        ui::test::KeyPress(h, VK_ESCAPE);
    });
    EXPECT_EQ(big, icon);
    EXPECT_EQ(small, icon);
    EXPECT_TRUE(iconic);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(Px(px, w, 10, 20), 0xFFFF00u);
    EXPECT_EQ(Px(px, w, 41, 51), 0xFFFF00u);
    EXPECT_EQ(Px(px, w, 11, 20), kFace); // transparent
}
TEST(DrawIconTest, BlendsPartialAlphaStretchesSmallImagesAndClipsAtTheEdge)
{
    // A 16-pixel image: its top left pixel red at half alpha, the rest opaque green.
    res::IconImage img;
    img.width = img.height = 16;
    img.rgba.assign(16 * 16, 0xFF00FF00);
    img.rgba[0] = 0x80FF0000;
    HICON icon = ui::CreateIcon({img});
    ASSERT_NE(icon, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = SelectObject(dc, bmp);
    const RECT all{0, 0, 40, 40};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 100));
    FillRect(dc, &all, blue);
    DeleteObject(blue);

    EXPECT_TRUE(DrawIcon(dc, -1, 10, icon));
    const gdi::Surface& s = *gdi::GetBitmapSurface(bmp);
    // Column -1 of the icon falls outside; its half-alpha 2 by 2 corner keeps column 0.
    EXPECT_EQ(s.At(0, 10), 0x800032u);
    EXPECT_EQ(s.At(0, 11), 0x800032u);
    EXPECT_EQ(s.At(1, 10), 0x00FF00u);
    EXPECT_EQ(s.At(0, 12), 0x00FF00u);
    EXPECT_EQ(s.At(5, 9), 0x000064u);   // above it
    EXPECT_EQ(s.At(30, 39), 0x00FF00u); // its last column, in the surface's last row
    EXPECT_EQ(s.At(31, 20), 0x000064u); // right of its 32 columns from x = -1

    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}
} // namespace
