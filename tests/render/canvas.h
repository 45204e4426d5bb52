#pragma once
// The shared pixel canvas with an MFC device context over it, for code that draws on a CDC.

#include "platform/gdi/afxgdi.h"
#include "tests/support/pixel_canvas.h"

#include <gtest/gtest.h>

class Canvas : public test_support::PixelCanvas
{
public:
    Canvas(int w, int h, COLORREF crFill) : PixelCanvas(w, h, crFill) { dc.Attach(Hdc()); }
    // The canvas owns the DC; the wrapper only borrows it.
    ~Canvas() { dc.Detach(); }

    CDC dc;
};
