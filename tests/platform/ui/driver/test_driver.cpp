// The tests' driver of the window layer. It follows the modal loop through the loop's hook:
// work queued by other threads runs there, on the loop's thread, and the waits of WaitIdle and
// WaitForDialog end there.

#include "platform/ui/test_api.h"

#include "platform/ui/dialog.h"
#include "platform/ui/linux/backend.h"
#include "platform/ui/linux/dialog_templates.h"
#include "platform/ui/linux/modal_loop.h"
#include "platform/ui/linux/popup_menu.h"
#include "platform/ui/linux/window_data.h"
#include "platform/ui/linux/window_registry.h"
#include "platform/ui/messages.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

using ui::backend::Event;

namespace
{
// The loop's thread calls Entered, Idle and Left, while other threads add tasks and tickets under
// the mutex and sleep on changed. A request made between two idle points is marked at the first
// and answered at the second, so a whole pass of the loop lies between asking and answer.
class Driver final : public ui::detail::ModalLoopHook
{
public:
    // Everything below is guarded by mutex; changed tells the waiting threads.
    std::mutex mutex;
    // Shared by waits for different things, hence notify_all: each waiter wakes and checks its own
    // condition again.
    std::condition_variable changed;
    // Queued work with its number.
    std::deque<std::pair<unsigned long long, std::function<void()>*>> tasks;
    // The next task's number, from 0. After tasks 0, 1 and 2 it is 3, which Mark then takes as the
    // exclusive limit for RunTasks.
    unsigned long long tasksQueued = 0;
    unsigned long long idleRequested = 0; // WaitIdle's tickets, numbered from 1
    unsigned long long idleReached = 0;
    // What had been asked when the loop last came to its idle point (or started): the loop
    // has taken every event injected before that since, and painted what it caused.
    unsigned long long tasksMarked = 0;
    unsigned long long idleMarked = 0;
    std::vector<HWND> modals; // the running dialogs that have painted once, outermost first
    std::thread::id loopThread;
    // A dialog is here from Entered on but reaches modals at an idle point. When this is empty no
    // loop runs, and the waits of WaitIdle and Invoke give up early.
    std::vector<CDialog*> stack; // the dialogs whose loops run, outermost first

    void Entered(CDialog* dlg) override
    {
        std::lock_guard lock(mutex);
        loopThread = std::this_thread::get_id();
        stack.push_back(dlg);
        // Requests still pending, say from an outer loop, are marked here, so this loop's first
        // idle point can answer them.
        Mark();
    }

    // With the counters at 0, WaitIdle takes ticket 1. The next Idle still reads mark 0, so it
    // reaches nothing new, marks 1 and returns true because 1 > 0. After another pass Idle reads
    // mark 1, sets idleReached to 1 and wakes the waiter.
    bool Idle() override
    {
        unsigned long long taskLimit, ticket;
        {
            std::lock_guard lock(mutex);
            // Copied before the tasks run: a task that opens a nested dialog re-enters Idle, which
            // moves both marks.
            taskLimit = tasksMarked;
            ticket = idleMarked;
            Publish(stack.size());
        }
        // Called with the mutex free, because Invoke's wrapper locks it to report completion and a
        // std::mutex cannot be locked twice by one thread.
        RunTasks(taskLimit);
        std::lock_guard lock(mutex);
        // A nested loop started by a task may have reached a later ticket already, and idleReached
        // must not go back.
        if (ticket > idleReached)
            idleReached = ticket;
        changed.notify_all();
        Mark();
        // Work queued meanwhile is taken without sleeping.
        return !tasks.empty() || idleRequested > idleReached;
    }

    void Left(CDialog*) override
    {
        std::lock_guard lock(mutex);
        // The dialog's window goes; what runs below it is what others see now.
        stack.pop_back();
        Publish(stack.size());
        // Needed besides Publish, which stays silent when modals does not change, as for a dialog
        // that ended before its first idle point. Waiters also watch for an empty stack.
        changed.notify_all();
    }

private:
    void Mark()
    {
        tasksMarked = tasksQueued;
        idleMarked = idleRequested;
    }

