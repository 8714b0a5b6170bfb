// The pixel loops: candidate order and first-match rule, the per-channel tolerance, the fuzzy
// allowance, colour counting, binarisation, colour finding and their palette paths.
#include "Fixtures.h"

#include "imaging/ImageOps.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Sentinel for out. A matcher or finder that fails leaves out at this value, while the find-colour
// scans that run and find nothing write (-1, -1), so the tests can tell the two paths apart.
const POINT kUntouched = {-77, -88};

// Checks both coordinates in one expectation, so a failure prints the whole point that was found.
void ExpectPoint(const POINT& p, LONG x, LONG y) { EXPECT_TRUE(p.x == x && p.y == y) << p.x << "," << p.y; }

// ---- Exact matching

TEST(MatchTemplate, TheUpperThenTheLeftOfTwoPlacesWins)
{
    // The matchers report the template's centre, which is the top-left corner plus half the width
    // and half the height, truncated. A 3 x 2 template pasted at (12, 3) reports (13, 4).
    // Candidates are tried row by row from the top, left to right within a row, and the first
    // match is kept.
    DibImage templ;
    Noise(templ, 3, 2, 1);
    DibImage capture;
    Fill(capture, 20, 12, kBlack);
    Paste(capture, templ, 12, 3);
    Paste(capture, templ, 2, 6);
    POINT out = kUntouched;
    ASSERT_TRUE(MatchTemplateImage(capture, templ, 0, out));
    ExpectPoint(out, 12 + 1, 3 + 1);  // the upper one, although further right

    // Both copies now share row 3, and the one at column 4 is reached first.
    Paste(capture, templ, 4, 3);  // same row, further left
    ASSERT_TRUE(MatchTemplateImage(capture, templ, 0, out));
    ExpectPoint(out, 4 + 1, 3 + 1);
}

TEST(MatchTemplate, CentreHalvesTruncate)
{
    // Each case gives a template size and the centre expected for a paste at (10, 20). 23 x 23
    // gives 10 + 11 = 21 and 20 + 11 = 31, and 1 x 1 reports the paste corner itself.
    const struct {
        int32_t w, h;
        LONG cx, cy;
    } cases[] = {{23, 23, 21, 31}, {12, 27, 16, 33}, {1, 1, 10, 20}, {2, 2, 11, 21}};
    for (const auto& c : cases) {
        DibImage templ, capture;
        Noise(templ, c.w, c.h, 7);
        Noise(capture, 100, 100, 8);
        Paste(capture, templ, 10, 20);
        POINT out = kUntouched;
        ASSERT_TRUE(MatchTemplateImage(capture, templ, 0, out)) << c.w << "x" << c.h;
        ExpectPoint(out, c.cx, c.cy);
    }
}

TEST(MatchTemplate, EachChannelMustLieWithinTheTolerance)
{
    DibImage templ, capture;
    Fill(templ, 1, 1, RGB(100, 100, 100));
    // Every channel must differ by at most the tolerance. At 5, the pixel 105, 95, 105 passes
    // against 100, but a single channel 6 away fails. A negative tolerance rejects even an
    // identical pixel, and the int32_t extremes act like any large positive or negative value.
    const struct {
        COLORREF pixel;
        int32_t tolerance;
        bool found;
    } cases[] = {
        {RGB(100, 100, 100), 0, true},   {RGB(101, 100, 100), 0, false}, {RGB(105, 95, 105), 5, true},
        {RGB(106, 100, 100), 5, false},  {RGB(100, 94, 100), 5, false},  {RGB(100, 100, 106), 5, false},
        {RGB(100, 100, 100), -1, false}, {RGB(0, 255, 0), 255, true},   {RGB(0, 255, 0), 2147483647, true},
        {RGB(100, 100, 100), -2147483647 - 1, false}};
    for (const auto& c : cases) {
        Fill(capture, 1, 1, c.pixel);
        POINT out = kUntouched;
        EXPECT_EQ(MatchTemplateImage(capture, templ, c.tolerance, out), c.found)
            << GetRValue(c.pixel) << "," << GetGValue(c.pixel) << "," << GetBValue(c.pixel) << " t " << c.tolerance;
    }
}

