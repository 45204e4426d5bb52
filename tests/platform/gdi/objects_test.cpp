// Handles, selection, deletion and DC state.

#include "gdi_fixture.h"

#include <array>
#include <cstdint>
#include <vector>

namespace
{

// Checks a fresh memory DC against its defaults, then deletes it twice: the first DeleteDC
// succeeds, the second fails because the handle is already dead, and a query on the dead handle
// answers 0 instead of 96.
TEST(GdiObjects, MemoryDcStartsWithTheOneByOneDefaultBitmapAndGdiDefaults)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    BITMAP bm{};
    // GetObject answers the number of bytes it wrote, so equality with the struct's size shows
    // that all of bm was filled before its fields are read.
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0);
}

TEST(GdiObjects, CompatibleBitmapIs32BitsAndBlack)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 410, 396);
    BITMAP bm{};
    ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 410);
    EXPECT_EQ(bm.bmHeight, 396);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmWidthBytes, 410 * 4);
    auto s = gdi::GetBitmapSurface(bmp);
    ASSERT_TRUE(s);
    // Counts whole 32-bit pixels equal to zero, so the unused top byte must be clear as well as
    // the three colour channels, in all 410 * 396 = 162360 of them.
    EXPECT_EQ(std::count(s->pixels.begin(), s->pixels.end(), 0u), 410 * 396);
    EXPECT_EQ(GetObject(bmp, 4, &bm), 0); // too small a buffer
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, 5), nullptr);
    // 2^20 by 2^20 is 2^40 pixels, a product that would wrap to 0 in 32 bits and look harmless, so
    // the size limit has to be tested in wider arithmetic.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST(GdiObjects, SelectObjectReturnsThePreviousOfTheSameKindOrNullWithoutChange)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ stockPen = GetCurrentObject(dc, OBJ_PEN);
    EXPECT_EQ(SelectObject(dc, pen), stockPen);
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), pen); // re-selecting answers itself

    // Failures: nothing changes.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);

    // Selecting the stock pen back answers the test's pen and releases it. The brush stays
    // selected until DeleteDC lets it go, so neither object is held by a DC when it is deleted
    // below.
    EXPECT_EQ(SelectObject(dc, stockPen), pen);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(pen)); // already gone
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(GdiObjects, DeletedWhileSelectedStaysUsableUntilDeselected)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ oldBitmap = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Deletion reports success even though the DC still holds the brush; only the object's end is
    // put off.
    EXPECT_TRUE(DeleteObject(brush));
    // Still the DC's brush, but no longer a handle anyone can select.
    SelectObject(dc, GetStockObject(NULL_PEN));
    // The null pen draws no outline, so the pixel read at (1, 1) can only have come from the
    // deleted brush.
    Rectangle(dc, 0, 0, 4, 4);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(7, 8, 9));
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, brush), nullptr);
    // Deselecting still answers the old handle value although the brush was deleted. This is the
    // last hold on it, so the object ends here.
    EXPECT_EQ(SelectObject(dc, oldBrush), brush);
    EXPECT_EQ(GetObjectType(brush), 0u); // gone once let go
    SelectObject(dc, oldBitmap);
    DeleteObject(bmp);
    DeleteDC(other);
    DeleteDC(dc);
}

// How the first of two DCs that hold a deleted brush lets it go.
struct LetGoCase
{
    // Becomes the suffix of the generated test name, so it must be unique among the rows and made
    // of letters, digits or underscores.
    const char* name;
    // A plain function pointer is enough because the rows' lambdas capture nothing. oldBrush is
    // what the DC held before the shared brush was selected, and selecting it puts the DC back.
    void (*letGo)(HDC dc, HGDIOBJ oldBrush);
};

class DeletedObjectHeldByTwoDcsTest : public ::testing::TestWithParam<LetGoCase>
{
};

