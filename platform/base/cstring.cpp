#include "platform/base/cstring.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
std::atomic<StringResourceLoader> g_loader{nullptr};
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    std::string out;
    if (n > 0)
    {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), pszFormat, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    m_str = std::move(out);
}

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
