// The busy game frame of the real window, side by side: through our GDI (the board's own Paint
// onto the window's client surface), through cairo with the same shapes, colours and font, and
// as a memory floor (one fill and one copy of the frame). The run ends with a table of the times
// and the ratios, a breakdown of our frame by drawing step, and the same frame at window scales
// 1 to 4, each against the memory floor of its size. It first checks that cairo draws the same
// picture (the same shapes and texts) and stops with status 1 when it does not.
//
//     pellin-frame-bench [--frames=DIR] [--rounds=N] [--draw=N] [benchmark flags]
//
// --frames=DIR also writes the two frames as PNG files, to compare them by eye; --rounds sets
// how many rounds the side-by-side tables take their medians over (21; 0 leaves them out). It
// also stops with status 1 when a scale's frame is not the frame drawn that much finer. --draw=N
// only draws our frame at scale 1 N times after one frame to warm its caches, and exits: a fixed
// amount of work to count instructions of under callgrind (run it with two values of N and take
// the difference).

#include "model/board.h"
#include "platform/gdi/font_cache.h"
#include "platform/gdi/surface.h"
#include "render/painter.h"

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The main dialog's client area and playfield.
constexpr int kClientWidth = 481;
constexpr int kClientHeight = 440;
constexpr RECT kView{12, 11, 469, 429};

const char kBanner[] = "Stage Clear!!";
const char kCaption[] = "Stage3/5";

// The game screen's colours (COLORREF) and sizes, as the board draws them.
constexpr COLORREF kBackground = 0x262626;
constexpr COLORREF kField = 0xFAFAFA;
constexpr COLORREF kOutline = 0xFAFAFA;
constexpr COLORREF kTargetFill = 0x0000CC;
constexpr COLORREF kBallFill = 0x8C8C8C;
constexpr COLORREF kRing = 0x262626;
constexpr COLORREF kBannerText = 0xFAFAFA;
constexpr COLORREF kBannerOutline = 0x8C8C8C;
constexpr COLORREF kBannerBox = 0x9875EF;
constexpr COLORREF kCaptionText = 0x00D1E5;
constexpr int kCaptionBottom = 35;
constexpr int kBannerHeight = 60;
constexpr int kBannerInset = 10;
// 20 points at 96 dots per inch.
constexpr int kTextPixels = 26;
const char kFace[] = "ＭＳ ゴシック";

// Five targets round the centre, five rings of growing size where earlier targets were hit,
// the ball on its way down, a banner and the caption.
constexpr POINT kTargets[] = {{240, 110}, {345, 186}, {305, 310}, {175, 310}, {135, 186}};
constexpr int kTargetSize = 50;
constexpr POINT kRings[] = {{200, 150}, {290, 240}, {230, 330}, {160, 250}, {260, 180}};
constexpr int RingRadius(int i)
{
    return 15 + 20 * i;
}
constexpr POINT kBall{240, 60};
constexpr int kBallSize = 20;

std::shared_ptr<gdi::Surface> MakeClientSurface(int scale)
{
    auto surface = std::make_shared<gdi::Surface>(kClientWidth * scale, kClientHeight * scale);
    surface->scale = scale;
    return surface;
}

std::unique_ptr<CTargetBoard> MakeBusyBoard()
{
    auto board = std::make_unique<CTargetBoard>();
    board->SetViewRect(kView);
    board->SetCaption(kCaption);
    board->m_bPlaying = TRUE;
    for (POINT p : kTargets)
    {
        auto* t = new CTarget;
        t->SetPosition(static_cast<int>(p.x), static_cast<int>(p.y));
        t->SetSize(kTargetSize, kTargetSize);
        board->m_targets.Add(t);
    }
    for (int i = 0; i < static_cast<int>(std::size(kRings)); ++i)
    {
        CRipple* r = board->m_ripples.AddNew();
        r->SetPosition(static_cast<int>(kRings[i].x), static_cast<int>(kRings[i].y));
        r->SetSize(RingRadius(i), RingRadius(i));
    }
    board->m_ball.SetPosition(static_cast<int>(kBall.x), static_cast<int>(kBall.y));
    board->m_ball.SetSize(kBallSize, kBallSize);
    return board;
}

