#pragma once
// What the tests that run the real dialogs under Wine's desktop wait for: their titles, a shown
// dialog of this process (the tests run side by side on one desktop), and a condition.

#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace wine_test
{
inline constexpr wchar_t kMainTitle[] = L"Pellin";
inline constexpr wchar_t kAboutTitle[] =
    L"Pellin\u306e\uff8a\uff9e\uff70\uff7c\uff9e\uff6e\uff9d\u60c5\u5831";

// A shown dialog of this process with that title, waited for up to two seconds.
inline HWND WaitForWindow(const wchar_t* title)
{
    for (int i = 0; i < 400; ++i)
    {
        for (HWND h = FindWindowExW(nullptr, nullptr, L"#32770", title); h;
             h = FindWindowExW(nullptr, h, L"#32770", title))
        {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(h))
                return h;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

// Whether done() came true within two seconds.
inline bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 400; ++i)
    {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
} // namespace wine_test
