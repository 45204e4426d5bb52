#pragma once
// The worker tests' owner window on Windows: a real, shown window of a class of its own, made
// and served by a thread of its own as a dialog's thread would serve it. The system's
// InvalidateRect only adds to its update region; TakePaint paints what is pending there, as the
// window's next WM_PAINT would, and says how the system asked for it to be painted.

#include "platform/ui/wnd.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace fixtures
{
// One WM_PAINT of the owner window: whether the system asked for the background to be erased
// first, and the area it asked to be painted.
struct TakenPaint
{
    bool painted = false;
    bool erased = false;
    RECT rcPaint{};
};

class CTestWindow : public CWnd
{
public:
    CTestWindow() : m_thread([this] { Serve(); })
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_bReady; });
        m_hWnd = m_hReady;
    }
    ~CTestWindow() override
    {
        SetEvent(m_hQuit);
        m_thread.join();
        CloseHandle(m_hQuit);
    }

    // Paints the pending update, if any, on the window's thread; callable from any thread but
    // that one. The window's thread answers only such requests, so nothing else ever paints it.
    TakenPaint TakePaint() const
    {
        TakenPaint paint;
        SendMessageW(m_hWnd, kTakePaint, 0, reinterpret_cast<LPARAM>(&paint));
        return paint;
    }

private:
    static constexpr UINT kTakePaint = WM_APP + 1;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        // The request being answered, while UpdateWindow sends its messages.
        auto* pPaint = reinterpret_cast<TakenPaint*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        switch (nMsg)
        {
        case kTakePaint:
            SetWindowLongPtrW(hWnd, GWLP_USERDATA, lParam);
            UpdateWindow(hWnd); // sends WM_PAINT here and now, only when an update is pending
            SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
            return 0;
        case WM_ERASEBKGND:
            // Sent by BeginPaint when a request asked for the background to be erased.
            if (pPaint)
                pPaint->erased = true;
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            if (pPaint)
            {
                pPaint->painted = true;
                pPaint->rcPaint = ps.rcPaint;
            }
            EndPaint(hWnd, &ps);
            return 0;
        }
        }
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }

    static const wchar_t* ClassName()
    {
        static const wchar_t* name = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = WindowProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"PellinTestOwner";
            RegisterClassW(&wc);
            return wc.lpszClassName;
        }();
        return name;
    }

    // The window's thread. A hidden window has no update region, so the window is shown, out
    // of the way; its first paint is dropped. It then answers sent messages only: no WM_PAINT
    // is fetched from its queue, so repaint requests wait for the next TakePaint.
    void Serve()
    {
        HWND hWnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ClassName(), L"",
                                    WS_POPUP | WS_VISIBLE, 0, 0, 424, 440, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(hWnd, nullptr) << "no window: " << GetLastError();
        if (hWnd)
            ValidateRect(hWnd, nullptr);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_hReady = hWnd;
            m_bReady = true;
        }
        m_cv.notify_all();
        while (MsgWaitForMultipleObjectsEx(1, &m_hQuit, INFINITE, QS_SENDMESSAGE, 0) !=
               WAIT_OBJECT_0)
        {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        if (hWnd)
            DestroyWindow(hWnd);
    }

    HANDLE m_hQuit = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::mutex m_mutex; // guards m_bReady and m_hReady
    std::condition_variable m_cv;
    bool m_bReady = false;
    HWND m_hReady = nullptr;
    std::thread m_thread; // last: it starts once the members above are made
};
} // namespace fixtures
