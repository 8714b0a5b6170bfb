// Counts, crops and template searches over rectangles of an in-memory picture, cut to it.
#include "gamescreen/PictureReads.h"

#include "../imaging/Fixtures.h"
#include "imaging/ImageOps.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGreen = RGB(5, 223, 27);
constexpr COLORREF kRed = RGB(253, 27, 56);

TEST(PictureReads, CountsOnlyThePartOfTheRectangleOnThePicture)
{
    DibImage image;
    fixtures::Fill(image, 10, 8, kGreen);
    EXPECT_EQ(CountColourInImageRect(image, RECT{0, 0, 9, 7}, kGreen, 0), 80);
    EXPECT_EQ(CountColourInImageRect(image, RECT{-5, -5, 2, 1}, kGreen, 0), 6);
    EXPECT_EQ(CountColourInImageRect(image, RECT{8, 6, 30, 30}, kGreen, 0), 4);
    EXPECT_EQ(CountColourInImageRect(image, RECT{10, 0, 20, 5}, kGreen, 0), 0);
    fixtures::Put(image, 3, 2, kRed);
    EXPECT_EQ(CountColourInImageRect(image, RECT{3, 2, 3, 2}, kRed, 0), 1);
    EXPECT_EQ(CountColourInImageRect(image, RECT{3, 2, 3, 2}, kGreen, 0), 0);
    EXPECT_EQ(CountColourInImageRect(DibImage(), RECT{0, 0, 5, 5}, kGreen, 0), 0);
}

TEST(PictureReads, ACropHoldsTheRectanglesPixelsCutToThePicture)
{
    DibImage image, crop;
    fixtures::Noise(image, 30, 20, 5);
    ASSERT_TRUE(CropImage(image, RECT{4, 3, 12, 9}, crop));
    ASSERT_EQ(crop.GetWidth(), 9);
    ASSERT_EQ(crop.GetHeight(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(fixtures::At(crop, x, y), fixtures::At(image, x + 4, y + 3));
    ASSERT_TRUE(CropImage(image, RECT{25, -4, 40, 2}, crop));
    EXPECT_EQ(crop.GetWidth(), 5);
    EXPECT_EQ(crop.GetHeight(), 3);
    EXPECT_EQ(fixtures::At(crop, 0, 0), fixtures::At(image, 25, 0));
    EXPECT_FALSE(CropImage(image, RECT{30, 0, 40, 5}, crop));
    DibImage indexed;
    fixtures::Indexed(indexed, 8, 8, 8);
    EXPECT_FALSE(CropImage(indexed, RECT{0, 0, 3, 3}, crop));
}

TEST(PictureReads, ACropIntoItsOwnPictureHoldsTheSamePixelsAsACropIntoAnother)
{
    DibImage image, other;
    fixtures::Noise(image, 30, 20, 5);
    const RECT rect{4, 3, 12, 9};
    ASSERT_TRUE(CropImage(image, rect, other));
    ASSERT_TRUE(CropImage(image, rect, image));
    ASSERT_EQ(image.GetWidth(), other.GetWidth());
    ASSERT_EQ(image.GetHeight(), other.GetHeight());
    for (int y = 0; y < other.GetHeight(); ++y)
        for (int x = 0; x < other.GetWidth(); ++x) EXPECT_EQ(fixtures::At(image, x, y), fixtures::At(other, x, y));
    // A rectangle off the picture leaves it as it was.
    EXPECT_FALSE(CropImage(image, RECT{40, 0, 50, 5}, image));
    EXPECT_EQ(image.GetWidth(), other.GetWidth());
    EXPECT_EQ(fixtures::At(image, 8, 6), fixtures::At(other, 8, 6));
}

TEST(PictureReads, ATemplateIsFoundAsInACropOfTheRectangle)
{
    DibImage image, templ;
    fixtures::Noise(image, 60, 40, 9);
    fixtures::Noise(templ, 5, 4, 77);
    fixtures::Paste(image, templ, 31, 17);
    fixtures::Paste(image, templ, 8, 30);
    POINT out{-7, -7};
    // The first match in reading order within the rectangle, centre in the picture's coordinates.
    ASSERT_TRUE(FindTemplateInImageRect(image, templ, RECT{0, 0, 59, 39}, 0, -1, out));
    EXPECT_EQ(out.x, 31 + 2);
    EXPECT_EQ(out.y, 17 + 2);
    ASSERT_TRUE(FindTemplateInImageRect(image, templ, RECT{0, 20, 59, 39}, 0, -1, out));
    EXPECT_EQ(out.x, 8 + 2);
    EXPECT_EQ(out.y, 30 + 2);
    // A rectangle reaching past the picture is cut to it: the lower match still lies inside.
    ASSERT_TRUE(FindTemplateInImageRect(image, templ, RECT{-20, 25, 20, 90}, 0, 0, out));
    EXPECT_EQ(out.x, 10);
    // Not wholly inside the rectangle, or nothing of it on the picture: out stays.
    out = POINT{-7, -7};
    EXPECT_FALSE(FindTemplateInImageRect(image, templ, RECT{33, 0, 59, 39}, 0, -1, out));
    EXPECT_FALSE(FindTemplateInImageRect(image, templ, RECT{60, 0, 90, 39}, 0, -1, out));
    EXPECT_EQ(out.x, -7);
    EXPECT_EQ(out.y, -7);
}

}  // namespace
