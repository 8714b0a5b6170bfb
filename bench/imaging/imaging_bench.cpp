// Host benchmark of the imaging pixel loops: one searching pass of the game locator (its
// templates in its order over a quarter of an 850 x 650 window, nothing found) and the board
// reading's 64 cell boxes counted against the seven reference colours.
#include "imaging/ImageOps.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Lcg {
    uint32_t s;
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    uint8_t Byte() { return static_cast<uint8_t>(Next() >> 24); }
};

void Set(DibImage& image, int32_t x, int32_t rowFromTop, uint8_t r, uint8_t g, uint8_t b)
{
    uint8_t* p = image.GetBits(static_cast<uint32_t>(image.GetHeight() - 1 - rowFromTop)) + 3 * x;
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

struct Colour {
    uint8_t r, g, b;
};

// Ground colours of the synthetic templates and of the flat screen areas they sit on.
const Colour kGrounds[] = {{20, 30, 90}, {250, 200, 40}, {33, 33, 33}, {220, 200, 160}, {120, 20, 20}};

// A template: a flat ground with a contrasting feature in its lower right part, as the game's
// frame pieces and button edges look; on a flat area of its ground colour every candidate agrees
// with the template over its upper rows.
void MakeTemplate(DibImage& image, int32_t w, int32_t h, int index)
{
    image.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, kDibTypeNone);
    const Colour g = kGrounds[index % 5];
    for (int32_t r = 0; r < h; ++r)
        for (int32_t x = 0; x < w; ++x) {
            const bool feature = r >= h / 3 && x >= w / 4;
            if (feature)
                Set(image, x, r, static_cast<uint8_t>(255 - g.r), static_cast<uint8_t>(255 - g.g),
                    static_cast<uint8_t>(255 - g.b));
            else
                Set(image, x, r, g.r, g.g, g.b);
        }
}

// The searched picture: "noise" is random pixels; "flat" is large areas of the ground colours
// with a little noise, where templates agree over many pixels before they fail.
void MakeScreen(DibImage& image, int32_t w, int32_t h, bool flat, uint32_t seed)
{
    image.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, kDibTypeNone);
    Lcg rng{seed};
    for (int32_t r = 0; r < h; ++r)
        for (int32_t x = 0; x < w; ++x) {
            if (!flat) {
                Set(image, x, r, rng.Byte(), rng.Byte(), rng.Byte());
                continue;
            }
            const Colour g = kGrounds[((x / 60) + (r / 50)) % 5];
            const int n = static_cast<int>(rng.Next() >> 29) - 3;  // -3..4
            auto jitter = [n](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + n, 0, 255)); };
            Set(image, x, r, jitter(g.r), jitter(g.g), jitter(g.b));
        }
}

struct Search {
    const char* id;
    int32_t w, h, tolerance, percent;  // percent < 0: exact
    bool strip;                        // searched in the page-marker strip instead of the quarter
};

// The locator's searching pass, in its order: the page marker (fuzzy, in its strip along the
// right edge), the three end-of-game edges, then the five screen templates and the sixth.
const Search kPass[] = {{"988", 23, 23, 25, 15, true}, {"998", 7, 23, 50, -1, false}, {"997", 6, 25, 50, -1, false},
                        {"996", 7, 25, 50, -1, false}, {"994", 23, 23, 25, -1, false}, {"177", 15, 15, 25, -1, false},
                        {"157", 11, 11, 25, -1, false}, {"182", 11, 11, 25, -1, false}, {"171", 11, 11, 25, -1, false},
                        {"174", 12, 27, 35, -1, false}};

