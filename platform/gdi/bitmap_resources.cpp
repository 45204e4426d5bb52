// The program's bitmap resources: a registry filled by tests and by the resource layer.

#include "platform/gdi/bitmap.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace
{

// Holds width times height pixels with the top byte clear; RegisterBitmapResource refuses or masks
// anything else, so LoadBitmap copies them unchecked.
struct BitmapResource
{
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

struct Registry
{
    std::mutex mutex;
    std::map<WORD, BitmapResource> bitmaps; // guarded by mutex
};

Registry& TheRegistry()
{
    // Never deleted, so a call during static destruction still finds a live mutex and map.
    static Registry* registry = new Registry;
    return *registry;
}

// The one resource module; its handle is only ever compared.
HINSTANCE ResourceModule()
{
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}

// An integer name, or a string "#123"; anything else names no bitmap here.
bool IdOf(LPCTSTR name, WORD& id)
{
    if (IS_INTRESOURCE(name))
    {
        id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        return id != 0;
    }
    if (name[0] != '#')
        return false;
    char* end = nullptr;
    const long v = std::strtol(name + 1, &end, 10);
    // "#12" gives 12; "#12x" stops at the x, a bare "#" parses as 0, and "#70000" exceeds a WORD,
    // so these three fail.
    if (*end != '\0' || v <= 0 || v > 0xFFFF)
        return false;
    id = static_cast<WORD>(v);
    return true;
}

} // namespace

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return ResourceModule();
}

HBITMAP LoadBitmap(HINSTANCE, LPCTSTR lpBitmapName)
{
    WORD id = 0;
    if (!lpBitmapName || !IdOf(lpBitmapName, id))
        return nullptr;
    auto bm = std::make_shared<gdi::detail::Bitmap>();
    {
        // The lock covers the lookup and the copying, and is let go before Register enters the
        // bitmap in the object table.
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.bitmaps.find(id);
        if (it == r.bitmaps.end())
            return nullptr;
        bm->surface = std::make_shared<gdi::Surface>(it->second.width, it->second.height);
        // A copy, so drawing on the loaded bitmap leaves the resource unchanged for the next load.
        bm->surface->pixels = it->second.pixels;
    }
    return static_cast<HBITMAP>(gdi::detail::Register(std::move(bm)));
}

namespace gdi
{

void RegisterBitmapResource(UINT id, int w, int h, std::vector<std::uint32_t> xrgbPixels)
{
    // Widening w first keeps the product from overflowing int.
    if (w <= 0 || h <= 0 || xrgbPixels.size() != static_cast<std::size_t>(w) * h)
        return;
    for (std::uint32_t& p : xrgbPixels)
        p &= 0x00FFFFFF;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Registering an id again replaces its entry; bitmaps already loaded keep their own pixels.
    r.bitmaps[static_cast<WORD>(id)] = BitmapResource{w, h, std::move(xrgbPixels)};
}

void ClearBitmapResources()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.bitmaps.clear();
}

} // namespace gdi
