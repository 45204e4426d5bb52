// The handle table, and the GDI calls that work on any object: DeleteObject, GetObjectType and
// GetObject.

#include "platform/gdi/gdi_object.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/spin_lock.h"

#include <mutex>
#include <vector>

namespace gdi::detail
{
namespace
{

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
    // Both guarded by lock. Freed slots are taken again before the vector grows.
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed: handles may be released by static destructors of other layers. Made before
// any code runs, so that each use of the table skips the guard of a function's static.
union TableStorage {
    constexpr TableStorage() : table() {}
    // NOLINTNEXTLINE(modernize-use-equals-default): a union's default would be deleted
    ~TableStorage() {}
    Table table;
};
constinit TableStorage theTableStorage;

Table& TheTable()
{
    return theTableStorage.table;
}

std::uint32_t IndexOf(std::uint64_t handle)
{
    return static_cast<std::uint32_t>((handle >> 2) & kIndexMask);
}

} // namespace

LockedTable::LockedTable()
{
    TheTable().lock.lock();
}

LockedTable::~LockedTable()
{
    TheTable().lock.unlock();
}

Object* LockedTable::Find(const void* h) const
{
    const Table& t = TheTable();
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    const std::uint32_t index = IndexOf(v);
    if (index >= t.slots.size())
        return nullptr;
    Object* object = t.slots[index].object.get();
    return object && object->handle == v ? object : nullptr;
}

std::shared_ptr<Object> LockedTable::Shared(const Object& object) const
{
    return TheTable().slots[IndexOf(object.handle)].object;
}

HGDIOBJ LockedTable::Register(std::shared_ptr<Object> object)
{
    Table& t = TheTable();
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
    return reinterpret_cast<HGDIOBJ>(slot.object->handle);
}

void LockedTable::Release(Object& object)
{
    if (--object.selections == 0 && object.deletePending)
        Erase(object);
}

void LockedTable::Erase(const Object& object)
{
    Table& t = TheTable();
    const std::uint32_t index = IndexOf(object.handle);
    Slot& slot = t.slots[index];
    slot.object.reset();
    if (slot.generation < kLastGeneration)
        t.freeSlots.push_back(index);
}

HGDIOBJ Register(std::shared_ptr<Object> object)
{
    LockedTable t;
    return t.Register(std::move(object));
}

std::shared_ptr<Object> Lookup(const void* h, Kind kind)
{
    if (!h)
        return nullptr;
    LockedTable t;
    Object* object = t.Find(h);
    if (!object || object->kind != kind || object->deletePending)
        return nullptr;
    return t.Shared(*object);
}

std::shared_ptr<Object> LookupAny(const void* h)
{
    if (!h)
        return nullptr;
    LockedTable t;
    Object* object = t.Find(h);
    if (!object || object->deletePending)
        return nullptr;
    return t.Shared(*object);
}

} // namespace gdi::detail

using gdi::detail::LockedTable;
using gdi::detail::Object;

BOOL DeleteObject(HGDIOBJ ho)
{
    if (!ho)
        return FALSE;
    LockedTable t;
    Object* object = t.Find(ho);
    if (!object || object->kind == gdi::detail::Kind::Dc || object->deletePending)
        return FALSE;
    if (object->stock)
        return TRUE;
    // An object still selected into a DC stays alive there until it is deselected.
    if (object->selections > 0)
        object->deletePending = true;
    else
        t.Erase(*object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ h)
{
    auto object = gdi::detail::LookupAny(h);
    return object ? object->ObjectType() : 0;
}

int GetObject(HGDIOBJ h, int c, void* pv)
{
    auto object = gdi::detail::LookupAny(h);
    return object ? object->Describe(c, pv) : 0;
}
