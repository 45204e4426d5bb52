// The handle table and the GDI calls that create, select, query and delete objects.

#include "platform/gdi/handle_table.h"

#include "platform/gdi/dc_state.h"
#include "platform/gdi/font_cache.h"
#include "platform/gdi/spin_lock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi::detail
{
namespace
{

// The stock index of GDI's 1 by 1 default bitmap (not handed out by GetStockObject).
constexpr int kDefaultBitmap = 21;

constexpr const char* kDefaultFace = "ＭＳ Ｐゴシック";
constexpr int kDefaultEm = 12;

// A font object for the LOGFONT, its face already looked up.
std::shared_ptr<Font> MakeFont(const LOGFONT& logFont)
{
    auto font = std::make_shared<Font>();
    font->logFont = logFont;
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    const std::string face = font->logFont.lfFaceName[0] ? font->logFont.lfFaceName : kDefaultFace;
    font->face = face;
    const long long height = logFont.lfHeight;
    // Negative: the character height; positive: the cell height, which includes the
    // internal leading; zero: the default size.
    int em =
        height == 0 ? kDefaultEm : static_cast<int>(std::min<long long>(std::abs(height), 2048));
    font->sized = OpenSizedFont(face, em);
    if (height > 0 && font->sized)
    {
        const int cell = font->sized->Metrics().height;
        if (cell > 0 && cell != em)
        {
            em = std::max(1, static_cast<int>((static_cast<long long>(em) * em + cell / 2) / cell));
            font->sized = OpenSizedFont(face, em);
        }
    }
    font->emPixels = em;
    return font;
}

// A handle is its object's slot index and the slot's generation, shifted past the two low bits
// (zero, as in Win32). A slot's generation grows with each object it holds, and a slot whose
// generations run out is retired, so a handle value is never handed out twice.
constexpr int kIndexBits = 24;
constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
constexpr std::uint64_t kLastGeneration = (std::uint64_t{1} << (62 - kIndexBits)) - 1;
static_assert(sizeof(std::uintptr_t) == 8, "a handle holds a 38-bit generation: 64-bit pointers");

struct Slot
{
    std::shared_ptr<Object> object;
    std::uint64_t generation = 0;
};

struct Table
{
    SpinLock lock;
    // All guarded by lock. Freed slots are taken again before the vector grows.
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<int, std::shared_ptr<Object>> stock;
};

Table& TheTable()
{
    // Never destroyed: handles may be released by static destructors of other layers.
    static Table* table = new Table;
    return *table;
}

HGDIOBJ ToHandle(std::uintptr_t v)
{
    return reinterpret_cast<HGDIOBJ>(v);
}
std::uintptr_t FromHandle(const void* h)
{
    return reinterpret_cast<std::uintptr_t>(h);
}

// The live object of the handle, or null; the pointer holds while the lock is held.
Object* FindLocked(Table& t, const void* h)
{
    const std::uint64_t v = FromHandle(h);
    const std::uint64_t index = (v >> 2) & kIndexMask;
    if (index >= t.slots.size())
        return nullptr;
    Object* object = t.slots[index].object.get();
    return object && object->handle == v ? object : nullptr;
}

// The table's own reference to a live object, as FindLocked found it.
std::shared_ptr<Object> SharedLocked(Table& t, const Object& object)
{
    return t.slots[(object.handle >> 2) & kIndexMask].object;
}

HGDIOBJ RegisterLocked(Table& t, std::shared_ptr<Object> object)
{
    std::uint32_t index;
    if (!t.freeSlots.empty())
    {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    else
    {
        if (t.slots.size() > kIndexMask)
            return nullptr;
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    ++slot.generation;
    object->handle = static_cast<std::uintptr_t>((slot.generation << kIndexBits | index) << 2);
    slot.object = std::move(object);
    return ToHandle(slot.object->handle);
}

// The object leaves the table: its handle is invalid from now on.
void EraseLocked(Table& t, const Object& object)
{
    const auto index = static_cast<std::uint32_t>((object.handle >> 2) & kIndexMask);
    Slot& slot = t.slots[index];
    slot.object.reset();
    if (slot.generation < kLastGeneration)
        t.freeSlots.push_back(index);
}

std::shared_ptr<Object> MakeStock(int index)
{
    switch (index)
    {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
        static constexpr BYTE kGrey[] = {255, 192, 128, 64, 0, 0};
        auto b = std::make_shared<Brush>();
        b->color = RGB(kGrey[index], kGrey[index], kGrey[index]);
        b->hollow = index == NULL_BRUSH;
        return b;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
        auto p = std::make_shared<Pen>();
        p->color = index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        p->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        return p;
    }
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
        // The dialog face at 9 points, the platform's own default GUI font.
        LOGFONT lf{};
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strcpy(lf.lfFaceName, "ＭＳ Ｐゴシック");
        return MakeFont(lf);
    }
    case kDefaultBitmap: {
        auto bm = std::make_shared<Bitmap>();
        bm->surface = std::make_shared<Surface>(1, 1);
        bm->readOnly = true;
        return bm;
    }
    default:
        return nullptr;
    }
}

HGDIOBJ StockLocked(Table& t, int index)
{
    auto it = t.stock.find(index);
    if (it == t.stock.end())
    {
        auto object = MakeStock(index);
        if (!object)
            return nullptr;
        object->stock = true;
        RegisterLocked(t, object);
        it = t.stock.emplace(index, std::move(object)).first;
    }
    return ToHandle(it->second->handle);
}

template <class T> std::shared_ptr<T> Lookup(const void* h, Kind kind)
{
    if (!h)
        return nullptr;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    Object* object = FindLocked(t, h);
    if (!object || object->kind != kind || object->deletePending)
        return nullptr;
    return std::static_pointer_cast<T>(SharedLocked(t, *object));
}

// Lets a DC's hold on an object go; finishes a deletion that waited for it.
void ReleaseLocked(Table& t, const std::shared_ptr<Object>& object)
{
    if (!object)
        return;
    if (--object->selections == 0 && object->deletePending)
        EraseLocked(t, *object);
}

template <class T> HGDIOBJ Swap(Table& t, std::shared_ptr<T>& slot, std::shared_ptr<T> next)
{
    std::shared_ptr<T> prev = std::move(slot);
    slot = std::move(next);
    ++slot->selections;
    HGDIOBJ result = ToHandle(prev ? prev->handle : 0);
    ReleaseLocked(t, prev);
    return result;
}

void SelectDefaultsLocked(Table& t, Dc& dc)
{
    auto stock = [&](int index) { return SharedLocked(t, *FindLocked(t, StockLocked(t, index))); };
    Swap(t, dc.pen, std::static_pointer_cast<Pen>(stock(BLACK_PEN)));
    Swap(t, dc.brush, std::static_pointer_cast<Brush>(stock(WHITE_BRUSH)));
    Swap(t, dc.font, std::static_pointer_cast<Font>(stock(SYSTEM_FONT)));
    Swap(t, dc.bitmap, std::static_pointer_cast<Bitmap>(stock(kDefaultBitmap)));
}

HDC NewDc(std::shared_ptr<Surface> windowSurface, int deviceScale)
{
    auto dc = std::make_shared<Dc>();
    dc->windowSurface = std::move(windowSurface);
    dc->deviceScale = deviceScale;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    SelectDefaultsLocked(t, *dc);
    return static_cast<HDC>(RegisterLocked(t, dc));
}

} // namespace

std::shared_ptr<Dc> LookupDc(HDC hdc)
{
    return Lookup<Dc>(hdc, Kind::Dc);
}
std::shared_ptr<Pen> LookupPen(HGDIOBJ h)
{
    return Lookup<Pen>(h, Kind::Pen);
}
std::shared_ptr<Brush> LookupBrush(HGDIOBJ h)
{
    return Lookup<Brush>(h, Kind::Brush);
}
std::shared_ptr<Font> LookupFont(HGDIOBJ h)
{
    return Lookup<Font>(h, Kind::Font);
}
std::shared_ptr<Bitmap> LookupBitmap(HGDIOBJ h)
{
    return Lookup<Bitmap>(h, Kind::Bitmap);
}

HGDIOBJ Register(std::shared_ptr<Object> object)
{
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    return RegisterLocked(t, std::move(object));
}

} // namespace gdi::detail

