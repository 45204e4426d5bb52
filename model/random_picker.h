#pragma once
// Draws a batch of distinct pseudo-random integers from 0..range with the runtime library's
// generator of the calling thread. One picker serves one thread.

#include <memory>

class CRandomPicker
{
public:
    CRandomPicker();
    CRandomPicker(const CRandomPicker&) = delete;
    CRandomPicker& operator=(const CRandomPicker&) = delete;
    virtual ~CRandomPicker();

    // Replaces the previous draw. Draws no more values than exist to be drawn: none for a
    // negative range, at most range + 1 (and at most the generator's 32768) otherwise.
    void Pick(int nRange, int nCount);
    // The i-th value drawn, or -1 for an index outside the draw.
    int GetAt(int nIndex) const;
    // How many values the last Pick drew.
    int GetCount() const { return m_nCount; }

private:
    int m_nRange;
    int m_nCount;
    std::unique_ptr<int[]> m_pValues;
};
