#pragma once
// The case table, and the pictures Wine's GDI drew from it.

#include "platform/gdi/gdi.h"

#include "gdi_cases.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gdiref
{

struct Picture
{
    int w = 0;
    int h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// The seed the reference drew its random cases from (0 before it has drawn any).
inline unsigned ReferenceSeed()
{
    std::ifstream in(std::string(GREF_PICTURES) + "/seed");
    unsigned seed = 0;
    in >> seed;
    return seed;
}

// The fixed table, then the random cases of the reference's seed.
inline const std::vector<gref_case>& Cases()
{
    static const std::vector<gref_case> cases = [] {
        std::vector<gref_case> t(GREF_MAX_CASES);
        const int fixed = gref_build_cases(t.data());
        t.resize(gref_build_random(t.data(), fixed, ReferenceSeed(), GREF_RANDOM_CASES));
        return t;
    }();
    return cases;
}

inline std::string ReferencePath(std::size_t index)
{
    char name[16];
    std::snprintf(name, sizeof name, "%04zu.raw", index);
    return std::string(GREF_PICTURES) + "/" + name;
}

inline std::optional<Picture> LoadReference(std::size_t index)
{
    std::ifstream in(ReferencePath(index), std::ios::binary);
    std::int32_t size[2];
    if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] <= 0 || size[1] <= 0)
        return std::nullopt;
    Picture p{size[0], size[1], std::vector<COLORREF>(std::size_t(size[0]) * size[1])};
    if (!in.read(reinterpret_cast<char*>(p.px.data()), std::streamsize(p.px.size() * 4)))
        return std::nullopt;
    return p;
}

} // namespace gdiref
