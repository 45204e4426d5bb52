// The decoders on hand-made data: text conversion, string blocks and plain bitmaps.
#include "platform/res/byte_reader.h"
#include "platform/res/dib.h"
#include "platform/res/string_table.h"
#include "res_builder.h"

#include <gtest/gtest.h>

namespace
{
using namespace restest;

// One conversion case. The input is given as UTF-16 code units, so it can hold unpaired
// surrogates, and the expected output is UTF-8 bytes.
struct Utf16Case
{
    const char* name;
    std::u16string in;
    std::string out;
};

class Utf16ToUtf8Test : public testing::TestWithParam<Utf16Case>
{
};

TEST_P(Utf16ToUtf8Test, Converts)
{
    EXPECT_EQ(res::Utf16ToUtf8(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Utf16ToUtf8Test,
    testing::Values(Utf16Case{"Empty", u"", ""}, Utf16Case{"Ascii", u"Pellin", "Pellin"},
                    Utf16Case{"TwoByte", u"\u00e9", "\xc3\xa9"},
                    Utf16Case{"HalfwidthKana", u"ﾊﾞｰｼﾞｮﾝ", "ﾊﾞｰｼﾞｮﾝ"},
                    Utf16Case{"FullwidthLatin", u"ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック"},
                    Utf16Case{"SurrogatePair", u"a\U0001F600b",
                              "a\xf0\x9f\x98\x80"
                              "b"},
                    Utf16Case{"LoneHighAtEnd", std::u16string(u"a") + char16_t(0xD83D),
                              "a\xef\xbf\xbd"},
                    Utf16Case{"LoneLow", std::u16string(1, char16_t(0xDE00)) + u"b",
                              "\xef\xbf\xbd"
                              "b"},
                    Utf16Case{"HighThenHigh",
                              std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
                              "\xef\xbf\xbd\xf0\x9f\x98\x80"}),
    test_support::ByName());

TEST(StringBlock, HoldsSixteenCountedStringsIncludingEmptyOnes)
{
    auto block = res::DecodeStringBlock(StringBlock({{0, u"first"}, {5, u"開始"}, {15, u"last"}}));
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[0], "first");
    EXPECT_EQ((*block)[5], "開始");
    EXPECT_EQ((*block)[15], "last");
    EXPECT_EQ((*block)[1], "");
    // Sixteen consecutive ids share a block and block numbers start at 1, so the block is id / 16
    // + 1: 101 / 16 is 6, giving block 7.
    EXPECT_EQ(res::StringBlockId(0), 1);
    EXPECT_EQ(res::StringBlockId(15), 1);
    EXPECT_EQ(res::StringBlockId(16), 2);
    EXPECT_EQ(res::StringBlockId(101), 7);
}

TEST(StringBlock, CountsBeyondTheDataAreRejected)
{
    Bytes data = StringBlock({{3, u"abc"}});
    data.pop_back();
    EXPECT_FALSE(res::DecodeStringBlock(data));
    EXPECT_FALSE(res::DecodeStringBlock(Bytes(30, 0))); // 15 of the 16 counts
}

// A BITMAPINFOHEADER for an uncompressed bitmap.
Bytes InfoHeader(int w, int h, int bits, DWORD colorsUsed = 0)
{
    // The fields add up to the 40 bytes announced in the first one. A negative height is stored in
    // two's complement, so -2 becomes 0xFFFFFFFE.
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<DWORD>(w));
    Put32(b, static_cast<DWORD>(h));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, colorsUsed);
    Put32(b, 0);
    return b;
}

// Table entries are stored as blue, green, red and a zero byte, so 0xFF0000 becomes 00 00 FF 00.
void PutColour(Bytes& b, std::uint32_t rgb)
{
    b.push_back(rgb & 0xFF);
    b.push_back((rgb >> 8) & 0xFF);
    b.push_back((rgb >> 16) & 0xFF);
    b.push_back(0);
}

TEST(Dib, TwentyFourBitRowsArePaddedAndStoredBottomUp)
{
    // 3 by 2: rows of 9 bytes padded to 12, the bottom row first.
    Bytes b = InfoHeader(3, 2, 24);
    const std::uint32_t bottom[] = {0x112233, 0x445566, 0x778899};
    const std::uint32_t top[] = {0xAABBCC, 0xDDEEFF, 0x010203};
    for (const auto* row : {bottom, top})
    {
        for (int x = 0; x < 3; ++x)
        {
            // Pixels are stored blue first: 0x112233 is written as 33 22 11.
            b.push_back(row[x] & 0xFF);
            b.push_back((row[x] >> 8) & 0xFF);
            b.push_back(row[x] >> 16);
        }
        b.insert(b.end(), {0, 0, 0});
    }
    auto image = res::DecodeDib(b, false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->xrgb, (std::vector<std::uint32_t>{0xAABBCC, 0xDDEEFF, 0x010203, 0x112233,
                                                       0x445566, 0x778899}));
    EXPECT_TRUE(image->transparent.empty());
    // The byte removed is only padding of the last row, yet the bitmap is refused: each row must
    // be present at its full padded length.
    b.pop_back();
    EXPECT_FALSE(res::DecodeDib(b, false));
}

TEST(Dib, TopDownPalettedBitmapWithAShortColourTable)
{
    // 4 by 2 at 8 bits, top-down (negative height), two colours in the table.
    Bytes b = InfoHeader(4, -2, 8, 2);
    PutColour(b, 0xFF0000);
    PutColour(b, 0x0000FF);
    // Four one-byte pixels fill a row exactly, so there is no padding. The first four indices are
    // the top row because the height is negative.
    b.insert(b.end(), {0, 1, 1, 0, 1, 0, 0, 1});
    auto image = res::DecodeDib(b, false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->xrgb, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000,
                                                       0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF}));
    // Indices past the table give black, as the table's unused slots are zero.
    b.back() = 7;
    auto other = res::DecodeDib(b, false);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->xrgb.back(), 0u);
}

TEST(Dib, OneBitRowsReadTheHighBitFirst)
{
    Bytes b = InfoHeader(9, 1, 1);
    PutColour(b, 0x000000);
    PutColour(b, 0xFFFFFF);
    // Nine pixels need two bytes, padded to four. Bits 7 and 5 of the first byte set pixels 0 and
    // 2, and bit 7 of the second sets pixel 8. The header leaves the colour count at 0, which
    // still means a table of two entries at this depth.
    b.insert(b.end(), {0b10100000, 0b10000000, 0, 0});
    auto image = res::DecodeDib(b, false);
    ASSERT_TRUE(image);
    std::vector<std::uint32_t> want(9, 0);
    want[0] = want[2] = want[8] = 0xFFFFFF;
    EXPECT_EQ(image->xrgb, want);
}

TEST(Dib, ByteReaderNeverReadsPastItsSpan)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    res::ByteReader in(bytes);
    EXPECT_EQ(in.U16(), 0x0201);
    // Only one byte is left, so the read fails as a whole and gives 0 instead of a half-filled
    // value. The leftover byte is not handed out afterwards either.
    EXPECT_EQ(in.U16(), 0);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.U8(), 0); // a failed reader stays failed
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_TRUE(in.Bytes(1).empty());
}
} // namespace
