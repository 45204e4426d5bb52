/*
 * Opens a dialog's system menu by mouse and keyboard, and checks its items, its place and the
 * commands that reach the dialog. Most tests fit out a TestDialog with Prepare and hand
 * RunWithDriver a driver that sends input, waits for the loop to go idle and copies the menu state
 * into locals. Most checks on those copies follow once the modal loop has ended. The revert test
 * needs no input and does its work in onInit.
 */
#include "ui_test_support.h"

#include "platform/base/rect.h"

using namespace uitest;
using namespace std::chrono_literals;

namespace
{
constexpr UINT kAboutCommand = 0x0010;

class SystemMenuTest : public UiTest
{
protected:
    // A dialog whose system menu has the program's separator and about entry, and whose
    // close only counts.
    void Prepare(TestDialog& dlg)
    {
        // With closeEnds off the dialog outlives SC_CLOSE, so a test can go on after it.
        // RunWithDriver then ends the dialog when the driver returns.
        dlg.closeEnds = false;
        dlg.onInit = [](TestDialog& d) {
            CMenu* menu = d.GetSystemMenu(FALSE);
            ASSERT_NE(menu, nullptr);
            menu->AppendMenu(MF_SEPARATOR);
            // The ampersand makes A the mnemonic that the test of the 'A' key relies on.
            menu->AppendMenu(MF_STRING, kAboutCommand, "About(&A)...");
        };
        // Returning true keeps the about command from the base class. Other ids go on to it, which
        // is how SC_CLOSE gets to OnClose.
        dlg.onSysCommand = [](UINT id) { return id == kAboutCommand; };
    }

    static POINT Centre(const RECT& r)
    {
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(SystemMenuTest, RightClickOpensAtThePointerAndEscapeCloses)
{
    TestDialog dlg;
    Prepare(dlg);
    ui::test::MenuState open, closed;
    std::vector<std::uint32_t> client, frame;
    int w = 0;
    // Starts at 1 so that the expected 0 can only come from the driver.
    std::size_t clicks = 1;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::RightClick(h, 40, 30);
        ASSERT_TRUE(ui::test::WaitIdle());
        // The state and both pictures are taken while the menu is still open, before Escape.
        open = ui::test::GetMenuState();
        client = ui::test::ClientPixels(h, &w);
        frame = ui::test::FramePixels(h);
        ui::test::KeyPress(h, VK_ESCAPE);
        ASSERT_TRUE(ui::test::WaitIdle());
        closed = ui::test::GetMenuState();
        ui::test::Invoke([&] { clicks = dlg.clicks.size(); });
    });
    ASSERT_TRUE(open.open);
    EXPECT_EQ(open.items, (std::vector<std::string>{"閉じる(&C)", "", "About(&A)..."}));
    // Opening by mouse selects no item, unlike opening by keyboard, which starts on item 0.
    EXPECT_EQ(open.selected, -1);
    EXPECT_EQ(open.rect.left, 40);
    EXPECT_EQ(open.rect.top, 30);
    // Drawn over the client in the frame only: the window's own surface is untouched.
    POINT c = Centre(open.itemRects[0]);
    // The middle of the first item lies under the open menu, yet the client surface still shows
    // the dialog's own grey there.
    EXPECT_EQ(Px(client, w, c.x, c.y), gdi::ToPixel(RGB(192, 192, 192)));
    EXPECT_EQ(Px(frame, w, open.rect.right - 1, open.rect.bottom - 1), 0u); // the dark edge
    // Pixels in the first item that differ from the menu's grey belong to its label. More than 10
    // show that text was drawn, whatever the font. The frame is indexed with the client's width w,
    // so both pictures must have rows of the same length.
    std::size_t ink = 0;
    for (int y = open.itemRects[0].top; y < open.itemRects[0].bottom; ++y)
        for (int x = open.itemRects[0].left; x < open.itemRects[0].right; ++x)
            ink += Px(frame, w, x, y) != gdi::ToPixel(RGB(192, 192, 192));
    EXPECT_GT(ink, 10u);
    // Escape closed the menu and did not reach the dialog (it would have ended it).
    EXPECT_FALSE(closed.open);
    EXPECT_EQ(clicks, 0u);
}

TEST_F(SystemMenuTest, KeyboardOpensAtTheTopLeftAndChoosesWithArrowsAndEnter)
{
    struct Case
    {
        const char* name;
        int vk;
        unsigned mods;
    };
    const Case openers[] = {{"Shift+F10", VK_F10, ui::test::kShift},
                            {"Menu key", VK_APPS, ui::test::kNoMods},
                            {"Alt+Space", VK_SPACE, ui::test::kAlt}};
    // Each opener gets a fresh dialog, so sysCommands holds just the one command sent in that
    // round.
    for (const Case& opener : openers)
    {
        SCOPED_TRACE(opener.name);
        TestDialog dlg;
        Prepare(dlg);
        ui::test::MenuState open, moved;
        std::vector<UINT> commands;
        RunWithDriver(dlg, [&] {
            HWND h = ui::test::WaitForDialog(1);
            ASSERT_NE(h, nullptr);
            ui::test::KeyPress(h, opener.vk, opener.mods);
            ASSERT_TRUE(ui::test::WaitIdle());
            open = ui::test::GetMenuState();
            ui::test::KeyPress(h, VK_DOWN); // skips the separator
            ASSERT_TRUE(ui::test::WaitIdle());
            moved = ui::test::GetMenuState();
            ui::test::KeyPress(h, VK_RETURN);
            ASSERT_TRUE(ui::test::WaitIdle());
            ui::test::Invoke([&] { commands = dlg.sysCommands; });
        });
        ASSERT_TRUE(open.open);
        EXPECT_EQ(open.rect.left, 0);
        EXPECT_EQ(open.rect.top, 0);
        EXPECT_EQ(open.selected, 0);
        // Item 1 is the separator, so one press of Down goes from 0 to 2, and Return then sends
        // that item's id.
        EXPECT_EQ(moved.selected, 2);
        EXPECT_EQ(commands, (std::vector<UINT>{kAboutCommand}));
    }
}

TEST_F(SystemMenuTest, CloseItemAndMnemonicSendSystemCommands)
{
    TestDialog dlg;
    Prepare(dlg);
    std::vector<UINT> commands;
    int closes = 0;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        // Close by a click on its item: SC_CLOSE, which becomes WM_CLOSE.
        ui::test::RightClick(h, 10, 10);
        ASSERT_TRUE(ui::test::WaitIdle());
        // The item rectangles are known only while the menu is open, so the state is read before
        // the click is aimed.
        ui::test::MenuState m = ui::test::GetMenuState();
        ASSERT_TRUE(m.open);
        POINT c = Centre(m.itemRects[0]);
        ui::test::MouseMove(h, c.x, c.y);
        ui::test::Click(h, c.x, c.y);
        // The about entry by its mnemonic.
        ui::test::RightClick(h, 10, 10);
        // No idle wait stands between the right click and the key, so the test also relies on
        // input being handled in the order it was sent.
        ui::test::KeyPress(h, 'A');
        ASSERT_TRUE(ui::test::WaitIdle());
        EXPECT_FALSE(ui::test::GetMenuState().open);
        ui::test::Invoke([&] {
            commands = dlg.sysCommands;
            closes = dlg.closes;
        });
    });
    // TestDialog records a command before it decides who handles it, so both ids appear, in order.
    // Only SC_CLOSE goes on to OnClose, hence the single close.
    EXPECT_EQ(commands, (std::vector<UINT>{SC_CLOSE, kAboutCommand}));
    EXPECT_EQ(closes, 1);
}

