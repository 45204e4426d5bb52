#pragma once
// GDI's stock objects: each made on first use, entered into the handle table once and never
// deleted.

#include "platform/gdi/gdi_object.h"

namespace gdi::detail
{

// The stock index of GDI's 1 by 1 default bitmap (not handed out by GetStockObject).
constexpr int kDefaultBitmap = 21;

// The stock object of the index, or null for an index that names none.
std::shared_ptr<Object> StockObject(int index);

} // namespace gdi::detail
