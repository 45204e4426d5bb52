// FillRect and single pixels.

#include "gdi_fixture.h"

namespace
{

TEST_F(CanvasTest, FillRectUsesTheBrushWhateverTheMixMode)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // R2_NOP leaves the destination as it is, so a fill that obeyed the mix mode would colour
    // nothing.
    SetROP2(m_dc, R2_NOP);
    RECT r{-5, 2, 7, 50};
    EXPECT_TRUE(FillRect(m_dc, &r, brush));
    // Clipped to the canvas, the box covers columns 0 to 6 and rows 2 to 29.
    EXPECT_EQ(Count(RGB(1, 2, 3)), 7 * 28);
    EXPECT_EQ(At(6, 2), RGB(1, 2, 3));
    EXPECT_EQ(At(7, 2), kPaper);
    EXPECT_EQ(At(0, 1), kPaper);
    RECT empty{5, 5, 5, 9};
    FillRect(m_dc, &empty, brush);
    EXPECT_EQ(Count(RGB(1, 2, 3)), 7 * 28);
    DeleteObject(brush);
}

TEST_F(CanvasTest, PixelsOutsideTheSurfaceAreInvalid)
{
    EXPECT_EQ(SetPixel(m_dc, 3, 4, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(m_dc, 3, 4), RGB(9, 8, 7));
    // RGB puts red in the low byte, giving 0x070809; the surface keeps red high.
    EXPECT_EQ(Canvas().At(3, 4), 0x090807u); // stored as 0x00RRGGBB
    EXPECT_EQ(GetPixel(m_dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(m_dc, 40, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(m_dc, 0, 30, 0), CLR_INVALID);
}

} // namespace