// The window's client surface and a DC on it, as BeginPaint gives one. At a window scale the
// surface holds that many device pixels per logical pixel each way, as the window layer makes it.
struct WindowSurface
{
    explicit WindowSurface(int scale = 1)
        : surface(MakeClientSurface(scale)), hdc(gdi::CreateSurfaceDC(surface))
    {
        dc.Attach(hdc);
    }
    ~WindowSurface()
    {
        dc.Detach();
        DeleteDC(hdc);
    }
    std::shared_ptr<gdi::Surface> surface;
    HDC hdc;
    CDC dc;
};

// Our frame: the board's Paint, the whole screen into its view buffer and the playfield
// copied to the window, as the dialog's paint handler does it, at a window scale.
class OursFrame
{
public:
    explicit OursFrame(int scale = 1) : m_board(MakeBusyBoard()), m_window(scale) { Draw(); }
    void Draw() { m_board->Paint(&m_window.dc, kBanner); }
    const gdi::Surface& Pixels() const { return *m_window.surface; }

private:
    std::unique_ptr<CTargetBoard> m_board;
    WindowSurface m_window;
};

struct Rgb
{
    double r, g, b;
};
Rgb ToRgb(COLORREF c)
{
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

// The same frame as a developer would draw it with cairo: anti-aliasing off, XRGB surfaces,
// the IPA face our font layer picks at the same pixel size, and the same board read the same
// way (each list under its lock, the caption copied under its lock).
class CairoFrame
{
public:
    CairoFrame() : m_board(MakeBusyBoard())
    {
        m_view = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kView.right, kView.bottom);
        m_window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight);
        m_face = OpenFace();
        m_options = cairo_font_options_create();
        cairo_font_options_set_antialias(m_options, CAIRO_ANTIALIAS_NONE);
        Draw();
    }
    ~CairoFrame()
    {
        cairo_font_options_destroy(m_options);
        if (m_face)
            cairo_font_face_destroy(m_face);
        cairo_surface_destroy(m_window);
        cairo_surface_destroy(m_view);
    }
    CairoFrame(const CairoFrame&) = delete;
    CairoFrame& operator=(const CairoFrame&) = delete;

    bool HasFont() const { return m_face != nullptr; }

    void Draw()
    {
        cairo_t* cr = cairo_create(m_view);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1.0);
        CTargetBoard& b = *m_board;
        FillRect(cr, b.m_rcView, kBackground, kBackground);
        FillEllipse(cr, b.m_rcView, kField, kField);
        {
            CSingleLock lock(&b.GetBoardLock(), TRUE);
            b.m_targets.ForEach(
                [&](CTarget* t) { FillEllipse(cr, t->GetRect(), kOutline, kTargetFill); });
            FillEllipse(cr, b.m_ball.GetRect(), kOutline, kBallFill);
            b.m_ripples.ForEach([&](CRipple* r) {
                POINT c = r->GetCenter();
                Ring(cr, c.x, c.y, r->GetWidth(), kRing);
            });
        }
        const int cy = (b.m_rcView.top + b.m_rcView.bottom) / 2, half = kBannerHeight / 2;
        FillRect(cr,
                 RECT{b.m_rcView.left + kBannerInset, cy - half, b.m_rcView.right - kBannerInset,
                      cy + half},
                 kBannerOutline, kBannerBox);
        Text(cr, b.m_rcView, kBanner, kBannerText);
        Text(cr, RECT{b.m_rcView.left, b.m_rcView.top, b.m_rcView.right, kCaptionBottom},
             b.GetCaption(), kCaptionText);
        cairo_destroy(cr);

        // The playfield onto the window, as one block.
        cr = cairo_create(m_window);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, m_view, 0, 0);
        cairo_rectangle(cr, b.m_rcView.left, b.m_rcView.top, b.m_rcView.right - b.m_rcView.left,
                        b.m_rcView.bottom - b.m_rcView.top);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(m_window);
    }

    cairo_surface_t* Window() const { return m_window; }

