// The same searching pass and board counts through the GDI route that the program takes (a crop
// of the window snapshot and its conversion per search), to run by hand under Wine or Windows.
#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/Match.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Makes a 32-bit DIB section filled either with noise from a linear congruential sequence or with
// two flat halves; the bitmap's ownership moves to the returned OwnedBitmap.
OwnedBitmap Dib(int32_t width, int32_t height, uint32_t seed, bool noise)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so pixel i sits in row i / width counted from the
    // top.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    OwnedBitmap bitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* p = static_cast<uint32_t*>(bits);
    uint32_t s = seed;
    for (int32_t i = 0; i < width * height; ++i) {
        s = s * 1664525u + 1013904223u;
        // Noise keeps the top 24 bits of the state, so the high byte is always zero. The flat fill
        // gives the left half 0x203060 and the right half its complement, 0xDFCF9F.
        p[i] = noise ? (s >> 8) : (i % width < width / 2 ? 0x203060u : 0xFFFFFFu - 0x203060u);
    }
    // Lets GDI finish any batched work on the section before the bitmap is handed over.
    GdiFlush();
    return bitmap;
}

// Milliseconds from the performance counter; the frequency is queried on every call.
double Now()
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Times each run and returns the median; with 30 runs that is sorted element 15, the upper of the
// two middle values.
template <typename F>
double MedianMs(int runs, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Now();
        f();
        ms.push_back(Now() - t0);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main()
{
    const int32_t w = 850, h = 650;
    // The snapshot is one pixel wider and taller than the 850 x 650 window and holds only noise.
    g_windowSnapshot = Dib(w + 1, h + 1, 1, true);
    HWND game = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10));  // any window but the desktop
    struct Search {
        int32_t w, h, tolerance, percent;
    };
    // Same sizes, tolerances and order as the host pass; a percent of -1 means an exact search.
    const Search pass[] = {{23, 23, 25, 15}, {7, 23, 50, -1},  {6, 25, 50, -1},  {7, 25, 50, -1},
                           {23, 23, 25, -1}, {15, 15, 25, -1}, {11, 11, 25, -1}, {11, 11, 25, -1},
                           {11, 11, 25, -1}, {12, 27, 35, -1}};
    std::vector<OwnedBitmap> templates;
    for (const Search& s : pass) templates.push_back(Dib(s.w, s.h, 99, false));
    // Rectangles {0, 0, 425, 325} and {795, 70, 850, 375}.
    const RECT quarter = {0, 0, w / 2, h / 2}, strip = {w - 55, 70, w, 375};
    int sink = 0;
    auto run = [&](bool markerInQuarter) {
        for (size_t i = 0; i < templates.size(); ++i) {
            POINT out = {0, 0};
            // The searches take their tolerance from this global, so it is set before each call
            // and reset to 0 after the pass.
            g_matchTolerance = pass[i].tolerance;
            // Only the first entry is fuzzy, and only it moves between the strip and the quarter;
            // the exact ones always search the quarter.
            if (pass[i].percent >= 0)
                sink += FindTemplateFuzzyInWindow(game, templates[i].Get(), out, markerInQuarter ? quarter : strip,
                                                  false, false, pass[i].percent);
            else
                sink += FindTemplateInWindow(game, templates[i].Get(), out, quarter, false, false);
        }
        g_matchTolerance = 0;
    };
    std::printf("searching pass, marker in its strip:   %.3f ms\n", MedianMs(30, [&] { run(false); }));
    std::printf("searching pass, marker in the quarter: %.3f ms\n", MedianMs(30, [&] { run(true); }));
    const COLORREF refs[] = {RGB(5, 223, 27),   RGB(253, 27, 56),  RGB(239, 15, 239), RGB(254, 122, 23),
                             RGB(254, 250, 36), RGB(22, 119, 239), RGB(254, 254, 254)};
    const double count = MedianMs(30, [&] {
        for (int cell = 0; cell < 64; ++cell) {
            // Cell centres are 40 pixels apart from (200, 100); each box spans x - 9..x + 9 and y
            // - 9..y + 11, 19 x 21 inclusive.
            const int32_t x = 200 + 40 * (cell % 8), y = 100 + 40 * (cell / 8);
            for (COLORREF ref : refs) sink += CountColourInWindow(game, ref, {x - 9, y - 9, x + 9, y + 11}, 5);
        }
    });
    std::printf("64 boxes x 7 colours through crops:    %.3f ms\n", count);
    // The exit code depends on sink, so every result is used; it is 0 unless sink is exactly
    // 0x7FFFFFFF.
    return sink == 0x7FFFFFFF;
}
