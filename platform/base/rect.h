#pragma once
// The Win32 rectangle routines. Right and bottom are exclusive; the ones that answer a question
// return exactly TRUE (1) or FALSE (0).

#include "platform/base/types.h"

// On Windows they are the system's, declared by windows.h.
#ifndef _WIN32
BOOL SetRect(RECT* prc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* prc);
BOOL IsRectEmpty(const RECT* prc);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* prc, POINT pt);
BOOL InflateRect(RECT* prc, int dx, int dy);
BOOL OffsetRect(RECT* prc, int dx, int dy);
#endif
