#pragma once
// What the board tests read back from a board: its targets and rings as plain values.

#include "model/board.h"

#include <ostream>
#include <vector>

struct Placed
{
    double x, y;
    int w, h;
    bool operator==(const Placed&) const = default;
};

inline void PrintTo(const Placed& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ") " << p.w << "x" << p.h;
}

inline std::vector<Placed> TargetsOf(CBoard& board)
{
    std::vector<Placed> out;
    board.m_targets.ForEach([&](CTarget* t) {
        out.push_back({t->GetX(), t->GetY(), t->GetWidth(), t->GetHeight()});
    });
    return out;
}

inline std::vector<Placed> RipplesOf(CTargetBoard& board)
{
    std::vector<Placed> out;
    board.m_ripples.ForEach([&](CRipple* r) {
        out.push_back({r->GetX(), r->GetY(), r->GetWidth(), r->GetHeight()});
    });
    return out;
}

// Targets of a stage, 50 by 50 at the given whole-pixel centres.
inline std::vector<Placed> Targets50(std::initializer_list<std::pair<int, int>> centres)
{
    std::vector<Placed> out;
    for (auto [x, y] : centres)
        out.push_back({double(x), double(y), 50, 50});
    return out;
}