TEST_F(SystemMenuTest, ClickOutsideClosesAndDoesNothingElse)
{
    TestDialog dlg;
    Prepare(dlg);
    // The start values are the opposite of what is expected, so a driver that stops early at a
    // failed ASSERT cannot let the checks below pass.
    bool openBefore = false, openAfter = true;
    std::size_t clicks = 99;
    std::vector<UINT> commands;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::RightClick(h, 10, 10);
        ASSERT_TRUE(ui::test::WaitIdle());
        openBefore = ui::test::GetMenuState().open;
        ui::test::Click(h, 300, 300);
        ASSERT_TRUE(ui::test::WaitIdle());
        openAfter = ui::test::GetMenuState().open;
        ui::test::Invoke([&] {
            clicks = dlg.clicks.size();
            commands = dlg.sysCommands;
        });
    });
    EXPECT_TRUE(openBefore);
    EXPECT_FALSE(openAfter);
    // The click that closes the menu is used up by it: the dialog sees neither a click nor a
    // command.
    EXPECT_EQ(clicks, 0u);
    EXPECT_TRUE(commands.empty());
}

TEST_F(SystemMenuTest, MenuNearTheEdgeStaysInsideAndPaintingGoesOn)
{
    TestDialog dlg;
    Prepare(dlg);
    ui::test::MenuState m;
    RECT client{};
    bool painted = false;
    RunWithDriver(dlg, [&] {
        HWND h = ui::test::WaitForDialog(1);
        ASSERT_NE(h, nullptr);
        ui::test::Invoke([&] { dlg.GetClientRect(&client); });
        // Two pixels from the bottom right corner there is no room for the menu at the pointer, so
        // it has to be moved inside.
        ui::test::RightClick(h, client.right - 2, client.bottom - 2);
        ASSERT_TRUE(ui::test::WaitIdle());
        m = ui::test::GetMenuState();
        // The paint count is atomic, so the driver may read it here without Invoke.
        int before = dlg.paints;
        // The call comes from a third thread, neither the loop's nor the driver's. The open menu
        // must not keep the loop from painting for it.
        std::thread([h] { ::InvalidateRect(h, nullptr, TRUE); }).join();
        painted = ui::test::WaitUntil([&] { return dlg.paints > before; }, 2000ms);
        EXPECT_TRUE(ui::test::GetMenuState().open);
    });
    ASSERT_TRUE(m.open);
    EXPECT_GE(m.rect.left, 0);
    EXPECT_GE(m.rect.top, 0);
    // The right and bottom edges are exclusive, so a menu that touches the client's edge is still
    // inside.
    EXPECT_LE(m.rect.right, client.right);
    EXPECT_LE(m.rect.bottom, client.bottom);
    EXPECT_TRUE(painted);
}

TEST_F(SystemMenuTest, RevertGivesTheDefaultMenu)
{
    TestDialog dlg;
    int countAfterRevert = 0;
    // A non-null dummy that is never dereferenced. It shows that the null checked below was really
    // returned by GetSystemMenu(TRUE).
    CMenu* reverted = reinterpret_cast<CMenu*>(1);
    dlg.onInit = [&](TestDialog& d) {
        d.GetSystemMenu(FALSE)->AppendMenu(MF_STRING, 0x20, "x");
        reverted = d.GetSystemMenu(TRUE);
        // Asking again after the revert gives a menu without the added "x", which leaves the close
        // item alone: a count of 1.
        countAfterRevert = d.GetSystemMenu(FALSE)->GetMenuItemCount();
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(reverted, nullptr);
    EXPECT_EQ(countAfterRevert, 1);
}
} // namespace
