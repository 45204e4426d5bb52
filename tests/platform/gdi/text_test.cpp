// Fonts, metrics and DrawText on a memory DC.

#include "gdi_fixture.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/font_cache.h"

#include <cstring>
#include <string>

namespace
{

constexpr COLORREF kInk = RGB(0x0C, 0x00, 0xCC);
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

HFONT PointFont(int tenths, const char* face)
{
    CFont font;
    font.CreatePointFont(tenths, face);
    return static_cast<HFONT>(font.Detach());
}

class TextTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        MakeCanvas(200, 80);
        UseFont(200, "ＭＳ ゴシック");
        SetTextColor(m_dc, kInk);
        SetBkMode(m_dc, TRANSPARENT);
    }
    void TearDown() override
    {
        ReleaseCanvas();
        DeleteObject(m_font);
    }
    void UseFont(int tenths, const char* face)
    {
        HFONT font = PointFont(tenths, face);
        SelectObject(m_dc, font);
        DeleteObject(m_font);
        m_font = font;
    }
    int Draw(const char* text, RECT r, UINT format = kCentred)
    {
        return DrawText(m_dc, text, -1, &r, format);
    }
    TEXTMETRIC Metrics()
    {
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(m_dc, &tm));
        return tm;
    }
    SIZE Extent(const char* text)
    {
        SIZE s{};
        EXPECT_TRUE(GetTextExtentPoint32(m_dc, text, int(std::strlen(text)), &s));
        return s;
    }
    std::vector<std::uint32_t> Pixels() { return Canvas().pixels; }

    HFONT m_font = nullptr;
};

TEST(FontFaces, PlatformGothicFacesStandInAsIpaGothic)
{
    auto gothic = gdi::detail::ResolveFace("ＭＳ ゴシック");
    auto pgothic = gdi::detail::ResolveFace("ＭＳ Ｐゴシック");
    ASSERT_TRUE(gothic);
    ASSERT_TRUE(pgothic);
    EXPECT_EQ(gothic->family, "IPAGothic") << gothic->path;
    EXPECT_EQ(pgothic->family, "IPAPGothic") << pgothic->path;
    // A face this machine has never heard of still gets a font.
    EXPECT_TRUE(gdi::detail::ResolveFace("No Such Face At All"));
}

struct HeightCase
{
    int tenths;
    int pixels;
};

class PointSizeTest : public TextTest, public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(PointSizeTest, CharacterHeightIsTenthsTimes96Over720Truncated)
{
    UseFont(GetParam().tenths, "ＭＳ ゴシック");
    LOGFONT lf{};
    ASSERT_EQ(GetObject(m_font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -GetParam().pixels);
    EXPECT_STREQ(lf.lfFaceName, "ＭＳ ゴシック");
    const TEXTMETRIC tm = Metrics();
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, GetParam().pixels);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointSizeTest,
                         ::testing::Values(HeightCase{200, 26}, HeightCase{400, 53},
                                           HeightCase{90, 12}),
                         [](const auto& row) { return std::to_string(row.param.tenths); });

TEST_F(TextTest, CellHeightFontsIncludeTheInternalLeading)
{
    LOGFONT lf{};
    lf.lfHeight = 30;
    std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
    HFONT cell = CreateFontIndirect(&lf);
    SelectObject(m_dc, cell);
    EXPECT_NEAR(Metrics().tmHeight, 30, 1);
    SelectObject(m_dc, m_font);
    DeleteObject(cell);
}

