#pragma once
// UTF-8, the texts of our sources, to and from UTF-16, the texts of the Windows wide functions:
// they reach the system through those whatever its code page. Windows only.

#include "platform/base/types.h"

#include <string>

namespace base
{
// A count of -1 means NUL-terminated; bytes that are no UTF-8 become U+FFFD.
inline std::wstring Utf8ToWide(const char* utf8, int nBytes = -1)
{
    if (!utf8 || nBytes == 0)
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, nBytes, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, nBytes, out.data(), n);
    if (nBytes < 0)
        out.resize(static_cast<size_t>(n) - 1); // the terminator counted by the call
    return out;
}

inline std::string WideToUtf8(const wchar_t* wide, int nChars = -1)
{
    if (!wide || nChars == 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, nChars, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, nChars, out.data(), n, nullptr, nullptr);
    if (nChars < 0)
        out.resize(static_cast<size_t>(n) - 1);
    return out;
}
} // namespace base
