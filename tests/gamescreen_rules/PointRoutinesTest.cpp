// Point arithmetic, the pointer's absolute coordinates, the button rules and the pause.
#include "gamescreen/PointRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// PointEquals compares x with x and y with y, so swapping the pair fails; PointDistance gives the
// straight-line length, as in a 3-4-5 triangle.
TEST(PointRoutines, PointsAndRectangles)
{
    EXPECT_TRUE(PointEquals(3, 4, 3, 4));
    EXPECT_FALSE(PointEquals(3, 4, 4, 3));
    EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(PointDistance(10, 10, 10, 25), 15.0f);
    // Far apart points stay far apart: a 32-bit sum of squares would wrap here.
    EXPECT_FLOAT_EQ(PointDistance(0, 0, 50000, 50000), static_cast<float>(std::sqrt(5000000000.0)));
    EXPECT_FLOAT_EQ(PointDistance(50000, 0, 0, 0), 50000.0f);
    // Each axis spans INT32_MAX - INT32_MIN = 4294967295, which does not fit in an int, so the
    // differences must be taken in a wider type before squaring.
    EXPECT_FLOAT_EQ(PointDistance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
                    static_cast<float>(std::sqrt(2.0) * 4294967295.0));
    // NormaliseRect moves the rectangle to the origin and keeps its size: 20 wide, 30 high.
    const RECT n = NormaliseRect(RECT{10, 20, 30, 50});
    EXPECT_EQ(n.left, 0);
    EXPECT_EQ(n.top, 0);
    EXPECT_EQ(n.right, 20);
    EXPECT_EQ(n.bottom, 30);
    // OffsetRectX moves only left and right, and OffsetRectY moves only top and bottom; the other
    // pair keeps its values.
    const RECT x = OffsetRectX(RECT{1, 2, 3, 4}, 10), y = OffsetRectY(RECT{1, 2, 3, 4}, -10);
    EXPECT_EQ(x.left, 11);
    EXPECT_EQ(x.right, 13);
    EXPECT_EQ(x.top, 2);
    EXPECT_EQ(y.top, -8);
    EXPECT_EQ(y.bottom, -6);
    EXPECT_EQ(y.left, 1);
}

TEST(PointRoutines, BothFarEdgesOfTheWindowCountAsInside)
{
    // Both ends are inclusive: 0..800 and 0..600 are inside, and one step beyond either end is
    // outside.
    EXPECT_TRUE(PointInSize(0, 0, 800, 600));
    EXPECT_TRUE(PointInSize(800, 600, 800, 600));
    EXPECT_FALSE(PointInSize(-1, 0, 800, 600));
    EXPECT_FALSE(PointInSize(0, -1, 800, 600));
    EXPECT_FALSE(PointInSize(801, 0, 800, 600));
    EXPECT_FALSE(PointInSize(0, 601, 800, 600));
}

TEST(PointRoutines, AbsoluteCoordinatesAreScaledOverTheScreenAndTruncated)
{
    // 65535 / 1919 × 960 = 32784.58, truncated to 32784. The last pixel (size - 1) always maps to
    // exactly 65535.
    EXPECT_EQ(AbsoluteMouseCoordinate(960, 1920), 32784);
    EXPECT_EQ(AbsoluteMouseCoordinate(540, 1080), 32797);
    EXPECT_EQ(AbsoluteMouseCoordinate(1919, 1920), 65535);
    EXPECT_EQ(AbsoluteMouseCoordinate(1079, 1080), 65535);
    EXPECT_EQ(AbsoluteMouseCoordinate(0, 1280), 0);
    // 65535 / 1279 x 640 = 32793.6...
    EXPECT_EQ(AbsoluteMouseCoordinate(640, 1280), 32793);
}

TEST(PointRoutines, SwappedButtonsTradePrimaryAndSecondary)
{
    // Only a swapped mouse trades primary and secondary; the middle button never changes.
    EXPECT_EQ(PhysicalButton(kPrimaryButton, false), kPrimaryButton);
    EXPECT_EQ(PhysicalButton(kPrimaryButton, true), kSecondaryButton);
    EXPECT_EQ(PhysicalButton(kSecondaryButton, true), kPrimaryButton);
    EXPECT_EQ(PhysicalButton(kMiddleButton, true), kMiddleButton);
    EXPECT_EQ(HeldButtonVirtualKey(kPrimaryButton, false), 0x01);
    EXPECT_EQ(HeldButtonVirtualKey(kSecondaryButton, false), 0x02);
    EXPECT_EQ(HeldButtonVirtualKey(kPrimaryButton, true), 0x02);
    EXPECT_EQ(HeldButtonVirtualKey(kSecondaryButton, true), 0x01);
    // These are the Windows mouse-input down and up flags for the left, right and middle buttons.
    EXPECT_EQ(ButtonFlags(kPrimaryButton).down, 0x0002u);
    EXPECT_EQ(ButtonFlags(kPrimaryButton).up, 0x0004u);
    EXPECT_EQ(ButtonFlags(kSecondaryButton).down, 0x0008u);
    EXPECT_EQ(ButtonFlags(kSecondaryButton).up, 0x0010u);
    EXPECT_EQ(ButtonFlags(kMiddleButton).down, 0x0020u);
    EXPECT_EQ(ButtonFlags(kMiddleButton).up, 0x0040u);
}

TEST(PointRoutines, TheClickPointIsDrawnXFirstAndNeverOnTheFarEdges)
{
    std::vector<int> draws = {7, 100};
    size_t next = 0;
    // The first draw sets x and the second sets y, each taken modulo the box width or height of 6:
    // 7 % 6 = 1 gives x 11, and 100 % 6 = 4 gives y 24.
    const POINT p = RandomPointInBox(RECT{10, 20, 16, 26}, [&] { return draws[next++]; });
    EXPECT_EQ(p.x, 10 + 7 % 6);
    EXPECT_EQ(p.y, 20 + 100 % 6);
    for (int r = 0; r < 50; ++r) {
        const POINT q = RandomPointInBox(RECT{10, 20, 16, 26}, [r] { return r; });
        EXPECT_GE(q.x, 10);
        EXPECT_LE(q.x, 15);
        EXPECT_GE(q.y, 20);
        EXPECT_LE(q.y, 25);
    }
    // A box needs a positive width and a positive height. A zero-size box and an inverted one are
    // refused.
    EXPECT_TRUE(BoxIsClickable(RECT{0, 0, 1, 1}));
    EXPECT_FALSE(BoxIsClickable(RECT{0, 10, 0, 10}));
    EXPECT_FALSE(BoxIsClickable(RECT{5, 5, 4, 9}));
}

TEST(PointRoutines, ThePauseCountsUnsignedTicksAcrossTheWrap)
{
    uint32_t tick = 0;
    int idles = 0;
    // A zero wait returns before idling even once.
    WaitElapsed(0, [&] { return tick; }, [&] { ++idles; });
    EXPECT_EQ(idles, 0);

    // Starting 600 ms before the counter wraps, a wait of 1,204 ms lasts until 604 after it.
    tick = 0xFFFFFFFFu - 599;
    const uint32_t start = tick;
    // Elapsed time is the unsigned difference from start, so it stays right across the wrap. The
    // wait ends on the first 7 ms step that reaches 1204, and a tick below 1000 shows the counter
    // wrapped.
    WaitElapsed(1204, [&] { return tick; }, [&] { tick += 7; });
    EXPECT_GE(static_cast<uint32_t>(tick - start), 1204u);
    EXPECT_LT(static_cast<uint32_t>(tick - start), 1204u + 7u);
    EXPECT_LT(tick, 1000u);
}

}  // namespace
