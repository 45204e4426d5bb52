#pragma once
// The objects behind GDI handles and the process-wide table that hands out their handles. The
// table is guarded by one lock; handle values are never reused, so a stale handle stays invalid.
// The table knows objects only through this base: each kind lives in a file of its own.

#include "platform/base/types.h"

#include <cstdint>
#include <memory>

namespace gdi::detail
{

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

    // What GetObjectType answers for the object.
    virtual DWORD ObjectType() const = 0;
    // GetObject's description of the object in c bytes at pv, or its size when pv is null;
    // 0 for a kind GetObject does not describe.
    virtual int Describe(int /*c*/, void* /*pv*/) const { return 0; }

    const Kind kind;
    std::uintptr_t handle = 0;
    bool stock = false;
    // Guarded by the table lock: how many DCs hold it selected, and whether DeleteObject
    // asked for it to go once the last of them lets it go.
    int selections = 0;
    bool deletePending = false;
};

// Enters a new object into the table and returns its handle; null when the table is full.
HGDIOBJ Register(std::shared_ptr<Object> object);

// The live object of the handle if it is of the kind and not waiting to be deleted, or null.
std::shared_ptr<Object> Lookup(const void* h, Kind kind);
// The same for any kind.
std::shared_ptr<Object> LookupAny(const void* h);

template <class T> std::shared_ptr<T> LookupAs(const void* h)
{
    return std::static_pointer_cast<T>(Lookup(h, T::kKind));
}

// The table held locked for as long as this lives, for changes to selections that must be
// atomic with their lookups (SelectObject, DeleteDC). Nothing else is called while it is held.
class LockedTable
{
public:
    LockedTable();
    ~LockedTable();
    LockedTable(const LockedTable&) = delete;
    LockedTable& operator=(const LockedTable&) = delete;

    // The live object of the handle, or null; the pointer holds while the table is locked, and
    // for as long as a DC holds the object.
    Object* Find(const void* h) const;
    // The table's own reference to a live object, as Find found it.
    std::shared_ptr<Object> Shared(const Object& object) const;
    HGDIOBJ Register(std::shared_ptr<Object> object);
    // A DC takes hold of a selected object, and lets it go; letting go of the last hold
    // finishes a deletion that waited for it, which may free the object.
    static void Hold(Object& object) { ++object.selections; }
    void Release(Object& object);
    // The object leaves the table: its handle is invalid from now on.
    void Erase(const Object& object);
};

} // namespace gdi::detail
