// Bitmap resources: registered pixels, loaded by identifier.

#include "gdi_fixture.h"

namespace
{

class BitmapResourceTest : public ::testing::Test
{
protected:
    // Registrations outlive the test that made them, so they are dropped here; otherwise an
    // identifier left by one test could load in the next.
    void TearDown() override { gdi::ClearBitmapResources(); }
};

TEST_F(BitmapResourceTest, LoadBitmapCopiesTheRegisteredPixels)
{
    gdi::RegisterBitmapResource(0x10203, 2, 1, {0x00112233, 0xFF445566});
    // Only the identifier's low 16 bits count.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(0x0203), RT_BITMAP);
    ASSERT_NE(module, nullptr);
    HBITMAP a = LoadBitmap(module, MAKEINTRESOURCE(0x0203));
    // The same identifier as decimal text: 0x0203 is 2 * 256 + 3 = 515.
    HBITMAP b = LoadBitmap(module, "#515");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    auto sa = gdi::GetBitmapSurface(a);
    EXPECT_EQ(sa->width, 2);
    // The second pixel was registered with 0xFF in its top byte and comes back with 0 there, its
    // colour bytes unchanged.
    EXPECT_EQ(sa->pixels, (std::vector<std::uint32_t>{0x00112233, 0x00445566}));
    sa->pixels[0] = 0;
    EXPECT_EQ(gdi::GetBitmapSurface(b)->pixels[0], 0x00112233u); // each load is a copy
    DeleteObject(a);
    DeleteObject(b);
}

TEST_F(BitmapResourceTest, AnIdentifierNamingNoBitmapGivesNull)
{
    gdi::RegisterBitmapResource(7, 2, 2, {1, 2, 3}); // the wrong number of pixels: refused
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(7), RT_BITMAP);
    EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(8)), nullptr);
    EXPECT_EQ(LoadBitmap(module, "BALL"), nullptr);
    EXPECT_EQ(LoadBitmap(module, nullptr), nullptr);
    // This one has the right number of pixels, so the null below comes from the clearing, not a
    // refusal.
    gdi::RegisterBitmapResource(8, 1, 1, {1});
    gdi::ClearBitmapResources();
    EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(8)), nullptr);
}

} // namespace
