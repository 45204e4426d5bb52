#include "model/random_picker.h"

#include "platform/base/crt_rand.h"

#include <algorithm>
#include <cstdint>
#include <vector>

CRandomPicker::CRandomPicker() : m_nRange(0), m_nCount(0) {}

CRandomPicker::~CRandomPicker() = default;

void CRandomPicker::Pick(int nRange, int nCount)
{
    // rand() % (range + 1) can only give values below both range + 1 and 32768; asking for more
    // distinct values than that would redraw forever.
    std::int64_t nValues = std::min<std::int64_t>(std::int64_t{nRange} + 1, CRT_RAND_MAX + 1);
    int nDraw =
        static_cast<int>(std::clamp<std::int64_t>(nCount, 0, std::max<std::int64_t>(nValues, 0)));

    m_nCount = nDraw;
    m_nRange = nRange;
    m_pValues.reset();
    m_pValues = std::make_unique<int[]>(nDraw);
    if (nDraw <= 0)
        return;

    // Every value lies below nValues, so a bitmap of that size spots repeats at once.
    std::vector<bool> drawn(static_cast<std::size_t>(nValues), false);
    std::int64_t nModulus = std::int64_t{nRange} + 1;
    int i = 0;
    while (i < nDraw)
    {
        int v = static_cast<int>(CrtRand() % nModulus);
        if (drawn[v])
            continue;
        drawn[v] = true;
        m_pValues[i] = v;
        ++i;
    }
}

int CRandomPicker::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return -1;
    return m_pValues[nIndex];
}