// A DC holds its objects by its selection alone: an object deleted while two DCs hold it must
// live on for the second once the first lets go, and go only when the last one does.
TEST_P(DeletedObjectHeldByTwoDcsTest, LivesUntilTheLastDcLetsItGo)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // The bitmap goes into the second DC because that is the one that must still draw after the
    // first has let go or been deleted.
    HBITMAP bmp = CreateCompatibleBitmap(second, 4, 4);
    HGDIOBJ oldBitmap = SelectObject(second, bmp);
    SelectObject(second, GetStockObject(NULL_PEN));
    HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
    HGDIOBJ firstOld = SelectObject(first, brush);
    HGDIOBJ secondOld = SelectObject(second, brush);
    // Both selections have to come before this, since a deleted brush can no longer be selected
    // into a DC that does not hold it.
    ASSERT_TRUE(DeleteObject(brush));

    GetParam().letGo(first, firstOld);
    Rectangle(second, 0, 0, 4, 4);
    EXPECT_EQ(GetPixel(second, 1, 1), RGB(7, 8, 9));
    // The DC goes on reporting the deleted brush's handle as its current brush until another one
    // is selected.
    EXPECT_EQ(GetCurrentObject(second, OBJ_BRUSH), brush);

    EXPECT_EQ(SelectObject(second, secondOld), brush);
    EXPECT_EQ(GetObjectType(brush), 0u);
    SelectObject(second, oldBitmap);
    DeleteObject(bmp);
    DeleteDC(second);
    // In the DeletingTheDc row this DC is already gone and the call merely fails, so its result is
    // not checked.
    DeleteDC(first);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, DeletedObjectHeldByTwoDcsTest,
    ::testing::Values(LetGoCase{"SelectingAnother",
                                [](HDC dc, HGDIOBJ old) { SelectObject(dc, old); }},
                      LetGoCase{"SelectingItAgainThenAnother",
                                [](HDC dc, HGDIOBJ old) {
                                    // Selecting the brush a DC already holds must leave that DC
                                    // with exactly one hold. An extra hold would keep the brush
                                    // alive after the last deselection; a lost one would end it
                                    // while the second DC still draws with it.
                                    SelectObject(dc, GetCurrentObject(dc, OBJ_BRUSH));
                                    SelectObject(dc, old);
                                }},
                      LetGoCase{"DeletingTheDc", [](HDC dc, HGDIOBJ) { DeleteDC(dc); }}),
    [](const ::testing::TestParamInfo<LetGoCase>& row) { return std::string(row.param.name); });

TEST(GdiObjects, BitmapGoesIntoOneMemoryDcAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(a, 4, 4);
    HGDIOBJ defaultBitmap = SelectObject(a, bmp);
    EXPECT_NE(defaultBitmap, nullptr);
    // Refused because a holds the bitmap. b keeps its default bitmap, as the next selection's
    // answer shows.
    EXPECT_EQ(SelectObject(b, bmp), nullptr);
    // The default bitmap is shared by every memory DC.
    EXPECT_EQ(SelectObject(b, defaultBitmap), defaultBitmap);
    // Taking the bitmap out of a is what lets b accept it on the next line.
    EXPECT_EQ(SelectObject(a, defaultBitmap), bmp);
    EXPECT_NE(SelectObject(b, bmp), nullptr);

    auto surface = std::make_shared<gdi::Surface>(8, 8);
    HDC window = gdi::CreateSurfaceDC(surface);
    EXPECT_EQ(GetObjectType(window), OBJ_DC);
    SetPixel(window, 3, 2, RGB(1, 2, 3)); // draws on the caller's surface
    EXPECT_EQ(surface->At(3, 2), gdi::ToPixel(RGB(1, 2, 3)));
    HBITMAP other = CreateCompatibleBitmap(window, 2, 2);
    EXPECT_EQ(SelectObject(window, other), nullptr); // a window DC keeps its surface
    // Still the surface's width of 8, not the refused bitmap's 2.
    EXPECT_EQ(GetDeviceCaps(window, HORZRES), 8);
    DeleteObject(other);
    DeleteDC(window);
    DeleteDC(b);
    DeleteDC(a);
    // Deleted last, because b holds the bitmap until its DC is deleted.
    DeleteObject(bmp);
}

// Deleted objects' places are taken by new ones; the old handles stay invalid all the same, and
// values that were never handed out are refused.
TEST(GdiObjects, DeletedHandlesStayInvalidWhenNewObjectsTakeTheirPlace)
{
    std::vector<HGDIOBJ> gone;
    // Each pen is deleted before the next is created, so the same place can be reused many times
    // over and every round must still give a handle that stays dead.
    for (int i = 0; i < 50; ++i)
    {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(i, 0, 0));
        ASSERT_TRUE(DeleteObject(pen));
        gone.push_back(pen);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<HGDIOBJ> live;
    for (int i = 0; i < 50; ++i)
        live.push_back(CreateSolidBrush(RGB(0, i, 0)));
    for (HGDIOBJ h : gone)
    {
        // If a dead pen's value were handed out again, code that had kept the old handle would
        // reach somebody else's brush.
        EXPECT_EQ(std::count(live.begin(), live.end(), h), 0);
        EXPECT_EQ(GetObjectType(h), 0u);
        EXPECT_EQ(SelectObject(dc, h), nullptr);
        // A refused deletion must not touch the brush that may now sit in the same place; the loop
        // after this one checks that every live brush is still there.
        EXPECT_FALSE(DeleteObject(h));
    }
    for (HGDIOBJ h : live)
        EXPECT_EQ(GetObjectType(h), OBJ_BRUSH);
    const auto first = reinterpret_cast<std::uintptr_t>(live.front());
    // Two values are near misses of a live handle, one step up and one with bit 40 flipped; the
    // others are a very small and a very large number. The 1 is a uintptr_t before the shift
    // because 40 is beyond the width of an int.
    for (std::uintptr_t v :
         {first + 1, first ^ (std::uintptr_t{1} << 40), std::uintptr_t{4}, ~std::uintptr_t{3}})
        EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(v)), 0u) << std::hex << v;
    for (HGDIOBJ h : live)
        DeleteObject(h);
    DeleteDC(dc);
}