    // The caller holds the mutex. The list is rebuilt from the stack, with the handles read on the
    // loop's thread, and waiters are woken when it differs from the last one.
    void Publish(std::size_t depth)
    {
        std::vector<HWND> now;
        for (std::size_t i = 0; i < depth && i < stack.size(); ++i)
            now.push_back(stack[i]->m_hWnd);
        if (now != modals)
        {
            modals = std::move(now);
            changed.notify_all();
        }
    }

    // Runs the work numbered below limit, in order.
    void RunTasks(unsigned long long limit)
    {
        for (;;)
        {
            std::function<void()>* task = nullptr;
            {
                std::lock_guard lock(mutex);
                if (tasks.empty() || tasks.front().first >= limit)
                    return;
                task = tasks.front().second;
                // Removed before it runs, so a nested Idle inside the task cannot run it again,
                // and Invoke can tell a waiting task from a running one by searching the queue.
                tasks.pop_front();
            }
            (*task)();
        }
    }
};

Driver& TheDriver()
{
    static Driver driver;
    return driver;
}

// Installed before main, so the driver sees every loop from the first.
const bool g_installed = [] {
    ui::detail::SetModalLoopHook(&TheDriver());
    return true;
}();

bool OnLoopThread()
{
    Driver& s = TheDriver();
    std::lock_guard lock(s.mutex);
    // The id stays set after the last loop ends, so once DoModal has returned, Invoke on that
    // thread calls its function directly. Before the first loop it is the empty id, which equals
    // no running thread's.
    return s.loopThread == std::this_thread::get_id();
}

// These bits travel in the event alone, as pushed events do not change what SDL_GetModState
// reports. kShift | kCtrl, 3, gives KMOD_LSHIFT | KMOD_LCTRL.
Uint16 SdlMods(unsigned mods)
{
    Uint16 mod = KMOD_NONE;
    if (mods & ui::test::kShift)
        mod |= KMOD_LSHIFT;
    if (mods & ui::test::kCtrl)
        mod |= KMOD_LCTRL;
    if (mods & ui::test::kAlt)
        mod |= KMOD_LALT;
    return mod;
}

// The SDL key a keyboard sends for the virtual keys tests press.
SDL_Keycode SdlKey(int vk)
{
    static constexpr struct
    {
        int vk;
        SDL_Keycode sym;
    } kKeys[] = {
        {VK_RETURN, SDLK_RETURN}, {VK_ESCAPE, SDLK_ESCAPE}, {VK_UP, SDLK_UP},
        {VK_DOWN, SDLK_DOWN},     {VK_LEFT, SDLK_LEFT},     {VK_RIGHT, SDLK_RIGHT},
        {VK_F10, SDLK_F10},       {VK_F4, SDLK_F4},         {VK_APPS, SDLK_APPLICATION},
        {VK_SPACE, SDLK_SPACE},   {VK_TAB, SDLK_TAB},       {VK_BACK, SDLK_BACKSPACE},
    };
    for (const auto& k : kKeys)
        if (k.vk == vk)
            return k.sym;
    // Virtual keys for letters are the capitals' ASCII codes, SDL's are the small letters': 'C'
    // gives SDLK_a + 2, which is SDLK_c. A small 'c' matches nothing here and ends as
    // SDLK_UNKNOWN.
    if (vk >= 'A' && vk <= 'Z')
        return SDLK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return SDLK_0 + (vk - '0');
    return SDLK_UNKNOWN;
}

Uint8 SdlButton(int button)
{
    return button == 3 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

// The SDL event a device or the window manager would send for a window.
SDL_Event MouseEvent(unsigned windowId, Event::Type type, int button, int x, int y)
{
    SDL_Event e{};
    if (type == Event::MouseMove)
    {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    const bool down = type == Event::MouseDown;
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Fixed at 1, so two Clicks in quick succession still arrive as two single clicks.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event KeyEvent(unsigned windowId, bool down, int vk, unsigned mods)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SdlKey(vk);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = SdlMods(mods);
    return e;
}

SDL_Event WindowEvent(unsigned windowId, SDL_WindowEventID event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    return e;
}

// Looks the window up on the loop's thread, so from another thread each injected event first costs
// a round trip through Invoke. The result is 0, which SDL gives to no window, when the handle has
// no top-level data or no loop answered.
unsigned PlatformIdOf(HWND hWnd)
{
    unsigned id = 0;
    ui::test::Invoke([&] {
        if (ui::detail::TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd)))
            id = d->platformId;
    });
    return id;
}

// Queues the event as the platform's own and wakes the loop, which may be waiting on the X
// connection rather than in SDL.
void Push(SDL_Event e)
{
    SDL_PushEvent(&e);
    // After the push: a loop woken earlier could find the queue empty and go back to sleep.
    ui::backend::Wake();
}

void PushWindowEvent(HWND hWnd, SDL_WindowEventID event)
{
    Push(WindowEvent(PlatformIdOf(hWnd), event));
}

void PushMouse(HWND hWnd, Event::Type type, int button, int x, int y)
{
    Push(MouseEvent(PlatformIdOf(hWnd), type, button, x, y));
}

// Copies on the loop's thread, so no painting can change the surface midway. Without a surface or
// a running loop the result is empty and both sizes are 0.
std::vector<std::uint32_t> Pixels(HWND hWnd, int* width, int* height, bool frame)
{
    std::vector<std::uint32_t> out;
    int w = 0, h = 0;
    ui::test::Invoke([&] {
        ui::detail::TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd));
        if (!d || !d->surface)
            return;
        w = d->surface->width;
        h = d->surface->height;
        std::shared_ptr<gdi::Surface> withMenu = frame ? ui::detail::FrameWithMenu(*d) : nullptr;
        // With no composed frame, either because none was asked for or because FrameWithMenu gave
        // null, the client surface itself is copied.
        const gdi::Surface& shown = withMenu ? *withMenu : *d->surface;
        out.assign(shown.Data(), shown.Data() + shown.PixelCount());
    });
    if (width)
        *width = w;
    if (height)
        *height = h;
    return out;
}
} // namespace

