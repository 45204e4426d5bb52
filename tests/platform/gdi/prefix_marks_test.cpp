// The '&' marks of control and menu texts, as DrawText and the popup menu read them.

#include "platform/gdi/prefix_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct MarksCase
{
    const char* name;
    const char* text;
    const char* plain;
    const char* marks; // one character a byte of plain: '^' marked, '.' not
};

std::string MarksOf(const std::vector<bool>& marked)
{
    std::string s;
    for (bool m : marked)
        s += m ? '^' : '.';
    return s;
}

class PrefixMarks : public ::testing::TestWithParam<MarksCase>
{
};

TEST_P(PrefixMarks, DropTheMarksAndTellWhichCharactersTheyMarked)
{
    const MarksCase& c = GetParam();
    std::vector<bool> marked{true, true}; // left over from an earlier text
    EXPECT_EQ(gdi::StripPrefixMarks<char>(c.text, marked), c.plain);
    EXPECT_EQ(MarksOf(marked), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefixMarks,
    ::testing::Values(MarksCase{"Empty", "", "", ""}, MarksCase{"Plain", "Exit", "Exit", "...."},
                      MarksCase{"First", "&Close", "Close", "^...."},
                      MarksCase{"Inside", "About(&A)...", "About(A)...", "......^...."},
                      MarksCase{"Doubled", "A && B", "A & B", "....."},
                      MarksCase{"DoubledThenMark", "&&&x", "&x", ".^"},
                      MarksCase{"Two", "&a&b", "ab", "^^"},
                      // A mark at the end prefixes nothing and is dropped.
                      MarksCase{"Trailing", "Save&", "Save", "...."},
                      MarksCase{"OnlyMark", "&", "", ""},
                      // Before a multi-byte character the mark falls on its first byte.
                      MarksCase{"BeforeUtf8", "&\xE9\x96\x89", "\xE9\x96\x89", "^.."}),
    test_support::ByName());

TEST(PrefixMarksCodePoints, MarkTheSameCharactersAsTheBytes)
{
    std::vector<bool> marked;
    EXPECT_EQ(gdi::StripPrefixMarks<char32_t>(U"閉じる(&C)&&", marked), U"閉じる(C)&");
    EXPECT_EQ(MarksOf(marked), "....^..");
}
} // namespace