private:
    static void SetColor(cairo_t* cr, COLORREF c)
    {
        Rgb rgb = ToRgb(c);
        cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    }

    // The brush over the box, then a 1-pixel outline through its edge pixels' centres.
    static void FillRect(cairo_t* cr, RECT rc, COLORREF pen, COLORREF brush)
    {
        const double w = rc.right - rc.left, h = rc.bottom - rc.top;
        if (w <= 0 || h <= 0)
            return;
        cairo_rectangle(cr, rc.left, rc.top, w, h);
        SetColor(cr, brush);
        cairo_fill(cr);
        cairo_rectangle(cr, rc.left + 0.5, rc.top + 0.5, w - 1, h - 1);
        SetColor(cr, pen);
        cairo_stroke(cr);
    }

    // An ellipse path through the centres of the box's edge pixels (inset by `inset`).
    static void EllipsePath(cairo_t* cr, RECT rc, double inset)
    {
        const double rx = (rc.right - rc.left) / 2.0 - inset,
                     ry = (rc.bottom - rc.top) / 2.0 - inset;
        cairo_save(cr);
        cairo_translate(cr, (rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }

    static void FillEllipse(cairo_t* cr, RECT rc, COLORREF pen, COLORREF brush)
    {
        if (rc.right - rc.left <= 1 || rc.bottom - rc.top <= 1)
            return;
        EllipsePath(cr, rc, 0);
        SetColor(cr, brush);
        cairo_fill(cr);
        EllipsePath(cr, rc, 0.5);
        SetColor(cr, pen);
        cairo_stroke(cr);
    }

    // The circle of the box (x - r, y - r, x + r, y + r), 1 pixel wide.
    static void Ring(cairo_t* cr, int x, int y, int radius, COLORREF pen)
    {
        if (radius <= 0)
            return;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, radius - 0.5, 0, 2 * M_PI);
        SetColor(cr, pen);
        cairo_stroke(cr);
    }

    // One line centred in the box and clipped to it, as DrawText with DT_CENTER | DT_VCENTER |
    // DT_SINGLELINE places it: by its advance and the face's ascent plus descent.
    void Text(cairo_t* cr, RECT rc, const CString& text, COLORREF color)
    {
        if (!m_face || text.IsEmpty() || rc.right <= rc.left || rc.bottom <= rc.top)
            return;
        cairo_save(cr);
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_clip(cr);
        cairo_set_font_face(cr, m_face);
        cairo_set_font_size(cr, kTextPixels);
        cairo_set_font_options(cr, m_options);
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        const double lineHeight = std::round(font.ascent + font.descent);
        const double x = std::floor((rc.left + rc.right - std::round(extents.x_advance)) / 2.0);
        const double y = std::floor((rc.top + rc.bottom - lineHeight) / 2.0);
        cairo_move_to(cr, x, y + std::round(font.ascent));
        SetColor(cr, color);
        cairo_show_text(cr, text);
        cairo_restore(cr);
    }

    // The face file our font layer picks for the playfield's face, opened with FreeType; the
    // FreeType face goes when cairo lets its font face go.
    static cairo_font_face_t* OpenFace()
    {
        static FT_Library library = [] {
            FT_Library l = nullptr;
            return FT_Init_FreeType(&l) == 0 ? l : nullptr;
        }();
        auto file = gdi::detail::ResolveFace(kFace);
        FT_Face face = nullptr;
        if (!library || !file || FT_New_Face(library, file->path.c_str(), file->index, &face) != 0)
            return nullptr;
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        static const cairo_user_data_key_t key{};
        cairo_font_face_set_user_data(cairoFace, &key, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
        return cairoFace;
    }

    std::unique_ptr<CTargetBoard> m_board;
    cairo_surface_t* m_view = nullptr;
    cairo_surface_t* m_window = nullptr;
    cairo_font_face_t* m_face = nullptr;
    cairo_font_options_t* m_options = nullptr;
};

// A 32-bit fill at the C library's speed. A plain loop (std::fill) is not vectorised at -O2
// and stores one pixel per cycle, several times slower than the memory allows.
void Fill32(std::uint32_t* p, std::size_t n, std::uint32_t value)
{
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value), n);
}

