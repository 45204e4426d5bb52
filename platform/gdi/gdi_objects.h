#pragma once
// The objects behind GDI handles, for this layer's own source files. The handle table is
// process-wide and guarded by one mutex; a DC's state is used by one thread at a time and is
// not locked.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <cstdint>
#include <memory>

namespace gdi::detail
{

class SizedFont;

enum class Kind
{
    Pen,
    Brush,
    Font,
    Bitmap,
    Dc
};

struct Object
{
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;

    const Kind kind;
    std::uintptr_t handle = 0;
    bool stock = false;
    // Guarded by the table mutex: how many DCs hold it selected, and whether DeleteObject
    // asked for it to go once the last of them lets it go.
    int selections = 0;
    bool deletePending = false;
};

struct Pen : Object
{
    Pen() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object
{
    Brush() : Object(Kind::Brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

struct Font : Object
{
    Font() : Object(Kind::Font) {}
    LOGFONT logFont{};
    // The face at its pixel size; null when there is no font at all. Lives for the process.
    const SizedFont* sized = nullptr;
    int emPixels = 0;
};

struct Bitmap : Object
{
    Bitmap() : Object(Kind::Bitmap) {}
    std::shared_ptr<Surface> surface;
    // GDI's 1 by 1 default bitmap is shared by every memory DC: drawing on it is dropped.
    bool readOnly = false;
};

struct Dc : Object
{
    Dc() : Object(Kind::Dc) {}
    // A window DC draws on the surface it was made for; a memory DC on its selected bitmap.
    std::shared_ptr<Surface> windowSurface;
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap;

    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;

    bool IsMemory() const { return !windowSurface; }
    // Where drawing goes; null when nothing can be drawn (the default bitmap).
    Surface* Target() const;
    // Where block transfers read from.
    const Surface* Source() const;
};

std::shared_ptr<Dc> LookupDc(HDC hdc);
std::shared_ptr<Pen> LookupPen(HGDIOBJ h);
std::shared_ptr<Brush> LookupBrush(HGDIOBJ h);
std::shared_ptr<Font> LookupFont(HGDIOBJ h);
std::shared_ptr<Bitmap> LookupBitmap(HGDIOBJ h);

// Enters a new object into the table and returns its handle.
HGDIOBJ Register(std::shared_ptr<Object> object);

// The stock index of GDI's 1 by 1 default bitmap (not handed out by GetStockObject).
constexpr int kDefaultBitmap = 21;

// A font object for the LOGFONT, its face already looked up (text.cpp).
std::shared_ptr<Font> MakeFont(const LOGFONT& logFont);

} // namespace gdi::detail
