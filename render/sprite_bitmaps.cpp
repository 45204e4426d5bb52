// A sprite's pictures from the program's bitmap resources, drawn into its rectangle.

#include "model/sprite.h"
#include "platform/base/int_math.h"
#include "platform/base/rect.h"
#include "platform/gdi/afxgdi.h"

namespace
{
HBITMAP LoadBitmapResource(UINT nID)
{
    LPCTSTR lpszName = MAKEINTRESOURCE(nID);
    return ::LoadBitmap(AfxFindResourceHandle(lpszName, RT_BITMAP), lpszName);
}
} // namespace

// The whole bitmap, stretched over the sprite's rectangle; nothing when there is no such bitmap.
void CSprite::DrawBitmap(CDC* pDC, UINT nIDResource) const
{
    CDC dcMem;
    dcMem.Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
    CBitmap bitmap;
    if (bitmap.Attach(LoadBitmapResource(nIDResource)))
    {
        BITMAP bm{};
        bitmap.GetObject(sizeof(bm), &bm);
        CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
        RECT rc = GetRect();
        // A reversed rectangle would mirror the picture; an empty one shows nothing.
        if (!IsRectEmpty(&rc))
            pDC->StretchBlt(rc.left, rc.top, SaturatingSub(rc.right, rc.left),
                            SaturatingSub(rc.bottom, rc.top), &dcMem, 0, 0, bm.bmWidth, bm.bmHeight,
                            SRCCOPY);
        if (pOldBitmap)
            dcMem.SelectObject(pOldBitmap);
    }
    dcMem.DeleteDC();
    bitmap.DeleteObject();
}

// (destination OR mask) AND image, unscaled: black mask and white image keep the destination,
// white mask shows the image. Nothing is drawn unless both bitmaps load, since a missing one
// would put the memory DC's default pixel in its place.
void CSprite::DrawMaskedBitmap(CDC* pDC, UINT nIDImage, UINT nIDMask) const
{
    CBitmap image;
    image.Attach(LoadBitmapResource(nIDImage));
    CBitmap mask;
    mask.Attach(LoadBitmapResource(nIDMask));
    if (!image.GetSafeHandle() || !mask.GetSafeHandle())
    {
        image.DeleteObject();
        mask.DeleteObject();
        return;
    }

    HDC hDC = pDC->GetSafeHdc();
    CDC dcImage;
    dcImage.Attach(::CreateCompatibleDC(hDC));
    CDC dcMask;
    dcMask.Attach(::CreateCompatibleDC(hDC));
    CBitmap* pOldImage = dcImage.SelectObject(&image);
    CBitmap* pOldMask = dcMask.SelectObject(&mask);

    RECT rc = GetRect();
    if (!IsRectEmpty(&rc))
    {
        int w = SaturatingSub(rc.right, rc.left);
        int h = SaturatingSub(rc.bottom, rc.top);
        pDC->BitBlt(rc.left, rc.top, w, h, &dcMask, 0, 0, SRCPAINT);
        pDC->BitBlt(rc.left, rc.top, w, h, &dcImage, 0, 0, SRCAND);
    }

    if (pOldImage)
        dcImage.SelectObject(pOldImage);
    if (pOldMask)
        dcMask.SelectObject(pOldMask);
    dcImage.DeleteDC();
    dcMask.DeleteDC();
    image.DeleteObject();
    mask.DeleteObject();
}
