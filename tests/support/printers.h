#pragma once
// How a failed comparison shows the platform's rectangles and points: by their coordinates
// rather than by their bytes.

#include "platform/base/types.h"

#include <ostream>

inline void PrintTo(const RECT& rc, std::ostream* os)
{
    *os << "RECT{" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << "}";
}

inline void PrintTo(const POINT& pt, std::ostream* os)
{
    *os << "POINT{" << pt.x << ", " << pt.y << "}";
}

// gtest's own printer template would be a better match for the derived class than POINT's.
inline void PrintTo(const CPoint& pt, std::ostream* os)
{
    PrintTo(static_cast<const POINT&>(pt), os);
}
