/*
 * Checks CString's formatting, copying, byte length and loading of string resources. On Windows
 * the strings come from the executable's table; elsewhere they come from a loader function that
 * the test installs.
 */
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

TEST(CString, FormatUsesPrintfAndCopiesAreIndependent)
{
    CString s;
    s.Format("Stage%d/%d", 3, 5);
    EXPECT_EQ(s, "Stage3/5");
    EXPECT_EQ(s.GetLength(), 8);

    CString copy = s;
    s.Format("%s", "changed");
    EXPECT_EQ(copy, "Stage3/5");
    EXPECT_STREQ(static_cast<const char*>(copy), "Stage3/5");
}

TEST(CString, LengthIsInBytesOfUtf8)
{
    // Two characters of three bytes each in UTF-8, hence a length of 6.
    CString s("開始");
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(nullptr).IsEmpty());
}

#ifdef _WIN32
// The test program's own string table (cstring_test.rc), UTF-16 in the executable.
TEST(CString, LoadStringReadsTheExecutablesStringTableAsUtf8)
{
    // Starts with text, so a failed load must be seen to clear it.
    CString s("old");
    EXPECT_EQ(s.LoadString(101), TRUE);
    EXPECT_EQ(s, "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_EQ(s.LoadString(102), TRUE);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(s.LoadString(7), FALSE);
    EXPECT_TRUE(s.IsEmpty());
}
#else
namespace
{
bool FakeLoader(UINT nID, std::string& out)
{
    if (nID != 101)
        return false;
    out = "about";
    return true;
}
} // namespace

TEST(CString, LoadStringGoesThroughTheInstalledLoader)
{
    CString s("old");
    SetStringResourceLoader(nullptr);
    EXPECT_EQ(s.LoadString(101), FALSE);
    EXPECT_TRUE(s.IsEmpty());

    SetStringResourceLoader(&FakeLoader);
    EXPECT_EQ(s.LoadString(101), TRUE);
    EXPECT_EQ(s, "about");
    EXPECT_EQ(s.LoadString(7), FALSE);
    EXPECT_TRUE(s.IsEmpty());
    // The loader is shared by the whole program, so it is removed before other tests run.
    SetStringResourceLoader(nullptr);
}
#endif
