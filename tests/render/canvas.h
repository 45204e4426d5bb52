#pragma once
// The shared pixel canvas with an MFC device context over it, for code that draws on a CDC.

#include "platform/gdi/afxgdi.h"
#include "tests/support/pixel_canvas.h"

#include <gtest/gtest.h>

// The system's GDI leaves out the pixel where one quarter arc ends and the next begins, so the
// painter's ring lacks one pixel at each compass point, where our GDI closes the circle: tests
// that look at those pixels pin our GDI's rule and are skipped over the system's.
#ifdef _WIN32
#define SKIP_OVER_THE_SYSTEMS_RING() GTEST_SKIP() << "the system's ring lacks its compass pixels"
#else
#define SKIP_OVER_THE_SYSTEMS_RING() static_cast<void>(0)
#endif

class Canvas : public test_support::PixelCanvas
{
public:
    Canvas(int w, int h, COLORREF crFill) : PixelCanvas(w, h, crFill) { dc.Attach(Hdc()); }
    // The canvas owns the DC; the wrapper only borrows it.
    ~Canvas() { dc.Detach(); }

    CDC dc;
};