using namespace gdi::detail;

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    if (iStyle != PS_SOLID && iStyle != PS_NULL)
        return nullptr;
    auto pen = std::make_shared<Pen>();
    pen->style = iStyle;
    pen->width = cWidth < 1 ? 1 : cWidth; // width 0 draws one pixel wide, as GDI
    pen->color = color & 0x00FFFFFF;
    return static_cast<HPEN>(Register(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(Register(std::move(brush)));
}

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    return static_cast<HFONT>(Register(MakeFont(*lplf)));
}

HGDIOBJ GetStockObject(int i)
{
    if (i == kDefaultBitmap)
        return nullptr; // not a public stock object
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    return StockLocked(t, i);
}

// A bitmap compatible with a scaled DC holds scale * cx by scale * cy device pixels, so that
// what is drawn on it keeps the device's resolution.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    auto dc = LookupDc(hdc);
    if (!dc || cx < 0 || cy < 0)
        return nullptr;
    // GDI answers a zero size with a 1 by 1 bitmap.
    if (cx == 0 || cy == 0)
        cx = cy = 1;
    const long long scale = dc->deviceScale;
    constexpr long long kMaxPixels = 1LL << 28;
    if (static_cast<long long>(cx) * cy > kMaxPixels / (scale * scale))
        return nullptr;
    auto bm = std::make_shared<Bitmap>();
    bm->surface = std::make_shared<gdi::Surface>(static_cast<int>(cx * scale),
                                                 static_cast<int>(cy * scale), 0);
    bm->surface->scale = dc->deviceScale;
    return static_cast<HBITMAP>(Register(std::move(bm)));
}