// The least any renderer must do for a frame: every pixel of the XRGB frame written once,
// then the frame copied once to the window, with the client's pixels at a window scale. With
// kLibraryFill false the fill is a plain loop (std::fill), which the compiler leaves
// unvectorised at -O2.
template <bool kLibraryFill> class FloorFrame
{
public:
    explicit FloorFrame(int scale = 1)
        : m_frame(std::size_t{kClientWidth} * kClientHeight * scale * scale),
          m_window(m_frame.size())
    {
    }
    void Draw()
    {
        if constexpr (kLibraryFill)
            Fill32(m_frame.data(), m_frame.size(), gdi::ToPixel(kBackground));
        else
            std::fill(m_frame.begin(), m_frame.end(), gdi::ToPixel(kBackground));
        benchmark::ClobberMemory();
        std::memcpy(m_window.data(), m_frame.data(), m_frame.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(m_window.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<std::uint32_t> m_frame;
    std::vector<std::uint32_t> m_window;
};

constexpr int kMaxScale = 4;

void BM_Frame_Ours(benchmark::State& state)
{
    OursFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state)
        frame.Draw();
}
BENCHMARK(BM_Frame_Ours)->ArgName("scale")->DenseRange(1, kMaxScale)->Unit(benchmark::kMicrosecond);

void BM_Frame_Cairo(benchmark::State& state)
{
    CairoFrame frame;
    if (!frame.HasFont())
    {
        state.SkipWithError("no font for the texts");
        return;
    }
    for (auto _ : state)
        frame.Draw();
}
BENCHMARK(BM_Frame_Cairo)->Unit(benchmark::kMicrosecond);

void BM_Frame_MemoryFloor(benchmark::State& state)
{
    FloorFrame<true> frame(static_cast<int>(state.range(0)));
    for (auto _ : state)
        frame.Draw();
}
BENCHMARK(BM_Frame_MemoryFloor)
    ->ArgName("scale")
    ->DenseRange(1, kMaxScale)
    ->Unit(benchmark::kMicrosecond);

// Our frame step by step: each painter call of the busy frame on a view buffer of its own.
struct ViewBuffer
{
    ViewBuffer()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kView.right, kView.bottom);
        dc.SelectObject(&bitmap);
        CPainter(&dc).FillRect(kView, kField, kField);
    }
    CDC dc;
    CBitmap bitmap;
};

// The box of a sprite of an even size centred on (cx, cy), as GetRect gives it.
RECT Box(int cx, int cy, int size)
{
    return RECT{cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size};
}

struct Step
{
    const char* name;
    void (*draw)(CPainter& painter);
};

const RECT kBannerBoxRect{kView.left + kBannerInset, (kView.top + kView.bottom) / 2 - 30,
                          kView.right - kBannerInset, (kView.top + kView.bottom) / 2 + 30};

const Step kSteps[] = {
    {"background", [](CPainter& p) { p.FillRect(kView, kBackground, kBackground); }},
    {"field disc", [](CPainter& p) { p.FillEllipse(kView, kField, kField); }},
    {"5 targets",
     [](CPainter& p) {
         for (POINT t : kTargets)
             p.FillEllipse(Box(t.x, t.y, kTargetSize), kOutline, kTargetFill);
     }},
    {"ball",
     [](CPainter& p) { p.FillEllipse(Box(kBall.x, kBall.y, kBallSize), kOutline, kBallFill); }},
    {"5 rings",
     [](CPainter& p) {
         for (int i = 0; i < static_cast<int>(std::size(kRings)); ++i)
             p.DrawRing(kRings[i].x, kRings[i].y, RingRadius(i), kRing, 1);
     }},
    {"banner box", [](CPainter& p) { p.FillRect(kBannerBoxRect, kBannerOutline, kBannerBox); }},
    {"banner text", [](CPainter& p) { p.DrawText(kView, kBanner, 200, kBannerText); }},
    {"caption text",
     [](CPainter& p) {
         p.DrawText(RECT{kView.left, kView.top, kView.right, kCaptionBottom}, kCaption, 200,
                    kCaptionText);
     }},
    // What every FillRect, FillEllipse and DrawRing pays before any pixel: a pen and a brush
    // made, selected, put back and deleted, and the handle lookups.
    {"14 empty FillRects",
     [](CPainter& p) {
         for (int i = 0; i < 14; ++i)
             p.FillRect(RECT{0, 0, 0, 0}, kOutline, kTargetFill);
     }},
};