TEST(GdiObjects, StockObjectsSurviveDeletion)
{
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object answers success but does nothing: the handle keeps its type and
    // GetStockObject goes on returning it.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetObjectType(stock), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), stock);
    EXPECT_EQ(GetStockObject(999), nullptr);
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr); // an unknown pen style
}

TEST(GdiObjects, ZeroWidthPenDrawsOnePixelWide)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 10, 10);
    SelectObject(dc, bmp);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, 10, 10);
    // Row 5 is clear of the corners, so only the left edge crosses it: x = 0 is pen, while x = 1
    // keeps the new bitmap's black because the null brush fills nothing.
    EXPECT_EQ(GetPixel(dc, 0, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 5), RGB(0, 0, 0));
    // The DC goes first, which releases the pen and the bitmap without selecting the old objects
    // back.
    DeleteDC(dc);
    DeleteObject(pen);
    DeleteObject(bmp);
}

struct StateCase
{
    const char* name;
    // Getters and setters are wrapped to take and return DWORD, so that colours and int modes
    // share one test body.
    std::function<DWORD(HDC, DWORD)> set;
    std::function<DWORD(HDC)> get;
    DWORD initial, value;
    DWORD invalid; // a value the setter refuses; 0 if it takes any
};

class DcStateTest : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(DcStateTest, SetterReturnsThePreviousValueAndTheStateStays)
{
    const StateCase& c = GetParam();
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(c.get(dc), c.initial);
    EXPECT_EQ(c.set(dc, c.value), c.initial);
    EXPECT_EQ(c.get(dc), c.value);
    // Going back to the initial value checks the answer a second time and gives the refusal check
    // below a known state to compare with.
    EXPECT_EQ(c.set(dc, c.initial), c.value);
    if (c.invalid)
    {
        // A refused value answers 0 and must leave the state as it was.
        EXPECT_EQ(c.set(dc, c.invalid), 0u);
        EXPECT_EQ(c.get(dc), c.initial);
    }
    DeleteDC(dc);
    // Win32 colour setters fail with CLR_INVALID and mode setters with 0, so the shared check asks
    // only for something other than the initial value.
    EXPECT_NE(c.set(dc, c.value), c.initial); // a dead DC answers failure
}

INSTANTIATE_TEST_SUITE_P(
    State, DcStateTest,
    ::testing::Values(StateCase{"BkColor", [](HDC d, DWORD v) { return SetBkColor(d, v); },
                                [](HDC d) { return GetBkColor(d); }, RGB(255, 255, 255), 0, 0},
                      StateCase{"TextColor", [](HDC d, DWORD v) { return SetTextColor(d, v); },
                                [](HDC d) { return GetTextColor(d); }, 0, 0x0C00CC, 0},
                      StateCase{"BkMode",
                                [](HDC d, DWORD v) { return DWORD(SetBkMode(d, int(v))); },
                                [](HDC d) { return DWORD(GetBkMode(d)); }, OPAQUE, TRANSPARENT, 7},
                      StateCase{"Rop2", [](HDC d, DWORD v) { return DWORD(SetROP2(d, int(v))); },
                                [](HDC d) { return DWORD(GetROP2(d)); }, R2_COPYPEN, R2_XORPEN,
                                17}),
    test_support::ByName());

struct MulDivCase
{
    int a, b, c, want;
};

TEST(GdiObjects, MulDivRoundsHalfAwayFromZeroIn64Bits)
{
    // 96 * 200 / 720 is 26.67 and gives 27; 42 / 4 is 10.5 and gives 11, or -11 when negative.
    // 2^30 * 8 is 2^33, which needs the 64-bit product, yet divided by 16 it fits again as 2^29. A
    // zero divisor and a result too big for an int, here 2^60, both answer -1.
    for (MulDivCase m : std::array<MulDivCase, 7>{{{96, 200, 720, 27},
                                                   {7, 6, 4, 11},
                                                   {-7, 6, 4, -11},
                                                   {5, 1, 2, 3},
                                                   {1 << 30, 8, 16, 1 << 29},
                                                   {1, 1, 0, -1},
                                                   {1 << 30, 1 << 30, 1, -1}}})
        EXPECT_EQ(MulDiv(m.a, m.b, m.c), m.want) << m.a << "*" << m.b << "/" << m.c;
}

} // namespace
