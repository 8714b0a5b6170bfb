// The template searches against a plain reference written straight from the matching rule
// (candidates in reading order, pixels row by row, channels blue, green, red, the first
// acceptable candidate wins), over many random pictures with planted and near-planted copies.
#include "Fixtures.h"

#include "imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

// While set, every allocation of this program fails as it does when memory runs out.
static bool g_refuseAllocations = false;

void* operator new(std::size_t size)
{
    if (!g_refuseAllocations)
        if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace fixtures;

namespace {

bool ReferenceMatch(const DibImage& capture, const DibImage& templ, int32_t tolerance, int32_t allowed, POINT& out)
{
    const int32_t W = capture.GetWidth(), H = capture.GetHeight(), w = templ.GetWidth(), h = templ.GetHeight();
    if (w > W || h > H) return false;
    for (int32_t y = 0; y <= H - h; ++y)
        for (int32_t x = 0; x <= W - w; ++x) {
            int32_t bad = 0;
            for (int32_t r = 0; r < h && bad <= allowed; ++r)
                for (int32_t c = 0; c < w && bad <= allowed; ++c) {
                    const COLORREF a = At(capture, x + c, y + r), b = At(templ, c, r);
                    const bool pass = ChannelWithin(GetBValue(a), GetBValue(b), tolerance) &&
                                      ChannelWithin(GetGValue(a), GetGValue(b), tolerance) &&
                                      ChannelWithin(GetRValue(a), GetRValue(b), tolerance);
                    bad += !pass;
                }
            if (bad <= allowed) {
                out.x = x + w / 2;
                out.y = y + h / 2;
                return true;
            }
        }
    return false;
}

struct Rng {
    uint32_t s;
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    int32_t Below(int32_t n) { return static_cast<int32_t>((Next() >> 8) % static_cast<uint32_t>(n)); }
};

// Colours from a few levels, so that templates and captures agree often and partly.
COLORREF RandomColour(Rng& rng, bool coarse)
{
    static const uint8_t levels[] = {0, 3, 20, 26, 128, 200, 230, 255};
    if (coarse) return RGB(levels[rng.Below(8)], levels[rng.Below(8)], levels[rng.Below(8)]);
    return RGB(rng.Below(256), rng.Below(256), rng.Below(256));
}

void RandomPicture(DibImage& image, Rng& rng, int32_t w, int32_t h, int flatness)
{
    Fill(image, w, h, kBlack);
    COLORREF ground = RandomColour(rng, true);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t x = 0; x < w; ++x) {
            if (rng.Below(10) >= flatness) ground = RandomColour(rng, rng.Below(4) != 0);
            Put(image, x, r, ground);
        }
}

TEST(TemplateSearch, AgreesWithTheReferenceOnRandomPictures)
{
    Rng rng{12345};
    const int32_t tolerances[] = {0, 1, 5, 25, 50, 128, 254, 255, 1000, -1};
    const int32_t percents[] = {0, 1, 15, 40, 100, 250, -10};
    int found = 0, cases = 0;
    for (int round = 0; round < 1500; ++round) {
        const int32_t W = 1 + rng.Below(round % 5 == 0 ? 70 : 40), H = 1 + rng.Below(30);
        const int32_t w = 1 + rng.Below(std::min(W + 1, 26)), h = 1 + rng.Below(std::min(H + 1, 26));
        DibImage capture, templ;
        RandomPicture(capture, rng, W, H, rng.Below(11));
        RandomPicture(templ, rng, w, h, rng.Below(11));
        // Plant copies, some of them spoilt in a few pixels and channels.
        if (w <= W && h <= H) {
            for (int copies = rng.Below(3); copies > 0; --copies) {
                const int32_t px = rng.Below(W - w + 1), py = rng.Below(H - h + 1);
                Paste(capture, templ, px, py);
                for (int spoil = rng.Below(4); spoil > 0; --spoil) {
                    const int32_t c = rng.Below(w), r = rng.Below(h);
                    const COLORREF v = At(templ, c, r);
                    const int32_t delta = rng.Below(60);
                    Put(capture, px + c, py + r,
                        RGB(std::min(255, GetRValue(v) + delta), GetGValue(v), GetBValue(v) ^ rng.Below(2)));
                }
            }
        }
        const int32_t tolerance = tolerances[rng.Below(10)];
        const int32_t percent = percents[rng.Below(7)];
        const std::string what = std::to_string(W) + "x" + std::to_string(H) + " / " + std::to_string(w) + "x" +
                                 std::to_string(h) + " t" + std::to_string(tolerance) + " p" + std::to_string(percent);

        POINT expected = {-1, -1}, actual = {-1, -1};
        const bool e = ReferenceMatch(capture, templ, tolerance, 0, expected);
        const bool a = MatchTemplateImage(capture, templ, tolerance, actual);
        ASSERT_EQ(a, e) << "exact " << what;
        ASSERT_TRUE(actual.x == expected.x && actual.y == expected.y) << "exact " << what;

        POINT fe = {-1, -1}, fa = {-1, -1};
        const int32_t allowed = FuzzyAllowance(percent, int64_t{w} * h);
        const bool fuzzyExpected = allowed >= 0 && ReferenceMatch(capture, templ, tolerance, allowed, fe);
        const bool fuzzyActual = MatchTemplateFuzzyImage(capture, templ, tolerance, percent, fa);
        ASSERT_EQ(fuzzyActual, fuzzyExpected) << "fuzzy " << what;
        ASSERT_TRUE(fa.x == fe.x && fa.y == fe.y) << "fuzzy " << what;
        found += e + fuzzyExpected;
        cases += 2;
    }
    // The random pictures must exercise both outcomes.
    EXPECT_GT(found, cases / 10);
    EXPECT_LT(found, cases * 9 / 10);
}

// Wide captures take the sixteen-at-once paths; a match in each lane position and at the last
// candidate of a row must come out where the reference puts it.
TEST(TemplateSearch, EveryLaneAndTheRowEndsAreFound)
{
    DibImage templ;
    Noise(templ, 5, 4, 99);
    for (int32_t x = 0; x <= 40; ++x) {
        DibImage capture;
        Noise(capture, 45, 9, 7);
        Paste(capture, templ, x, 5);
        POINT exact = {-1, -1}, fuzzy = {-1, -1};
        ASSERT_TRUE(MatchTemplateImage(capture, templ, 0, exact)) << x;
        EXPECT_TRUE(exact.x == x + 2 && exact.y == 7) << x;
        ASSERT_TRUE(MatchTemplateFuzzyImage(capture, templ, 0, 10, fuzzy)) << x;
        EXPECT_TRUE(fuzzy.x == x + 2 && fuzzy.y == 7) << x;
    }
}

// Templates larger than the sixteen-wide counters allow go row by row, with the same answers.
TEST(TemplateSearch, LargeAllowancesAndLargeTemplatesGiveTheSameAnswers)
{
    DibImage templ, capture;
    Noise(templ, 40, 30, 5);     // 1200 pixels: 25 % allows 300 > 254
    Noise(capture, 60, 40, 6);
    Paste(capture, templ, 13, 6);
    for (int i = 0; i < 300; ++i) Put(capture, 13 + (i * 7) % 40, 6 + (i * 7) / 40, RGB(1, 1, 1));
    POINT out = {-1, -1}, expected = {-1, -1};
    ASSERT_TRUE(ReferenceMatch(capture, templ, 0, FuzzyAllowance(25, 1200), expected));
    ASSERT_TRUE(MatchTemplateFuzzyImage(capture, templ, 0, 25, out));
    EXPECT_TRUE(out.x == expected.x && out.y == expected.y);
    Put(capture, 13 + 39, 6 + 29, RGB(1, 1, 1));
    EXPECT_EQ(MatchTemplateFuzzyImage(capture, templ, 0, 25, out),
              ReferenceMatch(capture, templ, 0, FuzzyAllowance(25, 1200), expected));
}

// The searches run inside the window's timer handlers, where no exception may arrive: without
// working memory the fuzzy search still answers, and answers the same.
TEST(TemplateSearch, WithoutWorkingMemoryTheFuzzySearchAnswersTheSame)
{
    DibImage templ, capture;
    Noise(templ, 6, 5, 3);
    Noise(capture, 60, 30, 4);
    Paste(capture, templ, 33, 17);
    Put(capture, 34, 18, RGB(1, 2, 3));
    POINT expected = {-1, -1};
    ASSERT_TRUE(MatchTemplateFuzzyImage(capture, templ, 0, 15, expected));
    ASSERT_TRUE(expected.x == 36 && expected.y == 19);

    POINT out = {-1, -1};
    bool found = false, threw = false;
    g_refuseAllocations = true;
    try {
        found = MatchTemplateFuzzyImage(capture, templ, 0, 15, out);
    } catch (...) {
        threw = true;
    }
    g_refuseAllocations = false;
    EXPECT_FALSE(threw);
    EXPECT_TRUE(found);
    EXPECT_TRUE(out.x == expected.x && out.y == expected.y);
}

}  // namespace