void BM_OursStep(benchmark::State& state)
{
    const Step& step = kSteps[state.range(0)];
    state.SetLabel(step.name);
    ViewBuffer view;
    CPainter painter(&view.dc);
    step.draw(painter);
    for (auto _ : state)
        step.draw(painter);
}
BENCHMARK(BM_OursStep)
    ->DenseRange(0, static_cast<int>(std::size(kSteps)) - 1)
    ->Unit(benchmark::kMicrosecond);

// The copy of the playfield from the view buffer to the window.
void BM_OursStepCopy(benchmark::State& state)
{
    ViewBuffer view;
    WindowSurface window;
    const int w = kView.right - kView.left, h = kView.bottom - kView.top;
    for (auto _ : state)
        window.dc.BitBlt(kView.left, kView.top, w, h, &view.dc, kView.left, kView.top, SRCCOPY);
}
BENCHMARK(BM_OursStepCopy)->Unit(benchmark::kMicrosecond);

// Passes every run to the console and keeps each benchmark's time per frame in microseconds:
// the median of repetitions when there are any, else the run's own time.
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            const double us = run.GetAdjustedRealTime() * ToMicroseconds(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                m_times[name] = us;
                m_median.insert({name, true});
            }
            else if (run.run_type == Run::RT_Iteration && !m_median.count(name))
                m_times[name] = us;
            if (!run.report_label.empty())
                m_labels[name] = run.report_label;
        }
    }

    void PrintSteps() const
    {
        double sum = 0;
        std::vector<std::pair<std::string, double>> steps;
        for (const auto& [name, us] : m_times)
        {
            if (name.rfind("BM_OursStep", 0) != 0)
                continue;
            auto label = m_labels.find(name);
            steps.push_back({label != m_labels.end() ? label->second : "copy to window", us});
            sum += us;
        }
        if (steps.empty())
            return;
        std::printf("\nOur frame step by step (each alone on a view buffer):\n");
        std::printf("  %-26s %10s %8s\n", "step", "us", "share");
        for (const auto& [name, us] : steps)
            std::printf("  %-26s %10.2f %7.1f%%\n", name.c_str(), us, 100 * us / sum);
        std::printf("  %-26s %10.2f\n", "sum of the steps", sum);
    }

private:
    static double ToMicroseconds(benchmark::TimeUnit unit)
    {
        switch (unit)
        {
        case benchmark::kNanosecond:
            return 1e-3;
        case benchmark::kMicrosecond:
            return 1;
        case benchmark::kMillisecond:
            return 1e3;
        default:
            return 1e6;
        }
    }
    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_median;
    std::map<std::string, std::string> m_labels;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Microseconds per frame over n frames.
template <class Frame> double TimeFrames(Frame& frame, int n)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        frame.Draw();
    const std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - t0;
    return t.count() / n;
}

