/*
 * The test's thread stays inside InitInstance while a driver thread waits for the dialog, copies
 * the main window's handle and caption through Invoke, and presses Escape. The copies are checked
 * after both have finished.
 */
#include "app_test_support.h"

using namespace apptest;

namespace
{
class GameAppTest : public AppTest
{
};

// The whole program short of main: InitInstance runs the main dialog as the main window and
// returns FALSE once it has ended.
TEST_F(GameAppTest, InitInstanceRunsTheMainDialogAndReturnsFalse)
{
    std::atomic<bool> returned{false};
    HWND hMain = nullptr;
    CString caption;
    std::thread driver([&] {
        HWND hWnd = ui::test::WaitForDialog(1);
        if (!hWnd)
        {
            ADD_FAILURE() << "no dialog";
            return;
        }
        ui::test::Invoke([&] {
            if (CWnd* pMain = AfxGetMainWnd())
            {
                hMain = pMain->m_hWnd;
                pMain->GetWindowText(caption);
            }
        });
        ui::test::KeyPress(hWnd, VK_ESCAPE);
        for (int i = 0; i < 2000 && !returned; ++i)
            std::this_thread::sleep_for(1ms);
        if (!returned)
        {
            ADD_FAILURE() << "Escape did not end the dialog";
            // Some two seconds after Escape a dialog still running is ended by force, so that
            // InitInstance can return and the test fails instead of hanging.
            ui::test::EndAllDialogs(-99);
        }
    });
    BOOL result = theApp.InitInstance();
    // Set before the join: the driver polls this flag and would otherwise run out its loop and
    // report a failure.
    returned = true;
    driver.join();
    EXPECT_FALSE(result);
    EXPECT_NE(hMain, nullptr) << "the dialog was not the main window";
    EXPECT_STREQ(caption, "Pellin");
    EXPECT_EQ(AfxGetMainWnd(), nullptr) << "the main window outlived its dialog";
}
} // namespace
