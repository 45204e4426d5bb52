/*
 * Keeps icons in one process-wide store and draws them with alpha blending. A handle is the
 * address of a stored icon, checked against the store before use. Loading by resource ID creates
 * an icon once and then returns the remembered handle; drawing picks the best-fitting image and
 * stretches it over the icon's box on the device. One mutex guards the store.
 */
#include "platform/ui/icon.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/surface.h"
#include "platform/ui/linux/resources.h"
#include "platform/ui/messages.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace
{
struct Icon
{
    std::vector<res::IconImage> images;
};

struct IconStore
{
    std::mutex mutex;
    std::vector<std::unique_ptr<Icon>> icons;
    std::map<UINT, HICON> byResource;
};

IconStore& TheIconStore()
{
    static IconStore store;
    return store;
}

Icon* IconOf(IconStore& s, HICON h)
{
    // The handle is only compared, not dereferenced, so a null or unknown one gives null.
    for (auto& icon : s.icons)
        if (reinterpret_cast<HICON>(icon.get()) == h)
            return icon.get();
    return nullptr;
}

std::uint8_t Blend(std::uint32_t src, std::uint32_t dst, unsigned a)
{
    // Adding 127 rounds to nearest: 200 over 101 at alpha 128 is (38427 + 127) / 255 = 151, where
    // plain division gives 150.
    return static_cast<std::uint8_t>((src * a + dst * (255 - a) + 127) / 255);
}
} // namespace

int GetSystemMetrics(int nIndex)
{
    switch (nIndex)
    {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    const res::IconImage* img = ui::GetIconImage(hIcon, GetSystemMetrics(SM_CXICON));
    if (!img || !hDC)
        return FALSE;
    std::optional<gdi::Painter> painter = gdi::PainterFor(hDC);
    if (!painter)
        return TRUE;
    gdi::Surface& surface = painter->Target();
    // On a scaled surface the icon covers its logical box mapped to the device.
    const int logical = GetSystemMetrics(SM_CXICON);
    const gdi::IntRect box = surface.scale.ToDevice(
        gdi::IntRect{x, y, std::int64_t{x} + logical, std::int64_t{y} + logical});
    const std::int64_t w = box.Width(), h = box.Height();
    for (std::int64_t j = 0; j < h; ++j)
        for (std::int64_t i = 0; i < w; ++i)
        {
            const std::int64_t px = box.left + i, py = box.top + j;
            if (!painter->Clip().Contains(px, py))
                continue;
            // A smaller image is stretched to the icon size by the nearest pixel.
            const auto sx = static_cast<int>(i * img->width / w);
            // Since j stays below h, the row stays inside the image: 16 rows over 32 pixels map j
            // = 31 to row 15.
            const auto sy = static_cast<int>(j * img->height / h);
            std::uint32_t p = img->rgba[static_cast<std::size_t>(sy) * img->width + sx];
            unsigned a = p >> 24;
            if (a == 0)
                continue;
            std::uint32_t c = p & 0x00FFFFFF;
            if (a < 255)
            {
                const std::uint32_t under = surface.At(static_cast<int>(px), static_cast<int>(py));
                c = (std::uint32_t{Blend(c >> 16 & 0xFF, under >> 16 & 0xFF, a)} << 16) |
                    (std::uint32_t{Blend(c >> 8 & 0xFF, under >> 8 & 0xFF, a)} << 8) |
                    Blend(c & 0xFF, under & 0xFF, a);
            }
            painter->SetPixel(px, py, c);
        }
    return TRUE;
}

namespace ui
{
HICON CreateIcon(std::vector<res::IconImage> images)
{
    IconStore& s = TheIconStore();
    std::lock_guard lock(s.mutex);
    auto icon = std::make_unique<Icon>();
    // The pixel count must match the dimensions exactly, because DrawIcon indexes the pixels
    // without a bounds check.
    for (res::IconImage& img : images)
        if (img.width > 0 && img.height > 0 &&
            img.rgba.size() == static_cast<std::size_t>(img.width) * img.height)
            icon->images.push_back(std::move(img));
    if (icon->images.empty())
        return nullptr;
    // The icon lives on the heap, so this address stays valid when the vector grows.
    HICON h = reinterpret_cast<HICON>(icon.get());
    s.icons.push_back(std::move(icon));
    return h;
}

const res::IconImage* GetIconImage(HICON hIcon, int size)
{
    IconStore& s = TheIconStore();
    std::lock_guard lock(s.mutex);
    Icon* icon = IconOf(s, hIcon);
    if (!icon)
        return nullptr;
    const res::IconImage* best = nullptr;
    for (const res::IconImage& img : icon->images)
    {
        // An exact width wins at once, otherwise the widest image: with widths 16 and 48, asking
        // for 32 gives 48.
        if (img.width == size)
            return &img;
        if (!best || img.width > best->width)
            best = &img;
    }
    return best;
}

HICON LoadIconResource(UINT nID)
{
    {
        // The lock ends with this block, since CreateIcon takes the same non-recursive mutex and
        // would deadlock under it.
        IconStore& s = TheIconStore();
        std::lock_guard lock(s.mutex);
        auto it = s.byResource.find(nID);
        if (it != s.byResource.end())
            return it->second;
    }
    std::vector<res::IconImage> images;
    if (!detail::LoadIconImages(nID, images))
        return nullptr;
    HICON h = CreateIcon(std::move(images));
    // Failures are not remembered, so a later call tries the resource again.
    if (h)
    {
        IconStore& s = TheIconStore();
        std::lock_guard lock(s.mutex);
        s.byResource[nID] = h;
    }
    return h;
}
} // namespace ui