// The frames timed in turns, in a rotating order, so that a busy moment of the machine
// falls on all of them alike; each ratio is taken within a round, then the median over rounds.
void SideBySide(int rounds)
{
    OursFrame ours;
    CairoFrame cairo;
    FloorFrame<true> floor;
    FloorFrame<false> loopFloor;
    if (!cairo.HasFont())
    {
        std::printf("\nNo font for cairo's texts: no side-by-side table.\n");
        return;
    }
    constexpr int kFrames = 40;
    std::vector<double> tOurs, tCairo, tFloor, tLoop, rCairo, rFloor, rLoop;
    for (int r = 0; r < rounds; ++r)
    {
        double t[4] = {};
        for (int k = 0; k < 4; ++k)
        {
            switch ((r + k) % 4)
            {
            case 0:
                t[0] = TimeFrames(ours, kFrames);
                break;
            case 1:
                t[1] = TimeFrames(cairo, kFrames);
                break;
            case 2:
                t[2] = TimeFrames(floor, kFrames);
                break;
            default:
                t[3] = TimeFrames(loopFloor, kFrames);
                break;
            }
        }
        tOurs.push_back(t[0]);
        tCairo.push_back(t[1]);
        tFloor.push_back(t[2]);
        tLoop.push_back(t[3]);
        rCairo.push_back(t[0] / t[1]);
        rFloor.push_back(t[0] / t[2]);
        rLoop.push_back(t[0] / t[3]);
    }
    std::printf("\nThe busy game frame, %dx%d client, view %d,%d-%d,%d; side by side, median of "
                "%d rounds of %d frames each:\n",
                kClientWidth, kClientHeight, int(kView.left), int(kView.top), int(kView.right),
                int(kView.bottom), rounds, kFrames);
    std::printf("  %-34s %10s\n", "renderer", "us/frame");
    std::printf("  %-34s %10.2f\n", "ours (the board's Paint)", Median(tOurs));
    std::printf("  %-34s %10.2f\n", "cairo (anti-aliasing off)", Median(tCairo));
    std::printf("  %-34s %10.2f\n", "memory floor (one fill, one copy)", Median(tFloor));
    std::printf("  %-34s %10.2f\n", "  the same, fill as a plain loop", Median(tLoop));
    std::printf("  %-34s %10s\n", "ratio", "");
    std::printf("  %-34s %10.2f   (goal: at most 0.50)\n", "ours / cairo", Median(rCairo));
    std::printf("  %-34s %10.2f   (goal: at most 2.00)\n", "ours / floor", Median(rFloor));
    std::printf("  %-34s %10.2f\n", "ours / floor with the plain loop", Median(rLoop));
}

// The busy frame at each window scale against the memory floor of its own size, in turns in a
// rotating order as above. Each round's ratios are taken within it: frame N against the same
// round's frame 1, and frame N against floor N; the medians over rounds are printed with the
// pixel ratio N*N that the first is to be measured by. Fewer frames are timed at a larger scale
// so that each turn takes about as long.
void ScaleSideBySide(int rounds)
{
    constexpr int kFrames = 40;
    std::vector<std::unique_ptr<OursFrame>> ours;
    std::vector<std::unique_ptr<FloorFrame<true>>> floors;
    for (int s = 1; s <= kMaxScale; ++s)
    {
        ours.push_back(std::make_unique<OursFrame>(s));
        floors.push_back(std::make_unique<FloorFrame<true>>(s));
    }
    struct Series
    {
        std::vector<double> ours, floor, toScale1, toFloor;
    };
    std::vector<Series> series(kMaxScale);
    constexpr int kTurns = 2 * kMaxScale;
    for (int r = 0; r < rounds; ++r)
    {
        double tOurs[kMaxScale] = {}, tFloor[kMaxScale] = {};
        for (int k = 0; k < kTurns; ++k)
        {
            const int turn = (r + k) % kTurns, i = turn / 2;
            const int frames = std::max(4, kFrames / ((i + 1) * (i + 1)));
            if (turn % 2 == 0)
                tOurs[i] = TimeFrames(*ours[i], frames);
            else
                tFloor[i] = TimeFrames(*floors[i], frames);
        }
        for (int i = 0; i < kMaxScale; ++i)
        {
            series[i].ours.push_back(tOurs[i]);
            series[i].floor.push_back(tFloor[i]);
            series[i].toScale1.push_back(tOurs[i] / tOurs[0]);
            series[i].toFloor.push_back(tOurs[i] / tFloor[i]);
        }
    }
    std::printf("\nThe busy game frame at window scales 1 to %d (the client and the playfield N "
                "times as large each way), against the memory floor of the same size; median of "
                "%d rounds:\n",
                kMaxScale, rounds);
    std::printf("  %-5s %9s %10s %10s %13s %7s %6s %12s %6s\n", "scale", "pixels", "ours us",
                "floor us", "ours/scale 1", "pixels", "goal", "ours/floor", "goal");
    for (int i = 0; i < kMaxScale; ++i)
    {
        const int n = i + 1;
        const long pixels = long{kClientWidth} * kClientHeight * n * n;
        char pixelRatio[16], goal[16] = "-";
        std::snprintf(pixelRatio, sizeof pixelRatio, "%dx", n * n);
        if (n > 1)
            std::snprintf(goal, sizeof goal, "%.0fx", std::floor(1.25 * n * n));
        std::printf("  %-5d %9ld %10.2f %10.2f %13.2f %7s %6s %12.2f %6.2f\n", n, pixels,
                    Median(series[i].ours), Median(series[i].floor), Median(series[i].toScale1),
                    pixelRatio, goal, Median(series[i].toFloor), 2.0);
    }
}

