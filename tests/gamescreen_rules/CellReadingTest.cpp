// The cell decision on in-memory sample boxes, with the edge cases of the colour rules.
#include "gamescreen/CellReading.h"
#include "gamescreen/PictureReads.h"

#include "../imaging/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF kGround = RGB(40, 30, 50);
constexpr COLORREF kGreen = RGB(5, 223, 27);
constexpr COLORREF kRed = RGB(253, 27, 56);
constexpr COLORREF kPurple = RGB(239, 15, 239);
constexpr COLORREF kWhiteGem = RGB(254, 254, 254);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTint = RGB(181, 221, 234);

const RECT kBox{0, 0, 18, 20};  // 19 x 21 = 399 pixels

struct Box {
    DibImage image;
    int32_t next = 0;
    Box() { fixtures::Fill(image, 19, 21, kGround); }
    // Paints the next n pixels in reading order.
    Box& Paint(int32_t n, COLORREF colour)
    {
        for (int32_t i = 0; i < n; ++i, ++next) fixtures::Put(image, next % 19, next / 19, colour);
        return *this;
    }
    crystals Decide() const
    {
        crystals cell;
        DecideCell(cell, [&](COLORREF c, int32_t t) { return CountColourInImageRect(image, kBox, c, t); });
        return cell;
    }
};

void ExpectCell(const crystals& cell, CellColour colour, uint8_t special, uint8_t hyper)
{
    EXPECT_EQ(cell.colour, colour);
    EXPECT_EQ(cell.special, special);
    EXPECT_EQ(cell.hyper, hyper);
    EXPECT_EQ(cell.matched, 0);
}

TEST(CellReading, TheOrderOfTheColoursDecidesNotTheCounts)
{
    // One green pixel among many red ones: green is tested first.
    ExpectCell(Box().Paint(200, kRed).Paint(1, kGreen).Decide(), kColourGreen, 0, 0);
    ExpectCell(Box().Paint(20, kRed).Decide(), kColourRed, 0, 0);
    ExpectCell(Box().Decide(), kColourNone, 0, 0);
}

TEST(CellReading, AGemOnlyNearItsReferenceIsSpecial)
{
    ExpectCell(Box().Paint(100, RGB(250, 30, 60)).Decide(), kColourRed, 1, 0);
    ExpectCell(Box().Paint(100, RGB(250, 30, 60)).Paint(1, kRed).Decide(), kColourRed, 0, 0);
    // Purple has the wider tolerance of 10; 11 off is nothing.
    ExpectCell(Box().Paint(10, RGB(229, 25, 249)).Decide(), kColourPurple, 1, 0);
    ExpectCell(Box().Paint(10, RGB(228, 15, 239)).Decide(), kColourNone, 0, 0);
    // A channel 6 off the green reference is not green.
    ExpectCell(Box().Paint(10, RGB(11, 223, 27)).Decide(), kColourNone, 0, 0);
    ExpectCell(Box().Paint(10, RGB(10, 228, 32)).Decide(), kColourGreen, 1, 0);
}

TEST(CellReading, WhiteNeedsExactPixels)
{
    ExpectCell(Box().Paint(6, kWhiteGem).Paint(50, kTint).Decide(), kColourWhite, 0, 0);
    ExpectCell(Box().Paint(5, kWhiteGem).Decide(), kColourNone, 0, 0);
    ExpectCell(Box().Paint(151, kWhite).Decide(), kColourWhite, 0, 0);
    // Exactly 150 pure white pixels: not white, and with a tint still no hypercube, because
    // 150 pixels are near white.
    ExpectCell(Box().Paint(150, kWhite).Decide(), kColourNone, 0, 0);
    ExpectCell(Box().Paint(150, kWhite).Paint(5, kTint).Decide(), kColourNone, 0, 0);
}

TEST(CellReading, AHypercubeShowsATintAndLittleWhite)
{
    ExpectCell(Box().Paint(1, RGB(175, 116, 176)).Paint(5, kWhite).Decide(), kColourNone, 0, 1);
    ExpectCell(Box().Paint(1, RGB(233, 184, 172)).Paint(149, RGB(252, 252, 252)).Decide(), kColourNone, 0, 1);
    ExpectCell(Box().Paint(1, RGB(233, 184, 172)).Paint(150, RGB(252, 252, 252)).Decide(), kColourNone, 0, 0);
    ExpectCell(Box().Paint(30, RGB(176, 116, 176)).Decide(), kColourNone, 0, 0);
}

}  // namespace