HDC CreateCompatibleDC(HDC hdc)
{
    std::shared_ptr<Dc> like = hdc ? LookupDc(hdc) : nullptr;
    if (hdc && !like)
        return nullptr;
    return NewDc(nullptr, like ? like->deviceScale : 1);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    if (!hdc || !h)
        return nullptr;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    Object* dcObject = FindLocked(t, hdc);
    Object* object = FindLocked(t, h);
    if (!dcObject || dcObject->kind != Kind::Dc || !object || object->deletePending)
        return nullptr;
    Dc& dc = static_cast<Dc&>(*dcObject);
    switch (object->kind)
    {
    case Kind::Pen:
        return Swap(t, dc.pen, std::static_pointer_cast<Pen>(SharedLocked(t, *object)));
    case Kind::Brush:
        return Swap(t, dc.brush, std::static_pointer_cast<Brush>(SharedLocked(t, *object)));
    case Kind::Font:
        return Swap(t, dc.font, std::static_pointer_cast<Font>(SharedLocked(t, *object)));
    case Kind::Bitmap:
        // Only a memory DC takes a bitmap, and a bitmap goes into one DC at a time.
        if (!dc.IsMemory())
            return nullptr;
        if (dc.bitmap.get() == object)
            return h;
        if (object->selections > 0 && !object->stock)
            return nullptr;
        return Swap(t, dc.bitmap, std::static_pointer_cast<Bitmap>(SharedLocked(t, *object)));
    case Kind::Dc:
        break;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = LookupDc(hdc);
    if (!dc)
        return nullptr;
    const Object* o = nullptr;
    switch (type)
    {
    case OBJ_PEN:
        o = dc->pen.get();
        break;
    case OBJ_BRUSH:
        o = dc->brush.get();
        break;
    case OBJ_FONT:
        o = dc->font.get();
        break;
    case OBJ_BITMAP:
        o = dc->bitmap.get();
        break;
    default:
        break;
    }
    return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

BOOL DeleteObject(HGDIOBJ ho)
{
    if (!ho)
        return FALSE;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    Object* object = FindLocked(t, ho);
    if (!object || object->kind == Kind::Dc || object->deletePending)
        return FALSE;
    if (object->stock)
        return TRUE;
    // An object still selected into a DC stays alive there until it is deselected.
    if (object->selections > 0)
        object->deletePending = true;
    else
        EraseLocked(t, *object);
    return TRUE;
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return FALSE;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    Object* object = FindLocked(t, hdc);
    if (!object || object->kind != Kind::Dc)
        return FALSE;
    Dc& dc = static_cast<Dc&>(*object);
    ReleaseLocked(t, dc.pen);
    ReleaseLocked(t, dc.brush);
    ReleaseLocked(t, dc.font);
    ReleaseLocked(t, dc.bitmap);
    dc.pen.reset();
    dc.brush.reset();
    dc.font.reset();
    dc.bitmap.reset();
    EraseLocked(t, *object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ h)
{
    if (!h)
        return 0;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    const Object* object = FindLocked(t, h);
    if (!object || object->deletePending)
        return 0;
    switch (object->kind)
    {
    case Kind::Pen:
        return OBJ_PEN;
    case Kind::Brush:
        return OBJ_BRUSH;
    case Kind::Font:
        return OBJ_FONT;
    case Kind::Bitmap:
        return OBJ_BITMAP;
    case Kind::Dc:
        return static_cast<const Dc&>(*object).IsMemory() ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

int GetObject(HGDIOBJ h, int c, void* pv)
{
    if (auto bm = LookupBitmap(h))
    {
        if (!pv)
            return sizeof(BITMAP);
        if (c < static_cast<int>(sizeof(BITMAP)))
            return 0;
        // A device-dependent bitmap, in logical pixels: GDI gives no pointer to its bits.
        const gdi::Surface& s = *bm->surface;
        const int w = s.width / s.scale, h = s.height / s.scale;
        BITMAP info{0, w, h, w * 4, 1, 32, nullptr};
        std::memcpy(pv, &info, sizeof info);
        return sizeof(BITMAP);
    }
    if (auto font = LookupFont(h))
    {
        if (!pv)
            return sizeof(LOGFONT);
        if (c < static_cast<int>(sizeof(LOGFONT)))
            return 0;
        std::memcpy(pv, &font->logFont, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    }
    return 0;
}

namespace gdi
{

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface)
{
    if (!surface)
        return nullptr;
    const int scale = surface->scale;
    return NewDc(std::move(surface), scale);
}

std::shared_ptr<Surface> GetBitmapSurface(HBITMAP hbm)
{
    auto bm = LookupBitmap(hbm);
    return bm ? bm->surface : nullptr;
}

} // namespace gdi