// The target discs' pixels of a frame at a window scale: N*N times those at scale 1 when the
// board is really drawn at N (each logical pixel a block of device pixels), and no more than
// that when it is drawn at scale 1 and the rest of the surface left black.
long TargetPixels(const OursFrame& frame)
{
    const gdi::Surface& s = frame.Pixels();
    return static_cast<long>(std::count_if(s.pixels.begin(), s.pixels.end(), [](std::uint32_t px) {
        return (px & 0x00FFFFFF) == gdi::ToPixel(kTargetFill);
    }));
}

// Every scale's frame is the scale-1 frame drawn N times as fine: its surface N times as large
// each way and its targets' red N*N times as many pixels, within the few pixels by which the
// outlines of finer circles differ.
bool CheckScales()
{
    const long base = TargetPixels(OursFrame(1));
    bool ok = base > 0;
    for (int n = 2; n <= kMaxScale && ok; ++n)
    {
        OursFrame frame(n);
        const long red = TargetPixels(frame);
        const double ratio = base > 0 ? double(red) / base : 0;
        if (frame.Pixels().width != kClientWidth * n ||
            frame.Pixels().height != kClientHeight * n || std::abs(ratio / (n * n) - 1) > 0.05)
        {
            std::printf("The frame at scale %d is %dx%d with %ld target pixels, %.2f times those "
                        "at scale 1 (%ld): not the frame drawn at scale %d.\n",
                        n, frame.Pixels().width, frame.Pixels().height, red, ratio, base, n);
            ok = false;
        }
    }
    if (base <= 0)
        std::printf("The frame at scale 1 has no target pixels.\n");
    return ok;
}

// How many pixels of the playfield differ between the two frames. The two renderers' outline
// rules and glyph edges differ by about one percent; more means cairo is not drawing the same
// picture (a shape or a text left out), and its time would say nothing.
constexpr double kMostDiffering = 0.02;

// A frame's pixels, whoever drew them.
struct FrameView
{
    const unsigned char* data;
    int stride;
    std::uint32_t At(int x, int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride)[x] &
               0x00FFFFFF;
    }
};

int Distance2(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int c = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        d += c * c;
    }
    return d;
}

// The pixels of the box nearer the text's colour than the grounds': a text's ink, whether its
// edges are blended (ours) or not (cairo's).
long Ink(const FrameView& f, RECT box, COLORREF text, std::vector<COLORREF> grounds)
{
    long n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
        {
            const std::uint32_t px = f.At(x, y);
            const int toText = Distance2(px, gdi::ToPixel(text));
            n += std::all_of(grounds.begin(), grounds.end(),
                             [&](COLORREF g) { return toText < Distance2(px, gdi::ToPixel(g)); });
        }
    return n;
}

