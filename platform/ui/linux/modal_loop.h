#pragma once
// The modal loop (internal to platform/ui): platform events become window messages, paints are
// delivered when no event is waiting, and the loop sleeps in the platform's wait until
// something happens. It runs on the thread that runs the dialogs.

class CDialog;

namespace ui::detail
{
// Opens the display on first use (DoModal needs it) and makes every invalidation, from any
// thread, wake the loop.
bool EnsureDisplay();

// Runs dlg's loop until it ends or a quit is requested, with dlg on top of the modal stack.
void RunModalLoop(CDialog* dlg);
// The dialog whose loop runs now, or null.
CDialog* TopModal();

// Told of the loop's progress, on the loop's thread; the one hook for whoever must act when
// the loop has caught up (the tests' driver).
class ModalLoopHook
{
public:
    virtual ~ModalLoopHook() = default;
    // dlg's loop starts, a nested one too.
    virtual void Entered(CDialog* dlg) = 0;
    // The loop has handled every event that was waiting and painted every window that needed
    // it. Returning true makes it go round again at once instead of waiting for an event.
    virtual bool Idle() = 0;
    // dlg's loop ends; dlg is still the top modal dialog.
    virtual void Left(CDialog* dlg) = 0;
};
// Installs the hook (null: none); loops that run already keep the one they started with.
void SetModalLoopHook(ModalLoopHook* hook);
} // namespace ui::detail