template <typename F>
double MedianMs(int runs, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

int g_sink = 0;

void BenchPass(const char* scenario, bool flat, bool markerInQuarter)
{
    DibImage quarter, strip;
    MakeScreen(quarter, 426, 326, flat, 1);  // {0, 0, 425, 325} of 850 x 650, inclusive
    MakeScreen(strip, 56, 306, flat, 2);     // {795, 70, 850, 375}
    std::vector<DibImage> templates(sizeof kPass / sizeof kPass[0]);
    double positions = 0, pixels = 0;
    for (size_t i = 0; i < templates.size(); ++i) {
        MakeTemplate(templates[i], kPass[i].w, kPass[i].h, static_cast<int>(i));
        const DibImage& area = kPass[i].strip && !markerInQuarter ? strip : quarter;
        const double n = double(area.GetWidth() - kPass[i].w + 1) * (area.GetHeight() - kPass[i].h + 1);
        positions += n;
        pixels += n * kPass[i].w * kPass[i].h;
    }
    auto pass = [&] {
        for (size_t i = 0; i < templates.size(); ++i) {
            const Search& s = kPass[i];
            const DibImage& area = s.strip && !markerInQuarter ? strip : quarter;
            POINT out = {0, 0};
            const bool found = s.percent < 0 ? MatchTemplateImage(area, templates[i], s.tolerance, out)
                                             : MatchTemplateFuzzyImage(area, templates[i], s.tolerance, s.percent, out);
            g_sink += found;
        }
    };
    pass();
    if (g_sink) std::printf("unexpected match\n");
    const double ms = MedianMs(30, pass);
    std::printf("  %-6s %-28s %8.3f ms  %6.1f M positions/s  %7.1f M template pixels/s\n", scenario,
                markerInQuarter ? "marker in the quarter" : "marker in its strip", ms, positions / ms / 1e3,
                pixels / ms / 1e3);

    // Each search on its own, to see where the time goes.
    for (size_t i = 0; i < templates.size(); ++i) {
        const Search& s = kPass[i];
        const DibImage& area = s.strip && !markerInQuarter ? strip : quarter;
        const double one = MedianMs(15, [&] {
            POINT out = {0, 0};
            g_sink += s.percent < 0 ? MatchTemplateImage(area, templates[i], s.tolerance, out)
                                    : MatchTemplateFuzzyImage(area, templates[i], s.tolerance, s.percent, out);
        });
        std::printf("      %s %2dx%-2d t%-2d %-6s %7.3f ms\n", s.id, s.w, s.h, s.tolerance,
                    s.percent < 0 ? "exact" : "15 %", one);
    }
}

void BenchBoardCount()
{
    struct Reference {
        COLORREF colour;
        int32_t tolerance;
    };
    const Reference refs[] = {{RGB(5, 223, 27), 5},    {RGB(253, 27, 56), 5},  {RGB(239, 15, 239), 10},
                              {RGB(254, 122, 23), 5},  {RGB(254, 250, 36), 5}, {RGB(22, 119, 239), 5},
                              {RGB(254, 254, 254), 0}};
    // 64 boxes of 19 x 21, each a gem-coloured blob on a dark ground with some noise.
    std::vector<DibImage> boxes(64);
    Lcg rng{7};
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].Create(19, 21, 24, kDibTypeNone);
        const COLORREF gem = refs[i % 7].colour;
        for (int32_t r = 0; r < 21; ++r)
            for (int32_t x = 0; x < 19; ++x) {
                const bool blob = (x - 9) * (x - 9) + (r - 10) * (r - 10) < 49;
                if (blob)
                    Set(boxes[i], x, r, GetRValue(gem), GetGValue(gem), GetBValue(gem));
                else
                    Set(boxes[i], x, r, rng.Byte() / 4, rng.Byte() / 4, rng.Byte() / 4);
            }
    }
    auto count = [&] {
        for (const DibImage& box : boxes)
            for (const Reference& ref : refs) g_sink += CountColourImage(box, ref.colour, ref.tolerance);
    };
    const double ms = MedianMs(200, count);
    const double tests = 64.0 * 7 * 19 * 21;
    std::printf("  64 boxes x 7 colours: %8.4f ms  %7.1f M pixel tests/s\n", ms, tests / ms / 1e3);
}

}  // namespace

int main()
{
    std::printf("Locator searching pass (10 templates, nothing found). Median of 30 passes; positions are\n"
                "candidate places tested, template pixels the brute-force equivalent (positions x w x h).\n");
    for (bool flat : {false, true}) {
        BenchPass(flat ? "flat" : "noise", flat, false);
        BenchPass(flat ? "flat" : "noise", flat, true);
    }
    std::printf("Board reading counts:\n");
    BenchBoardCount();
    return g_sink == 0x7FFFFFFF;
}
