// Decoding UTF-8 to code points: every well-formed length, and each kind of malformed input
// replaced byte by byte without reading past the text.

#include "platform/base/utf8.h"
#include "tests/support/row_names.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Utf8Case
{
    const char* name;
    // A std::string carries its own length, so a row can hold a NUL byte in the middle of its
    // text.
    std::string bytes;
    // Holds one U+FFFD for each byte that could not be decoded, not one for each broken sequence.
    std::u32string expected;
};

using test_support::PrintTo;

class DecodeUtf8Test : public testing::TestWithParam<Utf8Case>
{
};

TEST_P(DecodeUtf8Test, GivesTheCodePoints)
{
    EXPECT_EQ(base::DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// Some literals are split because a hex escape takes in every hex digit after it: "\x80B" would be
// read as one escape. In the broken sequence E9 announces three bytes but B follows after two, so
// E9 and 80 are each replaced and B is kept. The overlong, surrogate and past-the-end rows have
// well-placed continuation bytes but stand for values that UTF-8 forbids, so all their bytes are
// replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8Test,
    testing::Values(Utf8Case{"empty", "", U""}, Utf8Case{"ascii", "Stage1/5", U"Stage1/5"},
                    Utf8Case{"twoBytes", "\xC3\xA9", U"\u00E9"},
                    Utf8Case{"threeBytes", "開始", U"開始"},
                    Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                    Utf8Case{"lastCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                    Utf8Case{"strayContinuation",
                             "A\x80"
                             "B",
                             U"A\uFFFDB"},
                    Utf8Case{"truncatedAtTheEnd", "A\xE9\x80", U"A\uFFFD\uFFFD"},
                    Utf8Case{"brokenSequence",
                             std::string("A\xE9\x80"
                                         "B\xF4"),
                             U"A\uFFFD\uFFFDB\uFFFD"},
                    Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                    Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"pastTheLastCodePoint", "\xF4\x90\x80\x80",
                             U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"invalidLeadByte",
                             "\xFF"
                             "A",
                             U"\uFFFDA"},
                    Utf8Case{"embeddedNul", std::string("A\0B", 3), std::u32string(U"A\0B", 3)}),
    test_support::ByName());

} // namespace
