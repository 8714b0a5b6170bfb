// Where the locator searches and what it lays out from the anchor.
#include "gamescreen/GameLayout.h"

#include <gtest/gtest.h>

namespace {

// Compares the four edges one by one, so a failure names the edge that differs.
void ExpectRect(RECT expected, RECT actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

TEST(GameLayout, ButtonRectanglesAreLaidOutFromTheAnchor)
{
    RECT rects[kButtonRectCount];
    // Each slot starts as -1, so a slot the layout never wrote would show up in the checks below.
    for (RECT& r : rects) r = RECT{-1, -1, -1, -1};
    LayoutButtonRectsFrom(186, 509, rects);
    ExpectRect({186 + 73, 509 - 119, 186 + 270, 509 + 2}, rects[0]);
    ExpectRect({186 + 90, 509 + 117, 186 + 310, 509 + 209}, rects[1]);
    ExpectRect({186 + 139, 509 + 302, 186 + 259, 509 + 331}, rects[2]);
    ExpectRect({186 - 35, 509 - 30, 186 + 114, 509 + 29}, rects[3]);
    ExpectRect({186 - 66, 509 - 62, 186 + 204, 509 + 79}, rects[4]);
    // Rectangles 5 and 6 get the fixed {0, 10, 0, 10} whatever the anchor is.
    ExpectRect({0, 10, 0, 10}, rects[5]);
    ExpectRect({0, 10, 0, 10}, rects[6]);
}

TEST(GameLayout, TheSearchAreasRotateWhileSearchingAndTrackOnceFound)
{
    // The first pass of a run searches area 1; the areas then run 1..6 and wrap.
    EXPECT_EQ(NextSearchArea(0, false), 1);
    int32_t area = 0;
    // area feeds each result into the next call, so the chain checks the wrap from 6 back to 1 on
    // the function's own output.
    for (int32_t expected : {1, 2, 3, 4, 5, 6, 1, 2}) EXPECT_EQ(area = NextSearchArea(area, false), expected);
    // Once found, every pass tracks; a miss after tracking starts over at area 1.
    EXPECT_EQ(NextSearchArea(3, true), kTrackingArea);
    EXPECT_EQ(NextSearchArea(kTrackingArea, true), kTrackingArea);
    // A miss while tracking restarts at area 1, not at the area that found the game.
    EXPECT_EQ(NextSearchArea(kTrackingArea, false), 1);
}

TEST(GameLayout, SearchAreasHalveTheWindowTowardZero)
{
    const int32_t w = 857, h = 685;  // halves 428 and 342
    const POINT last{300, 200};
    const struct {
        int32_t area;
        RECT rect;
    } cases[] = {
        {1, {0, 0, 428, 342}},   {2, {428, 0, 857, 342}},     {3, {0, 342, 428, 685}},
        {4, {428, 342, 857, 685}}, {5, {398, 0, 458, 685}},     {6, {0, 312, 857, 372}},
        {7, {275, 175, 325, 225}},
    };
    // Area 5 is a band 60 wide around the half width 428 (398 to 458); area 6 is 60 tall around
    // 342 (312 to 372); area 7 is 50 x 50 around the last point (300, 200).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        ExpectRect(c.rect, SearchAreaRect(c.area, w, h, last));
    }
    // The strip covers the 55 pixels left of the right edge, rows 70 to 375.
    ExpectRect({857 - 55, 70, 857, 375}, PageMarkerStrip(857));
}

TEST(GameLayout, EndOfGameChecksLieAroundTheHit)
{
    const POINT hit{560, 420};
    // All three rectangles are offsets from the hit (560, 420): the dark strip runs from x + 35 to
    // x + 140.
    ExpectRect({595, 412, 700, 430}, EndDarkStripRect(hit));
    ExpectRect({580, 432, 590, 448}, EndOrangeBelowRect(hit));
    ExpectRect({580, 397, 590, 413}, EndOrangeAboveRect(hit));
    // A window 900 wide: its third is 300.
    EXPECT_TRUE(EndButtonAtLeft(299, 900));
    // The test is strict: 299 < 900 / 3 = 300 holds, 300 does not.
    EXPECT_FALSE(EndButtonAtLeft(300, 900));
    // 902 / 3 truncates to 300 as well.
    EXPECT_FALSE(EndButtonAtLeft(300, 902));
}

TEST(GameLayout, CellsAndBoxes)
{
    const int32_t X = 469, Y = 559;
    // Cells are 40 pixels apart: (7, 7) lies 280 right of and 280 below (0, 0), and (1, 0) lies 40
    // below at the same x.
    const POINT first = CellCentre(X, Y, 0, 0), last = CellCentre(X, Y, 7, 7), eighth = CellCentre(X, Y, 1, 0);
    EXPECT_EQ(first.x, X + 15);
    EXPECT_EQ(first.y, Y - 309);
    EXPECT_EQ(last.x, X + 295);
    EXPECT_EQ(last.y, Y - 29);
    EXPECT_EQ(eighth.x, X + 15);
    EXPECT_EQ(eighth.y, Y - 269);
    // 19 x 21 pixels, two more below the centre than above.
    ExpectRect({first.x - 9, first.y - 9, first.x + 9, first.y + 11}, CellBox(first));
    // The cells rectangle is exactly the first cell's box joined to the last cell's box: X + 15 -
    // 9 = X + 6 and Y - 29 + 11 = Y - 18.
    ExpectRect({X + 6, Y - 318, X + 304, Y - 18}, BoardCellsRect(X, Y));
    ExpectRect({X - 4, Y - 327, X + 315, Y - 13}, BoardPictureRect(X, Y));
}

TEST(GameLayout, ClippingKeepsOnlyThePicturesPixels)
{
    RECT inside{10, 20, 30, 40};
    EXPECT_TRUE(ClipRectToSize(inside, 100, 50));
    ExpectRect({10, 20, 30, 40}, inside);
    RECT across{-5, -3, 120, 60};
    EXPECT_TRUE(ClipRectToSize(across, 100, 50));
    // Edges are clamped to the last pixel, 99 and 49, not to the width and height.
    ExpectRect({0, 0, 99, 49}, across);
    RECT beyond{100, 0, 140, 10};
    // A rectangle starting at x = 100 lies wholly outside a width of 100, so nothing is left and
    // the call returns false.
    EXPECT_FALSE(ClipRectToSize(beyond, 100, 50));
    RECT above{0, -20, 10, -1};
    EXPECT_FALSE(ClipRectToSize(above, 100, 50));
    RECT anyInEmpty{0, 0, 0, 0};
    EXPECT_FALSE(ClipRectToSize(anyInEmpty, 0, 0));
}

}  // namespace
