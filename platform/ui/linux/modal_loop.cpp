/*
 * Runs modal dialogs as a stack of nested loops. Each loop drains the waiting events through
 * Dispatch, paints the dialogs on the stack and only then blocks for the next event. Window events
 * are handled here; the rest goes to RouteInput together with the top dialog. EnsureDisplay
 * installs the hook through which an invalidation ends the wait.
 */
#include "platform/ui/linux/modal_loop.h"

#include "platform/ui/dialog.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/display.h"
#include "platform/ui/linux/input.h"
#include "platform/ui/linux/painting.h"
#include "platform/ui/linux/popup_menu.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"

#include <atomic>
#include <vector>

using ui::backend::Event;

namespace
{
std::vector<CDialog*> g_modalStack;                      // the loop's thread only
std::atomic<ui::detail::ModalLoopHook*> g_hook{nullptr}; // set from any thread

void PaintAll()
{
    // Outermost first, so an owner paints before the dialog above it.
    std::vector<CDialog*> windows = g_modalStack;
    // Walks a copy, since a paint handler that runs a nested loop changes g_modalStack and would
    // invalidate the iterators.
    for (CDialog* dlg : windows)
        ui::detail::PaintWindow(dlg);
}

// The events of the windows themselves; the rest is input.
void Dispatch(const Event& ev)
{
    using namespace ui::detail;
    switch (ev.type)
    {
    case Event::Quit:
        ui::RequestQuit();
        return;
    case Event::Wake:
    case Event::None:
        return;
    default:
        break;
    }
    CWnd* target = FromPlatformId(ev.windowId);
    TopLevelData* d = TopLevelOf(target);
    switch (ev.type)
    {
    case Event::Exposed:
        if (d)
            PresentWindow(*d);
        return;
    case Event::Moved:
        if (d)
            d->origin = POINT{ev.x, ev.y};
        return;
    case Event::Minimized:
    case Event::Restored:
        // Restored also arrives when a window is maximized, so only a real change of state
        // repaints.
        if (d && d->iconic != (ev.type == Event::Minimized))
        {
            d->iconic = ev.type == Event::Minimized;
            target->Invalidate(TRUE);
        }
        return;
    case Event::FocusGained:
        // A window under a modal dialog cannot have the focus: the dialog comes to the front.
        if (d && !d->enabled)
            if (TopLevelData* top = TopLevelOf(TopModal()))
                ui::backend::RaiseWindow(top->platformId);
        return;
    case Event::FocusLost:
        if (ThePopupMenu().IsOpen() && ThePopupMenu().Owner() == target)
            ThePopupMenu().Close();
        if (target)
            ReleaseKeysOf(target);
        return;
    default:
        RouteInput(ev, TopModal());
        return;
    }
}
} // namespace

namespace ui::detail
{
bool EnsureDisplay()
{
    if (!InitDisplay(nullptr))
        return false;
    // Set again each time: tests may replace it.
    SetInvalidateHook([](HWND, const RECT*, BOOL) { backend::Wake(); });
    return true;
}

CDialog* TopModal()
{
    return g_modalStack.empty() ? nullptr : g_modalStack.back();
}

void SetModalLoopHook(ModalLoopHook* hook)
{
    g_hook = hook;
}

void RunModalLoop(CDialog* dlg)
{
    ModalLoopHook* hook = g_hook;
    g_modalStack.push_back(dlg);
    if (hook)
        hook->Entered(dlg);
    // Looks the dialog up anew each time: a handler may have removed its data, which counts as
    // ended.
    auto ended = [dlg] { return !DialogOf(dlg) || DialogOf(dlg)->ended; };
    while (!ended())
    {
        if (QuitRequested())
        {
            // An outer loop meets the same request once this one returns, so nested dialogs end
            // from the top down.
            dlg->EndDialog(IDCANCEL);
            break;
        }
        Event ev;
        while (!ended() && !QuitRequested() && backend::PollEvent(ev))
            Dispatch(ev);
        if (ended() || QuitRequested())
            continue;
        // Painting after the drain merges the invalidations of many events into one paint.
        PaintAll();
        if ((hook && hook->Idle()) || ended() || QuitRequested())
            continue;
        // An invalidation made while painting has queued a wake event, so this wait returns at
        // once for it.
        if (backend::WaitEvent(ev))
            Dispatch(ev);
    }
    ReleaseInputOf(dlg);
    if (hook)
        hook->Left(dlg);
    // Pops the right dialog because nested loops have returned, and popped their own, by now.
    g_modalStack.pop_back();
}
} // namespace ui::detail