TEST(MatchTemplate, TooLargeTemplatesAreNeverFoundAndOutKeepsItsValue)
{
    DibImage capture, wide, tall, same;
    Noise(capture, 6, 4, 3);
    Noise(wide, 7, 1, 3);
    Noise(tall, 1, 5, 3);
    // Both oversized templates fail and out keeps the sentinel. The same-sized template has one
    // candidate, whose centre is (6 / 2, 4 / 2) = (3, 2).
    POINT out = kUntouched;
    EXPECT_FALSE(MatchTemplateImage(capture, wide, 255, out));
    EXPECT_FALSE(MatchTemplateFuzzyImage(capture, tall, 255, 100, out));
    ExpectPoint(out, kUntouched.x, kUntouched.y);
    // A template as large as the capture has exactly one candidate.
    Noise(same, 6, 4, 3);
    EXPECT_TRUE(MatchTemplateImage(capture, same, 0, out));
    ExpectPoint(out, 3, 2);
    // An empty picture on either side finds nothing.
    DibImage empty;
    EXPECT_FALSE(MatchTemplateImage(capture, empty, 0, out));
    EXPECT_FALSE(MatchTemplateImage(empty, same, 0, out));
}

TEST(MatchTemplate, AMismatchInTheLastPixelRejectsTheCandidate)
{
    DibImage templ, capture;
    Noise(templ, 4, 3, 5);
    Fill(capture, 10, 10, kBlack);
    Paste(capture, templ, 3, 3);
    const COLORREF last = At(templ, 3, 2);
    // Flipping the top bit of red moves that channel by exactly 128 in the bottom-right template
    // pixel. Tolerance 10 rejects the only copy and 128 accepts it.
    Put(capture, 3 + 3, 3 + 2, RGB(GetRValue(last) ^ 0x80, GetGValue(last), GetBValue(last)));
    POINT out = kUntouched;
    EXPECT_FALSE(MatchTemplateImage(capture, templ, 10, out));
    EXPECT_TRUE(MatchTemplateImage(capture, templ, 128, out));
}

// ---- Fuzzy matching

TEST(FuzzyAllowance, PercentOfThePixelCountInSinglePrecisionTruncated)
{
    // The allowance is percent x pixel count / 100, truncated toward zero. 15 % of 23 x 23 = 529
    // is 79.35, kept as 79, and -15 % gives -79. Results beyond int32_t are held at its largest
    // and smallest values, as the last two cases show.
    EXPECT_EQ(FuzzyAllowance(15, 529), 79);   // 79.35
    EXPECT_EQ(FuzzyAllowance(0, 529), 0);
    EXPECT_EQ(FuzzyAllowance(100, 10), 10);
    EXPECT_EQ(FuzzyAllowance(15, 121), 18);   // 18.15
    // 0.29 x 100 is 28.999999999999996 in double; rounded to single precision it is 29.
    EXPECT_EQ(FuzzyAllowance(29, 100), 29);
    EXPECT_EQ(FuzzyAllowance(-15, 529), -79);
    EXPECT_EQ(FuzzyAllowance(2147483647, 2147483647), 2147483647);
    EXPECT_EQ(FuzzyAllowance(-2147483647 - 1, 2147483647), -2147483647 - 1);
}

// A 23 x 23 template at 15 % allows 79 differing pixels: 79 pass, 80 do not.
TEST(MatchTemplateFuzzy, SeventyNineOfFiveHundredTwentyNinePixelsMayDiffer)
{
    DibImage templ;
    Noise(templ, 23, 23, 11);
    for (int bad : {0, 1, 79, 80, 200}) {
        DibImage capture;
        Fill(capture, 40, 30, kBlack);
        Paste(capture, templ, 5, 4);
        // Spoil "bad" pixels, spread from the last one backwards, each in one channel only.
        for (int i = 0; i < bad; ++i) {
            // i * 2 % 529 binds as (i * 2) % 529. With i below 200 that is just 2i, so index walks
            // 528, 526, ... and every spoilt pixel is distinct. XOR with 0xC0 moves green by at
            // least 64, always beyond the tolerance of 25.
            const int index = 528 - i * 2 % 529;
            const int x = index % 23, r = index / 23;
            const COLORREF c = At(templ, x, r);
            Put(capture, 5 + x, 4 + r, RGB(GetRValue(c), GetGValue(c) ^ 0xC0, GetBValue(c)));
        }
        POINT out = kUntouched;
        // Found only while at most 79 pixels are spoilt. The centre is the paste corner plus 23 /
        // 2 = 11 on each axis.
        EXPECT_EQ(MatchTemplateFuzzyImage(capture, templ, 25, 15, out), bad <= 79) << bad;
        if (bad <= 79) ExpectPoint(out, 5 + 11, 4 + 11);
    }
}

