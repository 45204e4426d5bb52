#pragma once
// Driving the real window layer from a test. The dialog's modal loop runs on the test's own
// thread (DoModal); a driver thread injects real input events and waits for the loop:
//
//   std::thread driver([&] {
//       HWND h = ui::test::WaitForDialog(1);
//       ui::test::Click(h, 100, 200);
//       ui::test::WaitIdle();
//       auto px = ui::test::ClientPixels(h);
//       ui::test::KeyPress(h, VK_ESCAPE);
//   });
//   EXPECT_EQ(dlg.DoModal(), IDCANCEL);
//   driver.join();
//
// Every function here may be called from any thread; the waits give up after the timeout.

#include "platform/base/types.h"
#include "platform/res/dialog_template.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui::test
{
using namespace std::chrono_literals;
constexpr std::chrono::milliseconds kDefaultTimeout = 5000ms;

// The window of the modal dialog at nesting depth `depth` (1 = the outermost) once it runs its
// loop; NULL on timeout.
HWND WaitForDialog(int depth, std::chrono::milliseconds timeout = kDefaultTimeout);
// Returns once the loop has handled every event injected before the call and painted every
// window that needed it; false on timeout or when no loop runs.
bool WaitIdle(std::chrono::milliseconds timeout = kDefaultTimeout);
// Runs fn inside the modal loop on its thread and waits for it; false if no loop ran it.
bool Invoke(std::function<void()> fn, std::chrono::milliseconds timeout = kDefaultTimeout);
// Waits for the loop to be idle, then evaluates pred on the loop's thread, until it is true.
bool WaitUntil(std::function<bool()> pred, std::chrono::milliseconds timeout = kDefaultTimeout);

// Modifier flags for the injected events.
enum Mods : unsigned
{
    kNoMods = 0,
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

// Real SDL events for hWnd's platform window, at client coordinates.
void MouseMove(HWND hWnd, int x, int y);
void LButtonDown(HWND hWnd, int x, int y);
void LButtonUp(HWND hWnd, int x, int y);
void Click(HWND hWnd, int x, int y);
void RightClick(HWND hWnd, int x, int y);
// A wheel event as SDL reports it: y notches, > 0 away from the user unless flipped (SDL's
// SDL_MOUSEWHEEL_FLIPPED, "natural" scrolling), x the horizontal motion; parts of a notch are
// a smooth wheel's or a touchpad's precise values.
void Wheel(HWND hWnd, float y, bool flipped = false, float x = 0);
// A key press (down and up) with a Windows virtual key: VK_RETURN, VK_ESCAPE, VK_UP, 'A'...
void KeyPress(HWND hWnd, int vk, unsigned mods = kNoMods);
// Its two halves, for a key held down in between.
void KeyDown(HWND hWnd, int vk, unsigned mods = kNoMods);
void KeyUp(HWND hWnd, int vk, unsigned mods = kNoMods);
// The window manager's close request (the close box).
void CloseRequest(HWND hWnd);
// Minimised or restored, as the window manager reports it.
void SetIconic(HWND hWnd, bool iconic);
// The window loses the keyboard focus to another one.
void LoseFocus(HWND hWnd);

// A copy of the window's client surface (0x00RRGGBB, row-major); empty if no such window.
std::vector<std::uint32_t> ClientPixels(HWND hWnd, int* width = nullptr, int* height = nullptr);
// What the screen shows: the client surface with an open popup menu drawn over it.
std::vector<std::uint32_t> FramePixels(HWND hWnd, int* width = nullptr, int* height = nullptr);
// What the platform window last put on the screen, its whole framebuffer (larger than the client
// where the window is); empty if no such window.
std::vector<std::uint32_t> ScreenPixels(HWND hWnd, int* width = nullptr, int* height = nullptr);
// Whether the window's client surface is the platform window's own pixels.
bool DrawsOnScreenPixels(HWND hWnd);
// The platform window takes that size in device pixels, as when a window manager resizes it.
void ResizePlatformWindow(HWND hWnd, int width, int height);

// The open popup menu: its item texts ("" for a separator), the highlighted item (-1 none)
// and its rectangle in the window's client coordinates. open is false when none is open.
struct MenuState
{
    bool open = false;
    HWND hWnd = nullptr;
    std::vector<std::string> items;
    int selected = -1;
    RECT rect{};
    std::vector<RECT> itemRects;
};
MenuState GetMenuState();

// Ends every running dialog with that result (a test's last resort, so it never hangs).
void EndAllDialogs(int result);

// How many times each window has been painted (OnPaint delivered), for coalescing tests.
int PaintCount(HWND hWnd);

// A template built in code, found by DoModal before those of the resource module.
void RegisterDialogTemplate(UINT nID, res::DialogTemplate tmpl);
} // namespace ui::test
