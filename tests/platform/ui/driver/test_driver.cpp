// The tests' driver of the window layer. It follows the modal loop through the loop's hook:
// work queued by other threads runs there, on the loop's thread, and the waits of WaitIdle and
// WaitForDialog end there.

#include "platform/ui/test_api.h"

#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_loop.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/window_data.h"
#include "platform/ui/window_paint.h"
#include "platform/ui/window_registry.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using ui::backend::Event;

namespace
{
class Driver final : public ui::detail::ModalLoopHook
{
public:
    // Everything below is guarded by mutex; changed tells the waiting threads.
    std::mutex mutex;
    std::condition_variable changed;
    // Queued work with its number.
    std::deque<std::pair<unsigned long long, std::function<void()>*>> tasks;
    unsigned long long tasksQueued = 0;
    unsigned long long idleRequested = 0; // WaitIdle's tickets, numbered from 1
    unsigned long long idleReached = 0;
    // What had been asked when the loop last came to its idle point (or started): the loop
    // has taken every event injected before that since, and painted what it caused.
    unsigned long long tasksMarked = 0;
    unsigned long long idleMarked = 0;
    std::vector<HWND> modals; // the running dialogs that have painted once, outermost first
    int loops = 0;
    std::thread::id loopThread;

    void Entered() override
    {
        std::lock_guard lock(mutex);
        loopThread = std::this_thread::get_id();
        ++loops;
        Mark();
    }

    bool Idle() override
    {
        unsigned long long taskLimit, ticket;
        {
            std::lock_guard lock(mutex);
            taskLimit = tasksMarked;
            ticket = idleMarked;
            Publish(ui::detail::ModalStack().size());
        }
        RunTasks(taskLimit);
        std::lock_guard lock(mutex);
        if (ticket > idleReached)
            idleReached = ticket;
        changed.notify_all();
        Mark();
        // Work queued meanwhile is taken without sleeping.
        return !tasks.empty() || idleRequested > idleReached;
    }

    void Left() override
    {
        std::lock_guard lock(mutex);
        // The dialog's window goes; what runs below it is what others see now.
        Publish(ui::detail::ModalStack().size() - 1);
        --loops;
        changed.notify_all();
    }

private:
    void Mark()
    {
        tasksMarked = tasksQueued;
        idleMarked = idleRequested;
    }

    void Publish(std::size_t depth)
    {
        const std::vector<CDialog*>& stack = ui::detail::ModalStack();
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
    return s.loopThread == std::this_thread::get_id();
}

unsigned ToBackendMods(unsigned mods)
{
    unsigned m = ui::backend::kNoMods;
    if (mods & ui::test::kShift)
        m |= ui::backend::kShift;
    if (mods & ui::test::kCtrl)
        m |= ui::backend::kCtrl;
    if (mods & ui::test::kAlt)
        m |= ui::backend::kAlt;
    return m;
}

unsigned PlatformIdOf(HWND hWnd)
{
    unsigned id = 0;
    ui::test::Invoke([&] {
        if (ui::detail::TopLevelData* d = ui::detail::TopLevelOf(ui::detail::FromHandle(hWnd)))
            id = d->platformId;
    });
    return id;
}

void Inject(HWND hWnd, Event ev)
{
    ev.windowId = PlatformIdOf(hWnd);
    ui::backend::Inject(ev);
}

// One mouse event at client point (x, y); button 0 for a move.
void InjectMouse(HWND hWnd, Event::Type type, int button, int x, int y)
{
    Event ev;
    ev.type = type;
    ev.button = button;
    ev.x = x;
    ev.y = y;
    Inject(hWnd, ev);
}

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
        out = withMenu ? withMenu->pixels : d->surface->pixels;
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
        if (s.loops == 0)
            return false;
        ticket = ++s.idleRequested;
    }
    backend::Wake();
    std::unique_lock lock(s.mutex);
    return s.changed.wait_for(lock, timeout, [&] {
        return s.idleReached >= ticket || s.loops == 0;
    }) && s.idleReached >= ticket;
}

bool Invoke(std::function<void()> fn, std::chrono::milliseconds timeout)
{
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
        if (s.loops == 0)
            return false;
        s.tasks.push_back({s.tasksQueued++, &run});
    }
    backend::Wake();
    std::unique_lock lock(s.mutex);
    bool ok =
        s.changed.wait_for(lock, timeout, [&] { return task->done || s.loops == 0; }) && task->done;
    if (!ok)
    {
        // Not run: take it back, so the loop never calls a function that has gone.
        auto it = std::find_if(s.tasks.begin(), s.tasks.end(),
                               [&](const auto& t) { return t.second == &run; });
        if (it != s.tasks.end())
            s.tasks.erase(it);
        else if (!task->done)
            s.changed.wait(lock, [&] { return task->done; }); // it is running right now
    }
    return task->done;
}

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
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void MouseMove(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseMove, 0, x, y);
}

void LButtonDown(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseDown, 1, x, y);
}

void LButtonUp(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseUp, 1, x, y);
}

void Click(HWND hWnd, int x, int y)
{
    MouseMove(hWnd, x, y);
    LButtonDown(hWnd, x, y);
    LButtonUp(hWnd, x, y);
}

void RightClick(HWND hWnd, int x, int y)
{
    InjectMouse(hWnd, Event::MouseDown, 3, x, y);
    InjectMouse(hWnd, Event::MouseUp, 3, x, y);
}

void Wheel(HWND hWnd, int y, bool flipped, int x)
{
    Event ev;
    ev.type = Event::Wheel;
    ev.wheelSteps = y;
    ev.wheelStepsX = x;
    ev.flipped = flipped;
    Inject(hWnd, ev);
}

void KeyDown(HWND hWnd, int vk, unsigned mods)
{
    Event ev;
    ev.type = Event::KeyDown;
    ev.vk = vk;
    ev.mods = ToBackendMods(mods);
    Inject(hWnd, ev);
}

void KeyUp(HWND hWnd, int vk, unsigned mods)
{
    Event ev;
    ev.type = Event::KeyUp;
    ev.vk = vk;
    ev.mods = ToBackendMods(mods);
    Inject(hWnd, ev);
}

void KeyPress(HWND hWnd, int vk, unsigned mods)
{
    KeyDown(hWnd, vk, mods);
    KeyUp(hWnd, vk, mods);
}

void CloseRequest(HWND hWnd)
{
    Event ev;
    ev.type = Event::Close;
    Inject(hWnd, ev);
}

void SetIconic(HWND hWnd, bool iconic)
{
    Event ev;
    ev.type = iconic ? Event::Minimized : Event::Restored;
    Inject(hWnd, ev);
}

void LoseFocus(HWND hWnd)
{
    Event ev;
    ev.type = Event::FocusLost;
    Inject(hWnd, ev);
}

std::vector<std::uint32_t> ClientPixels(HWND hWnd, int* width, int* height)
{
    return Pixels(hWnd, width, height, false);
}

std::vector<std::uint32_t> FramePixels(HWND hWnd, int* width, int* height)
{
    return Pixels(hWnd, width, height, true);
}

MenuState GetMenuState()
{
    MenuState m;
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
        for (CDialog* dlg : detail::ModalStack())
            dlg->EndDialog(result);
    });
}

int PaintCount(HWND hWnd)
{
    int n = 0;
    Invoke([&] {
        if (detail::TopLevelData* d = detail::TopLevelOf(detail::FromHandle(hWnd)))
            n = d->paintCount;
    });
    return n;
}
} // namespace ui::test