namespace ui::test
{
HWND WaitForDialog(int depth, std::chrono::milliseconds timeout)
{
    Driver& s = TheDriver();
    std::unique_lock lock(s.mutex);
    HWND h = nullptr;
    s.changed.wait_for(lock, timeout, [&] {
        // Depth 1 is modals[0]. A depth below 1 never matches and runs into the timeout.
        if (depth >= 1 && static_cast<int>(s.modals.size()) >= depth)
            h = s.modals[depth - 1];
        return h != nullptr;
    });
    return h;
}

bool WaitIdle(std::chrono::milliseconds timeout)
{
    Driver& s = TheDriver();
    unsigned long long ticket;
    {
        std::lock_guard lock(s.mutex);
        if (s.stack.empty())
            return false;
        // Taken after the caller's events were pushed, so the mark that covers this ticket is set
        // after them too.
        ticket = ++s.idleRequested;
    }
    backend::Wake();
    std::unique_lock lock(s.mutex);
    return s.changed.wait_for(lock, timeout, [&] {
        // The end of the last loop also stops the wait. The test after it then separates a ticket
        // that was reached from a loop that just ended.
        return s.idleReached >= ticket || s.stack.empty();
    }) && s.idleReached >= ticket;
}

bool Invoke(std::function<void()> fn, std::chrono::milliseconds timeout)
{
    // Queuing from the loop's own thread would block the very loop that has to run the task.
    if (OnLoopThread())
    {
        fn();
        return true;
    }
    struct Task
    {
        std::function<void()> fn;
        bool done = false;
    };
    // Holds the done flag for both threads; it is written and read under the driver's mutex.
    auto task = std::make_shared<Task>();
    task->fn = std::move(fn);
    std::function<void()> run = [task] {
        task->fn();
        Driver& s = TheDriver();
        std::lock_guard lock(s.mutex);
        task->done = true;
        s.changed.notify_all();
    };
    Driver& s = TheDriver();
    {
        std::lock_guard lock(s.mutex);
        if (s.stack.empty())
            return false;
        // The queue keeps a bare pointer to run, a local here, so this function must not return
        // while the entry is queued or being run.
        s.tasks.push_back({s.tasksQueued++, &run});
    }
    backend::Wake();
    std::unique_lock lock(s.mutex);
    bool ok = s.changed.wait_for(lock, timeout, [&] { return task->done || s.stack.empty(); }) &&
              task->done;
    if (!ok)
    {
        // Not run: take it back, so the loop never calls a function that has gone.
        auto it = std::find_if(s.tasks.begin(), s.tasks.end(),
                               [&](const auto& t) { return t.second == &run; });
        // Still queued means it never started and can be dropped. Missing and not done means
        // RunTasks has taken it, and then the wait has no time limit, since fn may refer to the
        // caller's locals.
        if (it != s.tasks.end())
            s.tasks.erase(it);
        else if (!task->done)
            s.changed.wait(lock, [&] { return task->done; }); // it is running right now
    }
    return task->done;
}

// Each round waits for idle before asking pred, so pred sees the effects of earlier input already
// painted. A timeout of 0 returns false without calling pred, and so does a missing loop.
bool WaitUntil(std::function<bool()> pred, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (!WaitIdle(left))
            return false;
        bool ok = false;
        if (!Invoke([&] { ok = pred(); }, left))
            return false;
        if (ok)
            return true;
        // Keeps the polling from spinning when pred depends on time passing rather than on an
        // event.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void MouseMove(HWND hWnd, int x, int y)
{
    PushMouse(hWnd, Event::MouseMove, 0, x, y);
}

void LButtonDown(HWND hWnd, int x, int y)
{
    PushMouse(hWnd, Event::MouseDown, 1, x, y);
}

void LButtonUp(HWND hWnd, int x, int y)
{
    PushMouse(hWnd, Event::MouseUp, 1, x, y);
}

void Click(HWND hWnd, int x, int y)
{
    MouseMove(hWnd, x, y);
    LButtonDown(hWnd, x, y);
    LButtonUp(hWnd, x, y);
}

void RightClick(HWND hWnd, int x, int y)
{
    PushMouse(hWnd, Event::MouseDown, 3, x, y);
    PushMouse(hWnd, Event::MouseUp, 3, x, y);
}

void Wheel(HWND hWnd, float y, bool flipped, float x)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = PlatformIdOf(hWnd);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    // SDL's whole steps are the precise value cut toward zero.
    e.wheel.y = static_cast<Sint32>(y);
    // For example y = -1.5 gives -1 whole and -1.5 precise, and 0.5 gives 0 whole. Flipping sets
    // the direction field and leaves the signs alone.
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.preciseY = y;
    e.wheel.preciseX = x;
    Push(e);
}

void KeyDown(HWND hWnd, int vk, unsigned mods)
{
    Push(KeyEvent(PlatformIdOf(hWnd), true, vk, mods));
}

void KeyUp(HWND hWnd, int vk, unsigned mods)
{
    Push(KeyEvent(PlatformIdOf(hWnd), false, vk, mods));
}

void KeyPress(HWND hWnd, int vk, unsigned mods)
{
    KeyDown(hWnd, vk, mods);
    KeyUp(hWnd, vk, mods);
}

void CloseRequest(HWND hWnd)
{
    PushWindowEvent(hWnd, SDL_WINDOWEVENT_CLOSE);
}

void SetIconic(HWND hWnd, bool iconic)
{
    PushWindowEvent(hWnd, iconic ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

void LoseFocus(HWND hWnd)
{
    PushWindowEvent(hWnd, SDL_WINDOWEVENT_FOCUS_LOST);
}

std::vector<std::uint32_t> ClientPixels(HWND hWnd, int* width, int* height)
{
    return Pixels(hWnd, width, height, false);
}

std::vector<std::uint32_t> FramePixels(HWND hWnd, int* width, int* height)
{
    return Pixels(hWnd, width, height, true);
}

std::vector<std::uint32_t> ScreenPixels(HWND hWnd, int* width, int* height)
{
    std::vector<std::uint32_t> out;
    int w = 0, h = 0;
    const unsigned id = PlatformIdOf(hWnd);
    ui::test::Invoke([&] {
        SDL_Window* window = id ? SDL_GetWindowFromID(id) : nullptr;
        SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
        // This is the 32-bit format laid out as 0x00RRGGBB; with another one the result stays
        // empty.
        if (!s || s->format->format != SDL_PIXELFORMAT_RGB888)
            return;
        w = s->w;
        h = s->h;
        for (int y = 0; y < h; ++y)
        {
            // Rows are pitch bytes apart, which can be more than w * 4. With w = 100 and a pitch
            // of 416, the 16 spare bytes are skipped and the copy is packed.
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                       static_cast<std::size_t>(y) * s->pitch);
            out.insert(out.end(), row, row + w);
        }
    });
    if (width)
        *width = w;
    if (height)
        *height = h;
    return out;
}

bool DrawsOnScreenPixels(HWND hWnd)
{
    bool own = false;
    const unsigned id = PlatformIdOf(hWnd);
    ui::test::Invoke([&] {
        ui::detail::TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd));
        SDL_Window* window = id ? SDL_GetWindowFromID(id) : nullptr;
        SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
        // Equal addresses show that both surfaces share one block of memory; equal contents would
        // not prove it.
        own = d && d->surface && s && d->surface->IsBorrowed() && d->surface->Data() == s->pixels;
    });
    return own;
}