// No kerning and no rounding of the whole: a text is as wide as its letters one by one.
TEST_F(TextTest, ExtentIsTheSumOfTheLettersAndAsHighAsTheCell)
{
    UseFont(90, "ＭＳ Ｐゴシック");
    const TEXTMETRIC tm = Metrics();
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    int sum = 0;
    for (char c : letters)
        sum += Extent(std::string(1, c).c_str()).cx;
    const SIZE all = Extent(letters.c_str());
    EXPECT_EQ(all.cx, sum);
    EXPECT_EQ(all.cy, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_EQ(Extent("").cx, 0);
    // Proportional: an i is narrower than a W.
    EXPECT_LT(Extent("i").cx, Extent("W").cx);
}

// A named text and the box it is drawn in.
struct TextInBox
{
    const char* name;
    const char* text;
    RECT box;
};

class CentredTextTest : public TextTest, public ::testing::WithParamInterface<TextInBox>
{
};

// GDI's halves: the line's left at the box's left plus half of what is left over, rounded
// down, and its top at the box's top plus half the box's height less half the line's, each
// half rounded down. The centred text is pixel for pixel the text drawn from that corner, and
// DrawText answers the offset from the box's top to the text's bottom.
TEST_P(CentredTextTest, SitsWhereGdisHalvesPutIt)
{
    const TextInBox& c = GetParam();
    const int result = Draw(c.text, c.box);
    const auto centred = Pixels();
    const TEXTMETRIC tm = Metrics();
    const SIZE size = Extent(c.text);
    const int w = c.box.right - c.box.left, h = c.box.bottom - c.box.top;
    const int x0 = c.box.left + (w - size.cx < 0 ? -((size.cx - w + 1) / 2) : (w - size.cx) / 2);
    const int y0 = c.box.top + h / 2 - tm.tmHeight / 2;
    EXPECT_EQ(result, y0 - c.box.top + tm.tmHeight);
    // The same text from that corner, unclipped: inside the box the same pixels, outside paper.
    Clear(kPaper);
    Draw(c.text, RECT{x0, y0, x0 + size.cx, y0 + tm.tmHeight}, DT_SINGLELINE | DT_NOCLIP);
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const bool inside =
                x >= c.box.left && x < c.box.right && y >= c.box.top && y < c.box.bottom;
            ASSERT_EQ(centred[std::size_t(y) * Width() + x],
                      inside ? Canvas().At(x, y) : gdi::ToPixel(kPaper))
                << x << "," << y;
        }
    Clear(kPaper);
    Draw(c.text, c.box);
    // Every inked pixel is the paper blended towards the text colour, some fully.
    bool solid = false;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const COLORREF px = At(x, y);
            solid |= px == kInk;
            ASSERT_TRUE(GetBValue(px) >= GetBValue(kPaper) && GetGValue(px) <= GetGValue(kPaper))
                << x << "," << y;
        }
    EXPECT_TRUE(solid);
}

// "Stage1/5" is 104 by 28 pixels; "Game Over!!" 143 by 28.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CentredTextTest,
    ::testing::Values(TextInBox{"EvenLeftovers", "Stage1/5", {0, 0, 200, 60}},
                      TextInBox{"OddLeftoverAcross", "Stage1/5", {0, 0, 199, 60}},
                      TextInBox{"OddBoxHeight", "Stage1/5", {3, 5, 199, 66}},
                      TextInBox{"OddTextWidth", "Game Over!!", {10, 4, 190, 37}},
                      TextInBox{"CaptionStrip", "Stage1/5", {0, 11, 200, 35}}),
    test_support::ByName());

struct ResultCase
{
    const char* name;
    const char* text;
    int boxHeight;
    UINT format;
    int result;
    RECT calculated; // what DT_CALCRECT leaves in the box, from {37, 41, 37 + 104, 41 + height}
};

class TextResultTest : public TextTest, public ::testing::WithParamInterface<ResultCase>
{
};