// Both texts drawn by both renderers, with about the same ink: too few pixels differ to show
// a text left out.
bool SameTexts(const FrameView& ours, const FrameView& cairo)
{
    const int cy = (kView.top + kView.bottom) / 2;
    struct Text
    {
        const char* name;
        RECT box;
        COLORREF color;
        std::vector<COLORREF> grounds;
    };
    const Text texts[] = {
        {"banner",
         RECT{kView.left + kBannerInset + 1, cy - 29, kView.right - kBannerInset - 1, cy + 29},
         kBannerText,
         {kBannerBox}},
        {"caption",
         RECT{kView.left, kView.top, kView.right, kCaptionBottom},
         kCaptionText,
         {kField, kBackground}},
    };
    bool same = true;
    for (const Text& t : texts)
    {
        const long a = Ink(ours, t.box, t.color, t.grounds),
                   b = Ink(cairo, t.box, t.color, t.grounds);
        if (a == 0 || b < a / 2 || b > a * 2)
        {
            std::printf("The %s's ink: %ld pixels ours, %ld cairo's: not the same text.\n", t.name,
                        a, b);
            same = false;
        }
    }
    return same;
}

bool CompareFrames(const char* dir)
{
    OursFrame ours;
    CairoFrame cairo;
    cairo_surface_t* window = cairo.Window();
    const unsigned char* data = cairo_image_surface_get_data(window);
    const int stride = cairo_image_surface_get_stride(window);
    long differing = 0;
    for (int y = kView.top; y < kView.bottom; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = kView.left; x < kView.right; ++x)
            differing += (row[x] & 0x00FFFFFF) != (ours.Pixels().At(x, y) & 0x00FFFFFF);
    }
    const long total = long{kView.right - kView.left} * (kView.bottom - kView.top);
    std::printf("Ours and cairo's playfields differ in %ld of %ld pixels (outline rules and "
                "glyph edges).\n",
                differing, total);
    bool same = differing <= kMostDiffering * total;
    if (!same)
        std::printf("That is more than %.0f%%: cairo's frame is not the same picture.\n",
                    100 * kMostDiffering);
    const FrameView oursView{reinterpret_cast<const unsigned char*>(ours.Pixels().pixels.data()),
                             kClientWidth * 4};
    same = SameTexts(oursView, FrameView{data, stride}) && same;
    if (!dir)
        return same;
    // Our pixels through a cairo surface of the same XRGB layout, to write them as PNG.
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight);
    cairo_surface_flush(copy);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    const int dstStride = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < kClientHeight; ++y)
        std::memcpy(dst + std::ptrdiff_t(y) * dstStride, ours.Pixels().Row(y), kClientWidth * 4);
    cairo_surface_mark_dirty(copy);
    const std::string base(dir);
    cairo_surface_write_to_png(copy, (base + "/frame-ours.png").c_str());
    cairo_surface_write_to_png(window, (base + "/frame-cairo.png").c_str());
    cairo_surface_destroy(copy);
    std::printf("Wrote %s/frame-ours.png and %s/frame-cairo.png.\n", dir, dir);
    return same;
}
} // namespace

int main(int argc, char** argv)
{
    const char* framesDir = nullptr;
    int rounds = 21;
    int draws = -1;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
    {
        if (i > 0 && std::strncmp(argv[i], "--frames=", 9) == 0)
            framesDir = argv[i] + 9;
        else if (i > 0 && std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(0, std::atoi(argv[i] + 9));
        else if (i > 0 && std::strncmp(argv[i], "--draw=", 7) == 0)
            draws = std::max(0, std::atoi(argv[i] + 7));
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    if (draws >= 0)
    {
        OursFrame ours;
        for (int i = 0; i < draws; ++i)
            ours.Draw();
        return 0;
    }
    if (!CompareFrames(framesDir) || !CheckScales())
        return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    collector.PrintSteps();
    if (rounds > 0)
    {
        SideBySide(rounds);
        ScaleSideBySide(rounds);
    }
    benchmark::Shutdown();
    return 0;
}