TEST(MatchTemplateFuzzy, ZeroPercentBehavesLikeTheExactMatcher)
{
    DibImage templ;
    Noise(templ, 5, 4, 21);
    // Per seed, the copy moves to column seed and row seed % 7, both inside the 30 x 20 capture
    // for a 5 x 4 template. XOR with seed & 7 moves red by at most 7, so some copies fall within
    // tolerance 3 and some do not. Either way, both matchers must agree on the answer and the
    // point.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        DibImage capture;
        Noise(capture, 30, 20, 100 + seed);
        // Plant a copy with one slightly-off pixel, sometimes within the tolerance.
        Paste(capture, templ, static_cast<int32_t>(seed), static_cast<int32_t>(seed % 7));
        const COLORREF c = At(templ, 2, 2);
        Put(capture, static_cast<int32_t>(seed) + 2, static_cast<int32_t>(seed % 7) + 2,
            RGB(GetRValue(c) ^ (seed & 7), GetGValue(c), GetBValue(c)));
        POINT exact = kUntouched, fuzzy = kUntouched;
        const bool e = MatchTemplateImage(capture, templ, 3, exact);
        const bool f = MatchTemplateFuzzyImage(capture, templ, 3, 0, fuzzy);
        EXPECT_EQ(e, f) << seed;
        // When nothing is found, both outs keep the sentinel, so the point comparison holds in
        // that case too.
        EXPECT_TRUE(exact.x == fuzzy.x && exact.y == fuzzy.y) << seed;
    }
}

TEST(MatchTemplateFuzzy, TheFirstPlaceWithinTheAllowanceWinsNotTheBest)
{
    DibImage templ;
    Noise(templ, 10, 10, 31);  // 100 pixels, 20 % allows 20
    DibImage capture;
    Fill(capture, 40, 30, kBlack);
    Paste(capture, templ, 25, 15);  // perfect, but lower
    Paste(capture, templ, 2, 2);    // upper copy with 20 spoilt pixels
    // Spoils the copy's top two rows, 20 pixels, which is exactly the allowance for 100 pixels at
    // 20 %.
    for (int i = 0; i < 20; ++i) Put(capture, 2 + i % 10, 2 + i / 10, RGB(1, 2, 3));
    POINT out = kUntouched;
    // The upper copy is reached first in scan order and its 20 differences are allowed, so it wins
    // over the perfect lower copy.
    ASSERT_TRUE(MatchTemplateFuzzyImage(capture, templ, 0, 20, out));
    ExpectPoint(out, 2 + 5, 2 + 5);
    // One more spoilt pixel and only the perfect copy remains.
    Put(capture, 2 + 9, 2 + 9, RGB(1, 2, 3));
    // With 21 differences the upper copy is rejected, and the scan goes on to the perfect copy,
    // whose centre is (30, 20).
    ASSERT_TRUE(MatchTemplateFuzzyImage(capture, templ, 0, 20, out));
    ExpectPoint(out, 25 + 5, 15 + 5);
}

TEST(MatchTemplateFuzzy, ANegativeAllowanceFindsNothing)
{
    DibImage templ;
    Noise(templ, 3, 3, 1);
    // The template is matched against itself, so only the allowance decides the result.
    POINT out = kUntouched;
    EXPECT_FALSE(MatchTemplateFuzzyImage(templ, templ, 0, -15, out));  // -1.35 -> -1
    ExpectPoint(out, kUntouched.x, kUntouched.y);
    EXPECT_TRUE(MatchTemplateFuzzyImage(templ, templ, 0, -1, out));  // -0.09 -> 0: exact only
    ExpectPoint(out, 1, 1);
}

// ---- Palette pictures