// What DrawText answers, as Wine's GDI answers it, for a 20-point Gothic line 28 pixels high
// ("Stage3/5" is 104 wide): the text's height, except that a single line centred vertically or
// at the bottom answers the offset from the box's top to its bottom; an empty line is placed as
// if it had no height.
TEST_P(TextResultTest, IsWhatGdiAnswers)
{
    const ResultCase& c = GetParam();
    RECT box{37, 41, 37 + 104, 41 + c.boxHeight};
    EXPECT_EQ(DrawText(m_dc, c.text, -1, &box, c.format), c.result);
    if (c.format & DT_CALCRECT)
    {
        EXPECT_EQ(box, c.calculated);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TextResultTest,
    ::testing::Values(
        ResultCase{"CentredInAShorterBox", "Stage3/5", 25, kCentred, 26, {}},
        ResultCase{"CentredInAnOddBox", "Stage3/5", 29, kCentred, 28, {}},
        ResultCase{"BottomOfAShorterBox", "Stage3/5", 25, DT_SINGLELINE | DT_BOTTOM, 25, {}},
        ResultCase{"BottomOfAnOddBox", "Stage3/5", 29, DT_SINGLELINE | DT_BOTTOM, 29, {}},
        ResultCase{"VCenterNeedsASingleLine", "Stage3/5", 25, DT_VCENTER, 28, {}},
        ResultCase{"BottomNeedsASingleLine", "Stage3/5", 29, DT_BOTTOM, 28, {}},
        ResultCase{"EmptyCentred", "", 29, kCentred, 42, {}},
        ResultCase{"EmptyAtTheBottom", "", 30, DT_SINGLELINE | DT_BOTTOM, 58, {}},
        ResultCase{
            "CalcRectCentred", "Stage3/5", 25, DT_CALCRECT | kCentred, 26, {37, 41, 141, 67}},
        ResultCase{"CalcRectCentredInAnOddBox",
                   "Stage3/5",
                   29,
                   DT_CALCRECT | kCentred,
                   28,
                   {37, 41, 141, 69}}),
    test_support::ByName());

TEST_F(TextTest, TextWiderThanItsBoxIsCutAtTheEdges)
{
    // The same text centred on the same middle, once in a wide box and once in a narrow one:
    // the narrow one shows exactly the wide one's pixels inside it.
    const char* text = "Game Clear!! Game Clear!!";
    Draw(text, RECT{-40, 10, 200, 50});
    const auto wide = Pixels();
    ASSERT_LT(Ink().left, 60);
    ASSERT_GT(Ink().right, 100);
    Clear(kPaper);
    Draw(text, RECT{60, 10, 100, 50});
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
        {
            const bool inside = x >= 60 && x < 100 && y >= 10 && y < 50;
            const auto want = inside ? wide[y * Width() + x] : gdi::ToPixel(kPaper);
            ASSERT_EQ(Canvas().At(x, y), want) << x << "," << y;
        }
}

class NoTextTest : public TextTest, public ::testing::WithParamInterface<TextInBox>
{
};

TEST_P(NoTextTest, DrawsNothing)
{
    Draw(GetParam().text, GetParam().box);
    EXPECT_EQ(Count(kPaper), Width() * Height());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoTextTest,
    ::testing::Values(TextInBox{"BoxWithNoHeight", "Stage1/5", {0, 35, 200, 35}},
                      TextInBox{"BoxWithNoWidth", "Stage1/5", {100, 0, 100, 60}},
                      TextInBox{"EmptyText", "", {0, 0, 200, 60}},
                      TextInBox{"OffTheSurface", "Stage1/5", {300, 0, 500, 60}}),
    test_support::ByName());

TEST_F(TextTest, JapaneseLabelsRenderRealGlyphsNotTheMissingGlyphBox)
{
    const gdi::detail::SizedFont* font = gdi::detail::OpenSizedFont("ＭＳ ゴシック", 26);
    ASSERT_NE(font, nullptr);
    std::vector<const gdi::detail::Glyph*> glyphs;
    font->Glyphs(U"開始終了\U0010FFFD", glyphs);
    ASSERT_EQ(glyphs.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(glyphs[i]->missing) << i;
    EXPECT_TRUE(glyphs[4]->missing);

    // On the canvas: two different labels differ, and neither is two missing-glyph boxes.
    Draw("開始", RECT{0, 0, 200, 80});
    const auto start = Pixels();
    Clear(kPaper);
    Draw("終了", RECT{0, 0, 200, 80});
    const auto exit = Pixels();
    Clear(kPaper);
    Draw("\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBD", RECT{0, 0, 200, 80}); // two U+10FFFD
    const auto boxes = Pixels();
    EXPECT_NE(start, exit);
    EXPECT_NE(start, boxes);
    EXPECT_NE(exit, boxes);
    Clear(kPaper);
    Draw("開始", RECT{0, 0, 200, 80});
    EXPECT_GT(Width() * Height() - Count(kPaper), 100);
}

TEST_F(TextTest, OpaqueBackgroundFillsTheTextExtentWithTheBackgroundColour)
{
    const COLORREF bk = RGB(0x9A, 0x9A, 0x9A);
    SetBkMode(m_dc, OPAQUE);
    SetBkColor(m_dc, bk);
    Draw("Exit", RECT{0, 0, 200, 60});
    const SIZE size = Extent("Exit");
    const TEXTMETRIC tm = Metrics();
    const int x0 = (200 - size.cx) / 2, y0 = (60 - tm.tmHeight) / 2;
    EXPECT_EQ(Ink(), (RECT{x0, y0, x0 + size.cx, y0 + tm.tmHeight}));
    EXPECT_EQ(At(x0, y0), bk);
}

TEST_F(TextTest, AmpersandPrefixesUnderlineUnlessNoPrefix)
{
    const RECT box{0, 0, 200, 60};
    Draw("A", box, DT_LEFT | DT_SINGLELINE);
    const auto plain = Pixels();
    Clear(kPaper);
    Draw("&A", box, DT_LEFT | DT_SINGLELINE);
    const auto marked = Pixels();
    EXPECT_NE(marked, plain);
    // The difference is the underline: a row under the baseline.
    const int baseline = Metrics().tmAscent;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (marked[y * Width() + x] != plain[y * Width() + x])
            {
                ASSERT_EQ(y, baseline + 1) << x << "," << y;
            }

    Clear(kPaper);
    Draw("&&", box, DT_LEFT | DT_SINGLELINE);
    const auto doubled = Pixels();
    Clear(kPaper);
    Draw("&", box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(Pixels(), doubled);

    Clear(kPaper);
    Draw("&A", box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(Ink().right, Extent("A").cx);
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing)
{
    RECT r{10, 5, 11, 6};
    const int h = DrawText(m_dc, "Stage1/5", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, Metrics().tmHeight);
    EXPECT_EQ(r, (RECT{10, 5, 10 + Extent("Stage1/5").cx, 5 + Metrics().tmHeight}));
    EXPECT_EQ(Count(kPaper), Width() * Height());
}

TEST_F(TextTest, WordBreakWrapsAtSpacesAndCountsLines)
{
    UseFont(90, "ＭＳ Ｐゴシック");
    const int lineHeight = Metrics().tmHeight;
    const int width = Extent("Pellin Version").cx + 1;
    RECT r{0, 0, width, 0};
    EXPECT_EQ(DrawText(m_dc, "Pellin Version 1.0", -1, &r, DT_CALCRECT | DT_WORDBREAK),
              2 * lineHeight);
    EXPECT_LE(r.right, width);
    RECT lines{0, 0, 200, 0};
    EXPECT_EQ(DrawText(m_dc, "one\ntwo\r\nthree", -1, &lines, DT_CALCRECT), 3 * lineHeight);
    RECT single{0, 0, 200, 0};
    EXPECT_EQ(DrawText(m_dc, "one\ntwo", -1, &single, DT_CALCRECT | DT_SINGLELINE), lineHeight);
    // The length counts bytes and stops the text there; the text need not end in a NUL.
    RECT part{0, 0, 200, 0};
    const char unterminated[] = {'P', 'e', 'l', 'l', 'i', 'n'};
    DrawText(m_dc, unterminated, 6, &part, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(part.right, Extent("Pellin").cx);
}

TEST_F(TextTest, MalformedUtf8DrawsWithoutReadingPastTheText)
{
    const char bad[] = {'A', char(0xE9), char(0x80), 'B', char(0xF4), 0};
    EXPECT_EQ(Draw(bad, RECT{0, 0, 200, 60}, DT_SINGLELINE), Metrics().tmHeight);
    EXPECT_GT(Width() * Height() - Count(kPaper), 0);
}

class NoFontTest : public TextTest
{
protected:
    void SetUp() override
    {
        gdi::detail::SetFaceResolverForTesting(
            [](const std::string&) { return std::optional<gdi::detail::FontFile>(); });
        TextTest::SetUp();
    }
    void TearDown() override
    {
        TextTest::TearDown();
        gdi::detail::SetFaceResolverForTesting(nullptr);
    }
};

TEST_F(NoFontTest, TextDrawsNothingButStillMeasures)
{
    EXPECT_EQ(Draw("開始", RECT{0, 0, 200, 60}, DT_SINGLELINE), Metrics().tmHeight);
    EXPECT_EQ(Count(kPaper), Width() * Height());
    const TEXTMETRIC tm = Metrics();
    EXPECT_EQ(tm.tmHeight, 26);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_EQ(Extent("abcd").cx, 4 * tm.tmAveCharWidth);
}

// Fonts made again with the same face and size find the face already open; a changed face
// lookup applies to them at once.
TEST_F(NoFontTest, ALookupChangedAfterAFontWasOpenedAppliesToTheNextFont)
{
    gdi::detail::SetFaceResolverForTesting(nullptr);
    UseFont(200, "ＭＳ ゴシック");
    Draw("開始", RECT{0, 0, 200, 60});
    EXPECT_LT(Count(kPaper), Width() * Height());

    gdi::detail::SetFaceResolverForTesting(
        [](const std::string&) { return std::optional<gdi::detail::FontFile>(); });
    Clear(kPaper);
    UseFont(200, "ＭＳ ゴシック");
    Draw("開始", RECT{0, 0, 200, 60});
    EXPECT_EQ(Count(kPaper), Width() * Height());
}

// A file that fontconfig offers but that cannot be opened is named, with the error of the open,
// instead of being taken for no font at all; its text takes room and draws nothing.
TEST_F(TextTest, AFontFileThatCannotBeOpenedIsNamedWithTheErrorOfTheOpen)
{
    gdi::detail::SetFaceResolverForTesting([](const std::string&) {
        return std::optional<gdi::detail::FontFile>({"/nonexistent/pellin-font.ttf", 0, "X"});
    });
    testing::internal::CaptureStderr();
    UseFont(200, "ＭＳ ゴシック");
    Draw("開始", RECT{0, 0, 200, 60});
    const std::string err = testing::internal::GetCapturedStderr();
    gdi::detail::SetFaceResolverForTesting(nullptr);
    EXPECT_EQ(Count(kPaper), Width() * Height());
    EXPECT_NE(err.find("cannot open the font file /nonexistent/pellin-font.ttf (No such file or "
                       "directory)"),
              std::string::npos)
        << err;
}

} // namespace
