#pragma once
// The window layer's own state of a window (internal to platform/ui).

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/gdi/surface.h"
#include "platform/res/winres_defs.h"
#include "platform/ui/menu.h"

#include <memory>
#include <vector>

class CWnd;
class CDialog;

namespace ui::detail
{
enum class ControlKind
{
    Static,
    IconStatic,
    Button,
    Other,
};

struct WindowData
{
    CWnd* self = nullptr;
    CWnd* parent = nullptr; // the dialog of a control; the owner of a modal dialog
    bool isChild = false;

    // Top-level windows.
    unsigned platformId = 0;
    std::shared_ptr<gdi::Surface> surface;
    POINT origin{0, 0}; // screen position of the client area's top left
    HFONT font = nullptr;
    std::vector<std::unique_ptr<CWnd>> children;
    std::unique_ptr<CMenu> sysMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool iconic = false;
    int paintCount = 0;
    bool beganPaint = false; // set when the current paint called BeginPaint
    CDialog* dialog = nullptr;
    bool ended = false;
    int result = 0;

    // Controls: the rectangle in the parent's client coordinates.
    RECT rect{};
    int id = 0;
    DWORD style = 0;
    ControlKind kind = ControlKind::Other;
    HICON icon = nullptr;
    bool pressed = false; // a push button held down with the pointer over it

    int width = 0, height = 0; // client size
    CString text;
    bool visible = true;
    bool enabled = true;
};

// Drawing of the controls and the dialog background (paint.cpp).
void EraseBackground(WindowData& w, HDC hdc, const RECT& area);
void DrawControls(WindowData& w, HDC hdc, const RECT& area);
void DrawControl(WindowData& dialog, WindowData& control, HDC hdc);

// Presents the window's client surface, with an open menu drawn over it (loop.cpp).
void PresentWindow(WindowData& w);
// Delivers a paint if one is pending.
void PaintWindow(CWnd* wnd);
// The window of a platform window id, or null.
CWnd* FindTopLevel(unsigned platformId);
} // namespace ui::detail
