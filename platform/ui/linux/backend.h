#pragma once
// What the window layer needs of the platform's windows and events. The files of sdl/ are its
// only implementation and the only ones that know SDL and X11.

#include "platform/base/types.h"

#include <cstdint>
#include <string>

namespace ui::backend
{
// The modifier keys held during a key, button or wheel event.
enum Modifiers : unsigned
{
    kNoMods = 0,
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

struct Event
{
    enum Type
    {
        None,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Close,   // the window manager asks the window to close
        Quit,    // the program is to end (a signal)
        Wake,    // another thread invalidated a window or queued work
        Exposed, // the screen lost the window's pixels
        Moved,
        Minimized,
        Restored,
        FocusGained,
        FocusLost,
    };
    Type type = None;
    unsigned windowId = 0;
    int x = 0, y = 0; // client coordinates (mouse, wheel position)
    int button = 0;   // 1 left, 2 middle, 3 right
    // The wheel's vertical turn in 120ths of a notch, positive away from the user: a smooth
    // wheel or a touchpad turns it by parts of a notch.
    int wheelDelta = 0;
    int vk = 0;        // Windows virtual key
    unsigned mods = 0; // Modifiers bits
    bool repeat = false;
    unsigned buttons = 0; // MK_ bits of the buttons held
};

bool Init(std::string* cause);
void Shutdown();
bool IsInitialized();

// What a window is to the window manager: the program's main window, which is minimised and has
// a taskbar entry, or a dialog of another window, which has neither.
enum class WindowKind
{
    Main,
    Dialog,
};

// The widths of the frame a window manager draws round a window, in screen pixels.
struct FrameWidths
{
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A window of the given client size, its frame's top left at (x, y) in screen coordinates.
// Hidden until ShowWindow; of a fixed size, which the window manager is told, with neither
// resizing nor maximising. Returns 0 on failure.
unsigned CreateWindow(const char* title, int x, int y, int width, int height, WindowKind kind);
// The frame the window manager will draw round the window, asked before it is first shown;
// none without a window manager.
FrameWidths GetExpectedFrame(unsigned id);
// The part of the screen the window opens on (the first screen for no window) that windows may
// take (the screen less the desktop's panels), in screen coordinates; empty when unknown.
RECT GetUsableArea(unsigned id);
void DestroyWindow(unsigned id);
// The colour (0x00RRGGBB) shown where the window is larger than the pixels it presents.
void SetBackground(unsigned id, std::uint32_t xrgb);
void ShowWindow(unsigned id, bool show);
void RaiseWindow(unsigned id);
void SetModalFor(unsigned id, unsigned parentId);
void SetIcon(unsigned id, int width, int height, const std::uint32_t* argb);
POINT GetPosition(unsigned id);
// Puts the top left of the window's frame (of the window itself, without a window manager) at
// (x, y) on the screen.
void MoveWindow(unsigned id, int x, int y);
void Minimize(unsigned id);
void Restore(unsigned id);
// Puts the pixels (0x00RRGGBB, row-major) on the screen; when they are the window's own
// (WindowPixels), nothing is copied.
void Present(unsigned id, int width, int height, const std::uint32_t* xrgb);
// The window's own pixels, where what is drawn goes to the screen without a copy: width by
// height pixels of 0x00RRGGBB, row after row. Null where the platform keeps them in another
// size or layout. renewed says whether the platform has made them anew since the last call
// (after a resize): what was drawn in the old ones is gone, and the old address is no longer
// valid, even where the new pixels lie at the same one.
std::uint32_t* WindowPixels(unsigned id, int width, int height, bool* renewed);

// The density SDL reports for the first display, in dots per inch; 0 when it knows none.
double DisplayDpi();
// The X server's resource database (the RESOURCE_MANAGER string that xrdb loads, where the
// desktop keeps settings such as Xft.dpi) of the display named by DISPLAY; empty when there is
// none or no X server.
std::string ReadXResources();

bool PollEvent(Event& ev);
// Blocks until an event arrives.
bool WaitEvent(Event& ev);
// Thread-safe: wakes a WaitEvent; wakes are coalesced until the loop has taken one.
void Wake();
// Thread-safe: the loop gets a Quit event.
void PushQuit();
} // namespace ui::backend
