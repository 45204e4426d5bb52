/*
 * Formats text into a CString and fills one from the string resources. Both replace the old
 * content, and a failed load leaves the string empty. Off Windows the text comes from a loader
 * kept in one process-wide atomic pointer, so loads return FALSE until SetStringResourceLoader has
 * stored one.
 */
#include "platform/base/cstring.h"

#ifdef _WIN32
#include "platform/base/utf16.h"
#endif

#include <atomic>
#include <cstdarg>
#include <cstdio>

#ifndef _WIN32
namespace
{
std::atomic<StringResourceLoader> g_loader{nullptr};
}
#endif

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the writing
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    std::string out;
    if (n > 0)
    {
        // One byte more for the terminator: "abc" gives n = 3, a buffer of 4, then a string of 3.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), pszFormat, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    // The old text lives until here, so an argument may point into this same string.
    m_str = std::move(out);
}

#ifdef _WIN32
// The executable's string table, UTF-16 there, UTF-8 here.
BOOL CString::LoadString(UINT nID)
{
    m_str.clear();
    const wchar_t* text = nullptr;
    // With no buffer the system answers with the resource's own text, which is not terminated.
    const int n = ::LoadStringW(GetModuleHandleW(nullptr), nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (n <= 0 || !text)
        return FALSE;
    m_str = base::WideToUtf8(text, n);
    return TRUE;
}
#else
BOOL CString::LoadString(UINT nID)
{
    m_str.clear();
    StringResourceLoader loader = g_loader.load();
    if (!loader)
        return FALSE;
    std::string text;
    if (!loader(nID, text))
        return FALSE;
    m_str = std::move(text);
    return TRUE;
}

void SetStringResourceLoader(StringResourceLoader loader)
{
    g_loader.store(loader);
}
#endif
