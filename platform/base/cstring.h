#pragma once
// MFC's CString, as far as the game uses it: UTF-8 text (our "ANSI code page" is UTF-8) with
// value semantics, so a copy taken under a lock stays valid after the lock is released.

#include "platform/base/types.h"

#include <string>

// Format's arguments are checked against its format string: by GCC and Clang through the
// attribute, by MSVC's code analysis through the parameter's annotation.
#if defined(__GNUC__) || defined(__clang__)
#define PELLIN_PRINTF_LIKE(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define PELLIN_PRINTF_LIKE(fmt, first)
#endif
#if defined(_MSC_VER)
#include <sal.h>
#define PELLIN_PRINTF_FORMAT_STRING _Printf_format_string_
#else
#define PELLIN_PRINTF_FORMAT_STRING
#endif

class CString
{
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(const std::string& s) : m_str(s) {}
    CString(const char* pch, int nLength)
        : m_str(pch ? std::string(pch, nLength > 0 ? nLength : 0) : "")
    {
    }

    // printf semantics; the result replaces the string.
    void Format(PELLIN_PRINTF_FORMAT_STRING const char* pszFormat, ...) PELLIN_PRINTF_LIKE(2, 3);

    // Loads string resource nID through the process's resource module; FALSE (and an empty
    // string) when there is none.
    BOOL LoadString(UINT nID);

    BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
    void Empty() { m_str.clear(); }
    // In bytes, as the length of an ANSI string is.
    int GetLength() const { return static_cast<int>(m_str.size()); }

    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator+=(const CString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b)
    {
        return CString(a.m_str + b.m_str);
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }

private:
    std::string m_str;
};

// Where CString::LoadString finds its strings: the resource layer installs a loader when the
// program's resource module is opened (tests install their own). Returns false when nID names
// no string. On Windows the strings are the executable's own resources.
#ifndef _WIN32
using StringResourceLoader = bool (*)(UINT nID, std::string& out);
void SetStringResourceLoader(StringResourceLoader loader);
#endif
