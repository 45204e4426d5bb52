/*
 * Builds a three-entry CMenu and checks that entries are found by command id and by position,
 * including misses at both ends. Deletion comes last because it shifts the positions used before
 * it.
 */
#include "platform/ui/menu.h"

#include <gtest/gtest.h>

namespace
{
TEST(MenuTest, ItemsByCommandAndPosition)
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, 0xF060, "閉じる(&C)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 0x0010, "About(&A)...");
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetMenuItemID(0), 0xF060u);
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_EQ(menu.GetMenuItemID(2), 0x10u);
    EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(-1));
    EXPECT_EQ(menu.GetMenuItemID(-1), static_cast<UINT>(-1));

    CString s;
    // 5 letters, 4 characters for "(&A)" and 3 dots make 12. The text is ASCII, so bytes and
    // characters agree.
    EXPECT_EQ(menu.GetMenuString(0x10, s, MF_BYCOMMAND), 12);
    EXPECT_EQ(s, "About(&A)...");
    EXPECT_GT(menu.GetMenuString(0, s, MF_BYPOSITION), 0);
    EXPECT_EQ(s, "閉じる(&C)");
    EXPECT_EQ(menu.GetMenuString(0x99, s, MF_BYCOMMAND), 0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);

    EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_FALSE(menu.DeleteMenu(0x99, MF_BYCOMMAND));
}
} // namespace
