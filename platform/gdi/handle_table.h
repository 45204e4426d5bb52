#pragma once
// The objects behind GDI handles and the process-wide table that hands them out. The table is
// guarded by one lock; handle values are never reused, so a stale handle stays invalid.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gdi::detail
{

class SizedFont;
struct Dc;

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
    // Guarded by the table lock: how many DCs hold it selected, and whether DeleteObject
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
    std::string face; // the face name looked up, for the same face at a device's scale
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

std::shared_ptr<Dc> LookupDc(HDC hdc);
std::shared_ptr<Pen> LookupPen(HGDIOBJ h);
std::shared_ptr<Brush> LookupBrush(HGDIOBJ h);
std::shared_ptr<Font> LookupFont(HGDIOBJ h);
std::shared_ptr<Bitmap> LookupBitmap(HGDIOBJ h);

// Enters a new object into the table and returns its handle.
HGDIOBJ Register(std::shared_ptr<Object> object);

} // namespace gdi::detail