void ResizePlatformWindow(HWND hWnd, int width, int height)
{
    const unsigned id = PlatformIdOf(hWnd);
    ui::test::Invoke([&] {
        if (SDL_Window* window = id ? SDL_GetWindowFromID(id) : nullptr)
            SDL_SetWindowSize(window, width, height);
    });
    // The size is set but not yet handled on return, so callers follow with WaitIdle.
    ui::backend::Wake();
}

MenuState GetMenuState()
{
    MenuState m;
    // Everything is copied in one task, so the fields describe the same moment. If no loop runs
    // it, the default state, open false, is returned.
    Invoke([&] {
        const detail::PopupMenu& menu = detail::ThePopupMenu();
        if (!menu.IsOpen())
            return;
        m.open = true;
        m.hWnd = menu.Owner()->m_hWnd;
        for (const CMenu::Item& it : menu.Items())
            m.items.push_back((it.flags & MF_SEPARATOR) ? std::string() : it.text.str());
        m.selected = menu.Selected();
        m.rect = menu.Rect();
        m.itemRects = menu.ItemRects();
    });
    return m;
}

void EndAllDialogs(int result)
{
    Invoke([&] {
        std::vector<CDialog*> running;
        {
            Driver& s = TheDriver();
            std::lock_guard lock(s.mutex);
            // Copied so that the lock is free during EndDialog and the loop below does not walk
            // the driver's own list.
            running = s.stack;
        }
        for (CDialog* dlg : running)
            dlg->EndDialog(result);
    });
}

int PaintCount(HWND hWnd)
{
    int n = 0;
    // A window without top-level data counts as 0, as does a call that no loop answered.
    Invoke([&] {
        if (detail::TopLevelData* d = detail::TopLevelOf(detail::FromHandle(hWnd)))
            n = d->paintCount;
    });
    return n;
}

void RegisterDialogTemplate(UINT nID, res::DialogTemplate tmpl)
{
    static std::mutex mutex; // guards templates
    static std::map<UINT, res::DialogTemplate> templates;
    {
        std::lock_guard lock(mutex);
        // Registering the same id again replaces the earlier template.
        templates[nID] = std::move(tmpl);
    }
    // Set outside the lock: the source is asked under the template source's own lock, and takes
    // this one.
    SetDialogTemplateSource([](UINT id) -> std::optional<res::DialogTemplate> {
        // The template is copied out under the lock, so a later registration cannot change one
        // already handed over. An id not in the map gives nullopt.
        std::lock_guard lock(mutex);
        auto it = templates.find(id);
        return it == templates.end() ? std::nullopt : std::optional(it->second);
    });
}
} // namespace ui::test