TEST(MatchTemplate, PalettePicturesCompareExactColoursWhateverTheTolerance)
{
    // Palette pictures compare the colour each index looks up, not the index, and ignore the
    // tolerance. RGBQUAD holds blue, green, red, so entry 9 is RGB(30, 20, 10), the same colour as
    // the template's entry 4.
    DibImage capture, templ;
    Indexed(capture, 8, 6, 8);
    Indexed(templ, 2, 2, 8);
    RGBQUAD* cp = capture.GetPalette();
    cp[9] = RGBQUAD{10, 20, 30, 0};
    cp[10] = RGBQUAD{10, 20, 31, 0};  // one off in red
    templ.GetPalette()[4] = RGBQUAD{10, 20, 30, 0};
    // SetPixelIndex counts rows from the bottom, as the stored rows are, so row r from the top of
    // the 6-row capture is y = 5 - r.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) templ.SetPixelIndex(x, y, 4);
    // Rows from the top 1..2, columns 5..6 hold the colour through another index.
    for (int r = 1; r <= 2; ++r)
        for (int x = 5; x <= 6; ++x) capture.SetPixelIndex(x, 5 - r, 9);
    // An earlier place where the colour is one off: not a match even at a huge tolerance.
    for (int r = 0; r <= 1; ++r)
        for (int x = 0; x <= 1; ++x) capture.SetPixelIndex(x, 5 - r, 10);
    POINT out = kUntouched;
    // The 2 x 2 copy covers columns 5..6 and top rows 1..2, so its centre is (6, 2). The one-off
    // block at the top-left comes first in scan order but is skipped even at tolerance 255.
    ASSERT_TRUE(MatchTemplateImage(capture, templ, 255, out));
    ExpectPoint(out, 6, 2);
    ASSERT_TRUE(MatchTemplateFuzzyImage(capture, templ, 255, 100, out));
    ExpectPoint(out, 6, 2);

    // A direct-colour template against a palette capture also compares through the palette.
    DibImage direct;
    Fill(direct, 2, 2, RGB(30, 20, 10));
    out = kUntouched;
    ASSERT_TRUE(MatchTemplateImage(capture, direct, 0, out));
    ExpectPoint(out, 6, 2);
}

// ---- Counting

TEST(CountColour, CountsPixelsWithinTheTolerancePerChannel)
{
    DibImage image;
    Fill(image, 4, 3, kBlack);
    Put(image, 0, 0, RGB(10, 228, 32));
    Put(image, 1, 0, RGB(11, 223, 27));
    Put(image, 3, 2, RGB(0, 218, 22));
    // The target is RGB(5, 223, 27). The first and third pixels are 5 off in each channel and the
    // second is 6 off in red, so tolerance 5 counts 2 and tolerance 6 counts 3. The other 9 pixels
    // are black.
    EXPECT_EQ(CountColourImage(image, RGB(5, 223, 27), 5), 2);
    EXPECT_EQ(CountColourImage(image, RGB(5, 223, 27), 6), 3);
    EXPECT_EQ(CountColourImage(image, kBlack, 0), 9);
    EXPECT_EQ(CountColourImage(image, kBlack, -1), 0);
    DibImage empty;
    EXPECT_EQ(CountColourImage(empty, kBlack, 255), 0);
}

TEST(CountColour, PalettePicturesAreCountedThroughTheirPalette)
{
    DibImage image;
    Indexed(image, 5, 2, 4);
    // Entry 3 is RGB(5, 223, 27), 5 off per channel from the target. Both pixels that use it count
    // at tolerance 5 and neither counts at 4.
    image.GetPalette()[3] = RGBQUAD{27, 223, 5, 0};
    image.SetPixelIndex(4, 1, 3);
    image.SetPixelIndex(0, 0, 3);
    EXPECT_EQ(CountColourImage(image, RGB(10, 228, 32), 5), 2);
    EXPECT_EQ(CountColourImage(image, RGB(10, 228, 32), 4), 0);
}

// ---- Binarisation

TEST(Binarise, EveryPixelBecomesExactlyInkOrBackground)
{
    DibImage image;
    Noise(image, 9, 5, 77);
    Put(image, 2, 2, RGB(250, 250, 240));
    Put(image, 8, 4, RGB(255, 255, 255));
    // A 9-pixel row takes 27 bytes and is padded to 28, so byte 27 of the bottom row is padding.
    const uint8_t padding = image.GetBits(0)[27];
    const int32_t inkPixels = CountColourImage(image, kWhite, 15);
    // Binarisation turns each pixel within 15 of the first colour into that colour and every other
    // pixel into the second. It returns how many became the first colour, so it must equal the
    // count taken before.
    EXPECT_EQ(BinariseImage(image, kWhite, kBlack, 15), inkPixels);
    EXPECT_GE(inkPixels, 2);
    EXPECT_EQ(CountColourImage(image, kWhite, 0) + CountColourImage(image, kBlack, 0), 45);
    EXPECT_EQ(CountColourImage(image, kWhite, 0), inkPixels);
    EXPECT_EQ(At(image, 2, 2), kWhite);
    EXPECT_EQ(image.GetBits(0)[27], padding);  // padding is not a pixel
}

