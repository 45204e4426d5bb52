#pragma once
// The window layer's own state of a window (internal to platform/ui), split by what holds it:
// every window, a top-level window with its platform window, a dialog's modal run, a control.
// Only the loop's thread reads or writes it.

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/gdi/surface.h"
#include "platform/ui/menu.h"

#include <memory>
#include <vector>

class CWnd;

namespace ui::detail
{
struct TopLevelData;
struct DialogData;
struct ControlData;

// What every window has.
struct WindowData
{
    virtual ~WindowData() = default;
    virtual TopLevelData* AsTopLevel() { return nullptr; }
    virtual DialogData* AsDialog() { return nullptr; }
    virtual ControlData* AsControl() { return nullptr; }

    CWnd* self = nullptr;
    CWnd* parent = nullptr; // the dialog of a control; the owner of a modal dialog
    DWORD style = 0;
    int width = 0, height = 0; // client size
    CString text;              // a top-level window's title, a control's text
    bool visible = true;
    bool enabled = true;
};

// A window of its own on the screen: its platform window, the client surface it shows, and the
// controls, font, system menu and icons that belong to it.
struct TopLevelData : WindowData
{
    TopLevelData* AsTopLevel() override { return this; }

    unsigned platformId = 0;
    std::shared_ptr<gdi::Surface> surface;
    POINT origin{0, 0}; // screen position of the client area's top left
    HFONT font = nullptr;
    std::vector<std::unique_ptr<CWnd>> children;
    std::unique_ptr<CMenu> sysMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool iconic = false;
    int paintCount = 0;      // paints delivered
    bool beganPaint = false; // set when the current paint called BeginPaint
};

// A dialog's modal run.
struct DialogData final : TopLevelData
{
    DialogData* AsDialog() override { return this; }

    bool ended = false; // EndDialog was called; the loop ends once the current message is handled
    int result = 0;
};

enum class ControlKind
{
    Static,
    IconStatic,
    Button,
    Other,
};

// A control of a dialog, drawn on the dialog's surface.
struct ControlData final : WindowData
{
    ControlData* AsControl() override { return this; }

    RECT rect{}; // in the parent's client coordinates
    int id = 0;
    ControlKind kind = ControlKind::Other;
    HICON icon = nullptr;
    bool pressed = false; // a push button held down with the pointer over it
};

// The layer's way to a CWnd's state, which is private to the window object.
class WindowDataAccess
{
public:
    static WindowData* Get(const CWnd* wnd);
    static void Attach(CWnd& wnd, std::unique_ptr<WindowData> data);
    static std::unique_ptr<WindowData> Detach(CWnd& wnd);
};

// The state of a window of that kind; null for a null window, one not made yet, or another kind.
WindowData* DataOf(const CWnd* wnd);
TopLevelData* TopLevelOf(const CWnd* wnd);
DialogData* DialogOf(const CWnd* wnd);
ControlData* ControlOf(const CWnd* wnd);

// The push button that has the focus: the first visible, enabled tab stop among the buttons.
const ControlData* FocusedButton(const TopLevelData& dialog);
} // namespace ui::detail
