// The stock objects and GetStockObject.

#include "platform/gdi/stock_objects.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/spin_lock.h"

#include <mutex>

namespace gdi::detail
{
namespace
{

struct StockTable
{
    // Taken before the handle table's lock, never after it.
    SpinLock lock;
    std::shared_ptr<Object> objects[kDefaultBitmap + 1]; // guarded by lock
};

StockTable& TheStock()
{
    // Never destroyed, as the handle table that holds the same objects.
    static StockTable* stock = new StockTable;
    return *stock;
}

std::shared_ptr<Object> MakeStock(int index)
{
    if (index == kDefaultBitmap)
        return MakeDefaultBitmap();
    if (auto penOrBrush = MakeStockPenOrBrush(index))
        return penOrBrush;
    return MakeStockFont(index);
}

} // namespace

std::shared_ptr<Object> StockObject(int index)
{
    if (index < 0 || index > kDefaultBitmap)
        return nullptr;
    StockTable& s = TheStock();
    {
        std::lock_guard guard(s.lock);
        if (s.objects[index])
            return s.objects[index];
    }
    // Made with no lock held: a stock font opens its face, which reads font files.
    std::shared_ptr<Object> made = MakeStock(index);
    if (!made)
        return nullptr;
    made->stock = true;
    std::lock_guard guard(s.lock);
    // Another thread may have made the same object meanwhile: the first one published stays.
    if (!s.objects[index])
    {
        Register(made);
        s.objects[index] = std::move(made);
    }
    return s.objects[index];
}

} // namespace gdi::detail

HGDIOBJ GetStockObject(int i)
{
    if (i == gdi::detail::kDefaultBitmap)
        return nullptr; // not a public stock object
    auto object = gdi::detail::StockObject(i);
    return object ? reinterpret_cast<HGDIOBJ>(object->handle) : nullptr;
}
