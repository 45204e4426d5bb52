#pragma once
// Pens and brushes: a colour, and a pen's style and width.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"

namespace gdi::detail
{

struct Pen : Object
{
    static constexpr Kind kKind = Kind::Pen;
    Pen() : Object(kKind) {}
    DWORD ObjectType() const override { return OBJ_PEN; }

    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object
{
    static constexpr Kind kKind = Kind::Brush;
    Brush() : Object(kKind) {}
    DWORD ObjectType() const override { return OBJ_BRUSH; }

    bool hollow = false;
    COLORREF color = 0;
};

inline std::shared_ptr<Pen> LookupPen(HGDIOBJ h)
{
    return LookupAs<Pen>(h);
}
inline std::shared_ptr<Brush> LookupBrush(HGDIOBJ h)
{
    return LookupAs<Brush>(h);
}

// The stock pens and brushes by their stock index; null for another index.
std::shared_ptr<Object> MakeStockPenOrBrush(int index);

} // namespace gdi::detail