TEST(Binarise, WithNoInkNearbyEverythingIsBackground)
{
    DibImage image;
    Fill(image, 3, 3, RGB(100, 100, 100));
    // The grey is 64 away from the ink colour in red, beyond 25, so every pixel becomes the white
    // background and none is counted.
    EXPECT_EQ(BinariseImage(image, RGB(36, 35, 35), kWhite, 25), 0);
    EXPECT_EQ(CountColourImage(image, kWhite, 0), 9);
    DibImage empty;
    EXPECT_EQ(BinariseImage(empty, kWhite, kBlack, 0), 0);
}

TEST(Binarise, PalettePicturesAreWrittenThroughTheNearestEntry)
{
    DibImage image;
    Indexed(image, 4, 1, 1);
    RGBQUAD* palette = image.GetPalette();
    palette[0] = RGBQUAD{10, 10, 10, 0};     // near black
    palette[1] = RGBQUAD{240, 240, 240, 0};  // near white
    image.SetPixelIndex(1, 0, 1);
    // In a palette picture each pixel is written as the entry nearest its new colour. The 240
    // pixel is within 20 of white and keeps entry 1; the rest are nearest black, entry 0.
    EXPECT_EQ(BinariseImage(image, kWhite, kBlack, 20), 1);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(BinariseImage(image, kWhite, kBlack, 5), 0);  // 240 is 15 away: now all background
    EXPECT_EQ(image.GetPixelIndex(1, 0), 0);
}

// ---- Colour finding

class FindColour : public ::testing::Test {
protected:
    // Each test starts from a 12 x 12 black picture, and Find searches it for kInk, writing into
    // out.
    void SetUp() override { Fill(image, 12, 12, kBlack); }
    // bounds is left, top, right, bottom. Mode 0 scans columns and mode 1 scans rows, side picks
    // the end the scan starts from, and inclusive decides whether right and bottom are part of the
    // range.
    bool Find(RECT bounds, int32_t mode, int32_t side, bool inclusive, int32_t tolerance = 0)
    {
        return FindColourPixelImage(image, kInk, out, bounds, mode, side, inclusive, tolerance);
    }
    static constexpr COLORREF kInk = RGB(200, 10, 10);
    DibImage image;
    POINT out = kUntouched;
};

TEST_F(FindColour, ExtremeColumnAndTopmostRowWithinIt)
{
    Put(image, 3, 7, kInk);
    Put(image, 3, 2, kInk);
    Put(image, 4, 1, kInk);
    // Mode 0 takes the leftmost (side 0) or rightmost (side 1) column holding ink, then the
    // topmost ink within it. Column 3 gives (3, 2) and column 4 gives (4, 1).
    EXPECT_TRUE(Find({0, 0, 12, 12}, 0, 0, false));
    ExpectPoint(out, 3, 2);
    EXPECT_TRUE(Find({0, 0, 12, 12}, 0, 1, false));
    ExpectPoint(out, 4, 1);
}

TEST_F(FindColour, FirstRowFromTheTopOrTheBottomAtItsLeftmostPixel)
{
    Put(image, 6, 2, kInk);
    Put(image, 1, 2, kInk);
    Put(image, 8, 9, kInk);
    Put(image, 5, 9, kInk);
    // Mode 1 takes the top (side 0) or bottom (side 1) row holding ink, then the leftmost ink
    // within it.
    EXPECT_TRUE(Find({0, 0, 12, 12}, 1, 0, false));
    ExpectPoint(out, 1, 2);
    EXPECT_TRUE(Find({0, 0, 12, 12}, 1, 1, false));
    ExpectPoint(out, 5, 9);  // row 9, although row 2 has a pixel further left
}

TEST_F(FindColour, InclusiveFlagDecidesWhetherTheRightAndBottomEdgesCount)
{
    Put(image, 5, 5, kInk);
    // A one-pixel rectangle at (5, 5) holds that pixel only when inclusive. Exclusive, the range
    // is empty and the scan writes (-1, -1).
    EXPECT_TRUE(Find({5, 5, 5, 5}, 0, 0, true));
    ExpectPoint(out, 5, 5);
    EXPECT_FALSE(Find({5, 5, 5, 5}, 0, 0, false));
    ExpectPoint(out, -1, -1);
    // With the bottom edge excluded, only rows 0..4 are scanned and the ink in row 5 is missed.
    EXPECT_FALSE(Find({0, 0, 5, 5}, 1, 1, false));
    EXPECT_TRUE(Find({0, 0, 5, 5}, 1, 1, true));
}

