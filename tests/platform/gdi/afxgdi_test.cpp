// MFC's GDI wrappers: ownership, the wrappers SelectObject hands back, and CDC's forwarding;
// over our GDI and, on Windows, over the system's.

#include "platform/gdi/afxgdi.h"
#include "tests/support/pixel_canvas.h"
#ifndef _WIN32
#include "platform/gdi/surface.h"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A DC like the window's, holding a 32-bit bitmap: the system makes the compatible bitmap of a
// fresh memory DC monochrome.
class ScreenDc : public CDC
{
public:
    ScreenDc() { Attach(m_canvas.Hdc()); }
    ~ScreenDc() override { Detach(); }

private:
    test_support::PixelCanvas m_canvas{1, 1, RGB(0, 0, 0)};
};

TEST(AfxGdi, WrappersDeleteWhatTheyHoldAndDetachLetsGo)
{
    HGDIOBJ held;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        held = pen.GetSafeHandle();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(GetObjectType(held), OBJ_PEN);
    }
    EXPECT_EQ(GetObjectType(held), 0u);

    HGDIOBJ kept;
    {
        CBrush brush(RGB(4, 5, 6));
        kept = brush.Detach();
        EXPECT_EQ(brush.GetSafeHandle(), nullptr);
        EXPECT_FALSE(brush.DeleteObject());
    }
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH);
    DeleteObject(kept);

    HDC dc;
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        dc = mem.GetSafeHdc();
    }
    EXPECT_EQ(GetObjectType(dc), 0u); // CDC's destructor deleted it
}

TEST(AfxGdi, SelectObjectHandsBackTheOldObjectAndRestoresIt)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ stockPen = GetCurrentObject(dc, OBJ_PEN);
    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    CBrush brush(RGB(8, 8, 8));

    CPen* oldPen = dc.SelectObject(&pen);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(oldPen->GetSafeHandle(), stockPen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    ASSERT_NE(oldBrush, nullptr);

    // Selecting the old one back answers the permanent wrapper, and the temporary wrapper
    // stays valid for the DC's life.
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
    EXPECT_EQ(dc.SelectObject(oldBrush), &brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), stockPen);
    EXPECT_EQ(dc.SelectObject(&pen), oldPen);
    EXPECT_EQ(oldPen->GetSafeHandle(), stockPen);
    dc.SelectObject(oldPen);

    // An object holding no handle cannot be selected; nothing changes.
    CPen none;
    EXPECT_EQ(dc.SelectObject(&none), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), stockPen);

    // Leaving the temporary wrapper alone when its DC goes does not delete the stock pen.
    dc.DeleteDC();
    EXPECT_EQ(GetObjectType(stockPen), OBJ_PEN);
}

// Many wrappers alive at once, made and let go in mixed order: each selection still answers the
// wrapper that holds the previous pen, and a gone wrapper is never answered.
TEST(AfxGdi, SelectObjectFindsEachOfManyWrappers)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    std::vector<std::unique_ptr<CPen>> pens;
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 30; ++i)
            pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, RGB(round, i, 0)));
        // Every third wrapper goes, so later pens take handles between the live ones.
        for (std::size_t i = pens.size(); i-- > 0;)
            if (i % 3 == static_cast<std::size_t>(round))
                pens.erase(pens.begin() + static_cast<std::ptrdiff_t>(i));
    }
    CPen* const stock = dc.SelectObject(pens.front().get());
    for (std::size_t i = 1; i < pens.size(); ++i)
        ASSERT_EQ(dc.SelectObject(pens[i].get()), pens[i - 1].get()) << "pen " << i;
    HGDIOBJ last = pens.back()->GetSafeHandle();
    dc.SelectObject(stock);
    pens.pop_back(); // deselected, so its wrapper deletes it at once
    EXPECT_EQ(GetObjectType(last), 0u);
    EXPECT_EQ(dc.SelectObject(pens.front().get()), stock);
}

TEST(AfxGdi, BitmapIntoADcAndBackAsTheBoardKeepsItsViewBuffer)
{
    ScreenDc screen;
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 410, 410));
    BITMAP info{};
    ASSERT_TRUE(bmp.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 410);
    CDC view;
    view.CreateCompatibleDC(&screen);
    CBitmap* old = view.SelectObject(&bmp);
    ASSERT_NE(old, nullptr);
    view.FillSolidRect(10, 10, 5, 5, RGB(0x26, 0x26, 0x26));
    EXPECT_EQ(view.GetBkColor(), RGB(0x26, 0x26, 0x26)); // as MFC's FillSolidRect leaves it
    EXPECT_EQ(view.GetPixel(12, 12), RGB(0x26, 0x26, 0x26));
    EXPECT_EQ(view.GetPixel(15, 12), RGB(0, 0, 0));
    EXPECT_EQ(view.SelectObject(old), &bmp);
}

// Our GDI's bitmap resources are registered at run time; the system's are the executable's.
#ifndef _WIN32
TEST(AfxGdi, CBitmapLoadsResourcesAndTheMissingOnesFail)
{
    gdi::RegisterBitmapResource(300, 1, 1, {0x00ABCDEF});
    CBitmap present, missing;
    EXPECT_TRUE(present.LoadBitmap(300));
    EXPECT_FALSE(missing.LoadBitmap(301));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    EXPECT_EQ(gdi::GetBitmapSurface(present)->pixels[0], 0x00ABCDEFu);
    gdi::ClearBitmapResources();
}
#endif

TEST(AfxGdi, CDcForwardsShapesTextAndTransfers)
{
    ScreenDc screen;
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 40, 40);
    dc.SelectObject(&bmp);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    RECT r{0, 0, 10, 10};
    dc.Rectangle(&r);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 255, 0));
    dc.Ellipse(20, 20, 30, 30);
    EXPECT_EQ(dc.GetPixel(25, 25), RGB(0, 255, 0));
    // Start and end on one radial: the whole outline, and nothing filled.
    RECT arc{0, 20, 10, 30};
    dc.Arc(&arc, POINT{10, 25}, POINT{10, 25});
    EXPECT_EQ(dc.GetPixel(5, 20), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(0, 25), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 25), RGB(0, 0, 0));

    CDC copy;
    copy.CreateCompatibleDC(&dc);
    CBitmap bmp2;
    bmp2.CreateCompatibleBitmap(&dc, 20, 20);
    copy.SelectObject(&bmp2);
    EXPECT_TRUE(copy.BitBlt(0, 0, 10, 10, &dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.GetPixel(5, 5), RGB(0, 255, 0));
    EXPECT_TRUE(copy.StretchBlt(0, 0, 20, 20, &dc, 0, 0, 10, 10, SRCCOPY));
    EXPECT_EQ(copy.GetPixel(19, 19), RGB(255, 0, 0));

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(200, "ＭＳ ゴシック", &dc));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -26);
    // The font is made with the face asked for, or where that is missing (the Windows tree's
    // prefix has no "ＭＳ ゴシック") with an installed Japanese face that stands in for it.
    EXPECT_STREQ(lf.lfFaceName, gdi::InstalledFaceFor("ＭＳ ゴシック").c_str());
    CFont* oldFont = dc.SelectObject(&font);
    EXPECT_NE(oldFont, nullptr);
    TEXTMETRIC tm{};
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    // As high as the text: centred, it starts at the box's top.
    RECT box{0, 10, 40, 10 + tm.tmHeight};
    EXPECT_EQ(dc.DrawText(CString("Go"), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE),
              tm.tmHeight);
    dc.SelectObject(oldFont);
}

} // namespace
