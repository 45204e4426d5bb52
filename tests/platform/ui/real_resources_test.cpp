// The program's own templates and icon, built and drawn by the window layer.

#include "ui_test_support.h"

#include "platform/res/resource_module.h"

using namespace uitest;

namespace
{
// Makes the embedded resources current for each test and clears the module again, so that it does
// not stay set for later tests in the same process.
class RealResourcesTest : public UiTest
{
protected:
    void SetUp() override { ASSERT_TRUE(res::UseEmbeddedResources()); }
    void TearDown() override
    {
        res::SetCurrentModule(nullptr);
        UiTest::TearDown();
    }
};

// Gives the control's rectangle in dlg's client coordinates. An unknown id gives an empty
// rectangle at the origin, so a comparison fails instead of the test crashing. The callers run it
// inside Invoke, on the loop's thread.
RECT ControlRect(CWnd* dlg, int id)
{
    RECT r{};
    if (CWnd* c = dlg->GetDlgItem(id))
    {
        c->GetWindowRect(&r);
        dlg->ScreenToClient(&r);
    }
    return r;
}

TEST_F(RealResourcesTest, MainTemplateLayoutFollowsTheFont)
{
    CDialog dlg(102);
    RECT client{}, view{}, title{}, start{}, exitRect{};
    CString caption;
    std::vector<std::uint32_t> px;
    SIZE base{};
    dlg.m_nIDHelp = 0;
    INT_PTR r = RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        // The layout is copied into locals while the dialog is alive, and compared only after the
        // loop has ended.
        ui::test::Invoke([&] {
            dlg.GetClientRect(&client);
            view = ControlRect(&dlg, 1000);
            title = ControlRect(&dlg, 1001);
            start = ControlRect(&dlg, 1002);
            exitRect = ControlRect(&dlg, 1003);
            dlg.GetWindowText(caption);
        });
        // Return ends the dialog with IDOK, which tells this end apart from the -99 that
        // RunWithDriver uses for a dialog left running.
        ui::test::KeyPress(h, VK_RETURN);
    });
    EXPECT_EQ(r, IDOK);
    // The template is loaded a second time to get the base units of its font. The expected
    // rectangles are computed from them, so the test holds no fixed pixel sizes and still passes
    // when another font is found.
    auto t = res::CurrentModule()->LoadDialog(102);
    ASSERT_TRUE(t);
    base = ui::GetDialogBaseUnits(*t);
    EXPECT_EQ(caption, "Pellin");
    // The four numbers are x, y, width and height in dialog units, as in a template.
    EXPECT_EQ(client, ui::DialogItemToPixels(0, 0, 275, 271, base));
    EXPECT_EQ(view, ui::DialogItemToPixels(7, 7, 261, 257, base));
    EXPECT_EQ(title, ui::DialogItemToPixels(47, 65, 182, 37, base));
    EXPECT_EQ(start, ui::DialogItemToPixels(50, 137, 72, 24, base));
    EXPECT_EQ(exitRect, ui::DialogItemToPixels(143, 137, 72, 24, base));
    auto show = [](const char* name, const RECT& rc) {
        std::printf("%-9s (%ld, %ld, %ld, %ld)\n", name, static_cast<long>(rc.left),
                    static_cast<long>(rc.top), static_cast<long>(rc.right),
                    static_cast<long>(rc.bottom));
    };
    std::printf("base units %ld x %ld\n", static_cast<long>(base.cx), static_cast<long>(base.cy));
    show("client", client);
    show("playfield", view);
    show("title", title);
    show("start", start);
    show("exit", exitRect);
}

TEST_F(RealResourcesTest, AboutBoxShowsIconTextAndButton)
{
    CWinApp app;
    HICON icon = app.LoadIcon(128);
    ASSERT_NE(icon, nullptr);
    // Loading the same id again must give the same handle, and an unknown id gives null.
    EXPECT_EQ(app.LoadIcon(128), icon); // shared
    EXPECT_EQ(app.LoadIcon(999), nullptr);
    const res::IconImage* big = ui::GetIconImage(icon, 32);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width, 32);

    CDialog about(100);
    RECT iconRect{}, ok{};
    std::vector<std::uint32_t> px;
    int w = 0;
    INT_PTR r = RunWithDriver(about, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        // The pixels are read only once the loop is idle, since a read before the first paint
        // would miss the icon.
        ASSERT_TRUE(ui::test::WaitIdle());
        ui::test::Invoke([&] {
            ok = ControlRect(&about, IDOK);
            // The icon control has no identifier of its own: the first child.
            for (int id : {-1, 0xFFFF})
                if (CWnd* c = about.GetDlgItem(id))
                {
                    // The same 16-bit id is tried as -1 and as 0xFFFF, and the first form that
                    // finds a control is used.
                    c->GetWindowRect(&iconRect);
                    about.ScreenToClient(&iconRect);
                    break;
                }
        });
        px = ui::test::ClientPixels(h, &w);
        // The click goes to the middle of the OK button, in client pixels, and ends the dialog
        // with IDOK.
        ui::test::Click(h, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(iconRect.right - iconRect.left, 32);
    EXPECT_EQ(iconRect.bottom - iconRect.top, 32);
    // Counts the pure yellow pixels inside the icon's 32 by 32 area. More than 20 of the 1024 are
    // enough to show that the icon was drawn, without fixing its exact picture.
    std::size_t yellow = 0;
    for (int y = iconRect.top; y < iconRect.bottom; ++y)
        for (int x = iconRect.left; x < iconRect.right; ++x)
            yellow += Px(px, w, x, y) == 0xFFFF00u;
    EXPECT_GT(yellow, 20u);
    EXPECT_EQ(Px(px, w, ok.left, ok.top), 0u); // the default button's frame
}
} // namespace