TEST_F(FindColour, StartOutsideThePictureLeavesOutAsItWas)
{
    Put(image, 11, 11, kInk);
    // A start at or past the picture's width or height returns at once with out at the sentinel,
    // unlike the (-1, -1) written by a scan that ran.
    EXPECT_FALSE(Find({12, 0, 20, 5}, 0, 0, true));
    ExpectPoint(out, kUntouched.x, kUntouched.y);
    EXPECT_FALSE(Find({40, 40, 50, 50}, 1, 0, false));
    ExpectPoint(out, kUntouched.x, kUntouched.y);
    EXPECT_FALSE(Find({0, 12, 5, 20}, 1, 0, false));
    ExpectPoint(out, kUntouched.x, kUntouched.y);
    // Ends beyond the picture are clamped to it.
    EXPECT_TRUE(Find({0, 0, 1000, 1000}, 1, 1, true));
    ExpectPoint(out, 11, 11);
    // Even INT32_MAX as right and bottom is clamped to column and row 11.
    EXPECT_TRUE(Find({11, 11, 2147483647, 2147483647}, 0, 1, true));
    ExpectPoint(out, 11, 11);
}

TEST_F(FindColour, NegativeStartsAreTakenAsZero)
{
    Put(image, 0, 0, kInk);
    // A negative start, down to INT32_MIN, is raised to 0, so pixel (0, 0) is still reached.
    EXPECT_TRUE(Find({-5, -3, 2, 2}, 0, 0, false));
    ExpectPoint(out, 0, 0);
    EXPECT_TRUE(Find({-2147483647 - 1, -2147483647 - 1, 0, 0}, 1, 0, true));
    ExpectPoint(out, 0, 0);
}

TEST_F(FindColour, OtherModesScanNothingAndInvertedBoundsFindNothing)
{
    Put(image, 2, 2, kInk);
    // A mode or side other than 0 or 1 scans nothing, and a right or bottom before the start gives
    // an empty range. Each case fails, and out ends as (-1, -1) in the cases checked.
    EXPECT_FALSE(Find({0, 0, 12, 12}, 2, 0, false));
    ExpectPoint(out, -1, -1);
    EXPECT_FALSE(Find({0, 0, 12, 12}, 0, 2, false));
    EXPECT_FALSE(Find({0, 0, 12, 12}, -1, 1, false));
    EXPECT_FALSE(Find({6, 6, 1, 1}, 1, 0, true));
    EXPECT_FALSE(Find({6, 6, 1, 1}, 1, 1, true));
    EXPECT_FALSE(Find({6, 6, 1, 1}, 0, 1, true));
    ExpectPoint(out, -1, -1);
}

TEST_F(FindColour, ToleranceAppliesToDirectPicturesOnly)
{
    // This pixel is 3 off per channel from kInk, so it is found at tolerance 3 and not at 2.
    Put(image, 4, 4, RGB(203, 7, 13));
    EXPECT_FALSE(Find({0, 0, 12, 12}, 0, 0, false, 2));
    EXPECT_TRUE(Find({0, 0, 12, 12}, 0, 0, false, 3));
    ExpectPoint(out, 4, 4);

    DibImage indexed;
    Indexed(indexed, 4, 4, 8);
    // Entry 1 is RGB(203, 7, 13), 3 off from kInk, and entry 2 is kInk itself.
    indexed.GetPalette()[1] = RGBQUAD{13, 7, 203, 0};
    indexed.GetPalette()[2] = RGBQUAD{10, 10, 200, 0};
    indexed.SetPixelIndex(1, 3, 1);  // row 0 from the top
    indexed.SetPixelIndex(2, 0, 2);  // row 3 from the top
    POINT p = kUntouched;
    // Even at tolerance 255 the top-first row scan skips the near colour in the top row and stops
    // at the exact one in row 3.
    EXPECT_TRUE(FindColourPixelImage(indexed, kInk, p, {0, 0, 4, 4}, 1, 0, false, 255));
    ExpectPoint(p, 2, 3);
}

TEST(FindColourEmpty, AnEmptyPictureFindsNothing)
{
    DibImage empty;
    POINT out = kUntouched;
    // With an empty picture the search fails and out keeps the sentinel.
    EXPECT_FALSE(FindColourPixelImage(empty, kWhite, out, {0, 0, 5, 5}, 0, 0, true, 0));
    ExpectPoint(out, kUntouched.x, kUntouched.y);
}

}  // namespace
