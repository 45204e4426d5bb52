/*
 * Keeps a mutex-guarded table from numeric handles to window objects, platform windows, client
 * sizes and pending updates. Registering hands out a new key, invalidations merge into the entry's
 * update, and the painting side takes that update and resets it in one step. Updates are returned
 * as copies. A CWnd pointer is returned after the lock is released, so the lock does not keep the
 * object alive.
 */
#include "platform/ui/linux/window_registry.h"

#include "platform/base/rect.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace
{
struct Entry
{
    CWnd* wnd = nullptr;     // null for a handle without a window object
    unsigned platformId = 0; // 0 for a control or a handle without a window object
    int width = 0;
    int height = 0;
    ui::PendingUpdate update;
};

struct Registry
{
    std::mutex mutex; // guards windows and nextHandle
    std::unordered_map<std::uintptr_t, Entry> windows;
    std::uintptr_t nextHandle = 0x1000;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::uintptr_t Key(HWND hWnd)
{
    return reinterpret_cast<std::uintptr_t>(hWnd);
}
} // namespace

namespace ui
{
HWND RegisterWindow(int clientWidth, int clientHeight)
{
    return detail::RegisterWindow(nullptr, 0, clientWidth, clientHeight);
}

void UnregisterWindow(HWND hWnd)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    reg.windows.erase(Key(hWnd));
}

PendingUpdate TakeUpdate(HWND hWnd)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(Key(hWnd));
    if (it == reg.windows.end())
        return {};
    PendingUpdate u = it->second.update;
    // Copying and clearing happen under one lock, so an invalidation from another thread lands in
    // this update or in the next, and none is lost between.
    it->second.update = PendingUpdate{};
    return u;
}

PendingUpdate PeekUpdate(HWND hWnd)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(Key(hWnd));
    if (it == reg.windows.end())
        return {};
    return it->second.update;
}
} // namespace ui

namespace ui::detail
{
HWND RegisterWindow(CWnd* wnd, unsigned platformId, int clientWidth, int clientHeight)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    std::uintptr_t key = reg.nextHandle;
    // Keys run 0x1000, 0x1010, 0x1020 and only grow, so none is null.
    reg.nextHandle += 0x10;
    Entry& w = reg.windows[key];
    w.wnd = wnd;
    w.platformId = platformId;
    w.width = clientWidth;
    w.height = clientHeight;
    return reinterpret_cast<HWND>(key);
}

CWnd* FromHandle(HWND hWnd)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(Key(hWnd));
    return it == reg.windows.end() ? nullptr : it->second.wnd;
}

CWnd* FromPlatformId(unsigned platformId)
{
    // Controls and bare handles all carry 0, so searching for it would return an arbitrary one of
    // them.
    if (!platformId)
        return nullptr;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    for (const auto& [key, w] : reg.windows)
        if (w.platformId == platformId)
            return w.wnd;
    return nullptr;
}

bool AddToUpdate(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(Key(hWnd));
    if (it == reg.windows.end())
        return false;
    Entry& w = it->second;
    RECT client{0, 0, w.width, w.height};
    RECT area = client;
    if (lpRect)
        IntersectRect(&area, lpRect, &client);
    if (!IsRectEmpty(&area))
    {
        // The update is one bounding rectangle: (0,0,10,10) followed by (90,90,100,100) leaves
        // (0,0,100,100) pending.
        if (w.update.pending && !IsRectEmpty(&w.update.rcUpdate))
            UnionRect(&w.update.rcUpdate, &w.update.rcUpdate, &area);
        else
            w.update.rcUpdate = area;
        w.update.pending = true;
    }
    if (bErase && w.update.pending)
        w.update.erase = true;
    return true;
}
} // namespace ui::detail
