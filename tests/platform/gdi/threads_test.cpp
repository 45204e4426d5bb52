// Objects made on one thread and used on another, and text drawn on many threads at once
// through the shared font cache.

#include "gdi_fixture.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/font_cache.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{

TEST(GdiThreads, DrawingOnSeparateDcsSharesTheCachesSafely)
{
    constexpr int kThreads = 4;
    std::vector<std::vector<std::uint32_t>> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([i, &results] {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(&dc, 120, 40);
            CBitmap* old = dc.SelectObject(&bmp);
            for (int frame = 0; frame < 20; ++frame)
            {
                CFont font;
                font.CreatePointFont(200 + (frame % 3) * 10, "ＭＳ ゴシック");
                CFont* oldFont = dc.SelectObject(&font);
                CPen pen(PS_SOLID, 1, RGB(250, 250, 250));
                CBrush brush(RGB(0xCC, 0, 0));
                CPen* oldPen = dc.SelectObject(&pen);
                CBrush* oldBrush = dc.SelectObject(&brush);
                dc.Ellipse(0, 0, 40, 40);
                dc.SelectObject(oldPen);
                dc.SelectObject(oldBrush);
                dc.SetBkMode(TRANSPARENT);
                RECT r{0, 0, 120, 40};
                dc.DrawText(CString("開始終了Stage"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                dc.SelectObject(oldFont);
            }
            results[i] = gdi::GetBitmapSurface(bmp)->pixels;
            dc.SelectObject(old);
        });
    for (auto& t : threads)
        t.join();
    for (int i = 1; i < kThreads; ++i)
        EXPECT_EQ(results[i], results[0]) << "thread " << i;
}

TEST(GdiThreads, ObjectsMadeOnOneThreadDrawOnAnother)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBITMAP bmp = nullptr;
    std::thread([&] {
        HDC dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, 8, 8);
        HGDIOBJ old = SelectObject(dc, bmp);
        SelectObject(dc, pen);
        Rectangle(dc, 0, 0, 8, 8);
        SelectObject(dc, old);
        DeleteDC(dc);
    }).join();
    EXPECT_EQ(gdi::GetBitmapSurface(bmp)->At(0, 0), gdi::ToPixel(RGB(1, 2, 3)));
    DeleteObject(pen);
    DeleteObject(bmp);
}

// Threads making, selecting and deleting pens and brushes at the same time, through the MFC
// wrappers: every handle a thread holds stays its own and valid until that thread deletes it.
TEST(GdiThreads, ObjectsMadeAndDeletedOnManyThreadsAtOnceKeepTheirHandles)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 300;
    std::vector<int> failures(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([i, &failures] {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            std::vector<std::unique_ptr<CGdiObject>> held;
            for (int round = 0; round < kRounds; ++round)
            {
                const COLORREF color = RGB(i, round & 255, round >> 8);
                auto pen = std::make_unique<CPen>(PS_SOLID, 1, color);
                auto brush = std::make_unique<CBrush>(color);
                CPen* oldPen = dc.SelectObject(pen.get());
                CBrush* oldBrush = dc.SelectObject(brush.get());
                failures[i] += GetCurrentObject(dc, OBJ_PEN) != pen->GetSafeHandle();
                failures[i] += dc.SelectObject(oldPen) != pen.get();
                failures[i] += dc.SelectObject(oldBrush) != brush.get();
                held.push_back(std::move(pen));
                held.push_back(std::move(brush));
                if (round % 4 == 3)
                    held.erase(held.begin(), held.begin() + 4);
            }
            for (const auto& object : held)
                failures[i] += GetObjectType(object->GetSafeHandle()) == 0;
        });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(failures[i], 0) << "thread " << i;
}

// While the first stock font looks its face up, another thread makes, selects, asks about and
// deletes objects. The stock objects are made once per process, so this runs in a process of its
// own; were the face looked up with the handle table locked, the other thread could never finish
// and the bound below would end the process with a failure.
TEST(GdiThreadsDeathTest, TheHandleTableStaysFreeWhileTheFirstStockFontOpens)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto openFirstStockFont = [] {
        gdi::detail::SetFaceResolverForTesting([](const std::string&) {
            auto other = std::async(std::launch::async, [] {
                HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
                const bool known = GetObjectType(pen) == OBJ_PEN;
                return DeleteObject(pen) && known;
            });
            if (other.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                std::_Exit(2);
            if (!other.get())
                std::_Exit(3);
            return std::optional<gdi::detail::FontFile>();
        });
        const bool made = GetStockObject(SYSTEM_FONT) != nullptr;
        std::_Exit(made ? 0 : 4);
    };
    EXPECT_EXIT(openFirstStockFont(), testing::ExitedWithCode(0), "");
}

} // namespace
