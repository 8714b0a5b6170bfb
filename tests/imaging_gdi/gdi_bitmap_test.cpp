// The imaging layer on real GDI bitmaps of 8, 16, 24 and 32 bits per pixel: conversion into
// pictures and back, crops, matching, counting, binarisation, colour finding, signatures,
// resources, frames and BMP files.
#include "GdiFixtures.h"
#include "test_resources.h"

#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/Match.h"
#include "imaging/Signature.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace gdi_fixtures;

namespace {

// A sentinel that no search returns here, used to show that a miss leaves the out point unwritten.
const POINT kUntouched = {-77, -88};
const int32_t kDepths[] = {8, 16, 24, 32};

// A pattern that every depth holds exactly (at most 64 colours, channels from Safe).
COLORREF Pattern(int32_t x, int32_t r) { return RGB(Safe(x), Safe(r), Safe(x / 4 + r / 4)); }

// Reads each pen back through GetObjectA as a LOGPEN and expects a solid one-pixel pen of exactly
// its colour.
TEST(Pens, GreenAndRedArePlainOnePixelPens)
{
    const struct {
        HPEN pen;
        COLORREF colour;
    } cases[] = {{g_penGreen, RGB(0, 255, 0)}, {g_penRed, RGB(255, 0, 0)}};
    for (const auto& c : cases) {
        LOGPEN record{};
        ASSERT_EQ(GetObjectA(c.pen, sizeof record, &record), static_cast<int>(sizeof record));
        EXPECT_EQ(record.lopnStyle, static_cast<UINT>(PS_SOLID));
        EXPECT_EQ(record.lopnWidth.x, 1);
        EXPECT_EQ(record.lopnColor, c.colour);
    }
}

// Converted 16, 24 and 32-bit sources all come out as 24-bit pictures, while an 8-bit one stays an
// 8-bit palette picture.
TEST(DibFromGdi, EveryDepthConvertsWithItsPixelsTopRowLast)
{
    for (int32_t bpp : kDepths) {
        OwnedBitmap bitmap = MakeDib(bpp, 9, 6, Pattern);
        ASSERT_TRUE(bitmap) << bpp;
        DibImage image;
        ASSERT_TRUE(image.CreateFromHBITMAP(bitmap.Get())) << bpp;
        EXPECT_EQ(image.GetWidth(), 9);
        EXPECT_EQ(image.GetHeight(), 6);
        EXPECT_EQ(image.GetBpp(), bpp == 8 ? 8 : 24) << bpp;
        EXPECT_EQ(image.IsIndexed(), bpp == 8) << bpp;
        // Stored rows are padded to four bytes: 9 pixels at 1 byte give 9, rounded up to 12; at 3
        // bytes they give 27, rounded up to 28.
        EXPECT_EQ(image.GetEffWidth(), bpp == 8 ? 12u : 28u);
        for (int32_t r = 0; r < 6; ++r)
            for (int32_t x = 0; x < 9; ++x) ASSERT_EQ(fixtures::At(image, x, r), Pattern(x, r)) << bpp << " " << x << "," << r;
        // The bottom stored row is the picture's last row.
        if (bpp != 8) {
            // Stored row 0 is the bottom of the picture and holds blue, green, red in that order,
            // hence the reversed byte indices.
            const uint8_t* bottom = image.GetBits(0);
            EXPECT_EQ(RGB(bottom[2], bottom[1], bottom[0]), Pattern(0, 5));
        }
    }
}

TEST(DibFromGdi, MonochromeBitmapBecomesAOneBitPalettePicture)
{
    // 10 x 2, one bit per pixel, rows of 2 bytes padded to 16 bits: top row 1000000001, bottom 0110000000.
    const uint8_t rows[] = {0x80, 0x40, 0x60, 0x00};
    // CreateBitmap with one plane and one bit per pixel makes a monochrome device bitmap from the
    // rows above.
    OwnedBitmap mono(CreateBitmap(10, 2, 1, 1, rows));
    ASSERT_TRUE(mono);
    DibImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(mono.Get()));
    EXPECT_EQ(image.GetBpp(), 1);
    EXPECT_EQ(image.GetHeader().biClrUsed, 2u);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // Set bits read back white and clear bits black: (0,0) and (9,0) are set, (1,0) is clear,
    // (1,1) is set and (3,1) is clear.
    EXPECT_EQ(fixtures::At(image, 0, 0), white);
    EXPECT_EQ(fixtures::At(image, 1, 0), black);
    EXPECT_EQ(fixtures::At(image, 9, 0), white);
    EXPECT_EQ(fixtures::At(image, 1, 1), white);
    EXPECT_EQ(fixtures::At(image, 3, 1), black);
    uint32_t signature = 0;
    EXPECT_TRUE(BitmapSignature(mono.Get(), signature));
    // As with the 8-bit case, a one-bit palette picture is not hashed, so the call succeeds with
    // the all-ones start value.
    EXPECT_EQ(signature, 0xFFFFFFFFu);
}

TEST(DibFromGdi, AGivenPaletteIsRealisedOnTheScreenAndLeavesDirectPixelsAlone)
{
    // A red and a blue entry, neither of which occurs in the pattern; the 32-bit source must keep
    // its own pixels regardless.
    HPALETTE palette = TwoEntryPalette(PALETTEENTRY{255, 0, 0, 0}, PALETTEENTRY{0, 0, 255, 0});
    ASSERT_NE(palette, nullptr);
    OwnedBitmap bitmap = MakeDib(32, 6, 5, Pattern);
    DibImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(bitmap.Get(), palette));
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(fixtures::At(image, x, r), Pattern(x, r));
    DeleteObject(palette);
}

TEST(DibFromGdi, MissingOrForeignHandlesAreRefused)
{
    DibImage image;
    EXPECT_FALSE(image.CreateFromHBITMAP(nullptr));
    EXPECT_FALSE(image.IsValid());
    // A stock pen is a live GDI object but not a bitmap, so conversion must fail for it just as
    // for a null handle.
    EXPECT_FALSE(image.CreateFromHBITMAP(reinterpret_cast<HBITMAP>(GetStockObject(BLACK_PEN))));
    DibImage owner, ghost;
    OwnedBitmap bitmap = Solid(24, 2, 2, RGB(1, 2, 3));
    ASSERT_TRUE(owner.CreateFromHBITMAP(bitmap.Get()));
    // After Ghost the image refuses a new conversion, and that refusal must leave the owner's
    // picture intact.
    ghost.Ghost(&owner);
    EXPECT_FALSE(ghost.CreateFromHBITMAP(bitmap.Get()));
    EXPECT_TRUE(owner.IsValid());
}

// A hatched brush passed as a bitmap: GetObject describes it as a 1 x 4 picture (its style and
// colour land in the size fields) but GetDIBits cannot read it. The block made for it holds no
// pixels then, so nothing may read it: the image is empty and every reader finds nothing.
TEST(DibFromGdi, AFailedConversionLeavesNoPictureToRead)
{
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(1, 0, 0));
    ASSERT_NE(brush, nullptr);
    const auto notABitmap = reinterpret_cast<HBITMAP>(brush);
    BITMAP record{};
    // GetObjectA succeeds here with a positive size, so the failure checked below arises when the
    // pixels are read, not when the handle is described.
    ASSERT_NE(GetObjectA(notABitmap, sizeof record, &record), 0);
    ASSERT_GT(record.bmWidth, 0);
    ASSERT_GT(record.bmHeight, 0);

    DibImage image;
    EXPECT_FALSE(image.CreateFromHBITMAP(notABitmap));
    EXPECT_STREQ(image.GetLastError(), "GetDIBits failed");
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(image.IsIndexed());
    EXPECT_EQ(image.GetWidth(), 0);

    uint32_t signature = 0;
    EXPECT_FALSE(BitmapSignature(notABitmap, signature));
    EXPECT_EQ(signature, 0xFFFFFFFFu);
    OwnedBitmap binary = Solid(24, 1, 1, RGB(0, 0, 0));
    // binary starts out holding a bitmap, so finding it empty afterwards shows that the failure
    // clears the out handle.
    EXPECT_FALSE(BinariseBitmap(notABitmap, RGB(255, 255, 255), RGB(0, 0, 0), binary, 255));
    EXPECT_FALSE(binary);
    POINT out = kUntouched;
    // The shared tolerance is set before FindColourPixel so the outcome does not depend on a value
    // left by another test.
    g_matchTolerance = 0;
    EXPECT_FALSE(FindColourPixel(notABitmap, RGB(0, 0, 0), out, {0, 0, 0, 0}, 0, 0, true));
    EXPECT_TRUE(out.x == kUntouched.x && out.y == kUntouched.y);
    DeleteObject(brush);
}

TEST(DibToGdi, MakeBitmapWithAndWithoutAContext)
{
    OwnedBitmap source = MakeDib(32, 5, 4, Pattern);
    DibImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(source.Get()));

    // Without a device context the result is a 24-bit DIB section; with the screen context it is a
    // device bitmap, and both must read back as the source pixels.
    OwnedBitmap section = image.MakeBitmap(nullptr);
    ASSERT_TRUE(section);
    EXPECT_TRUE(IsDibSection(section.Get()));
    EXPECT_EQ(BitsPerPixel(section.Get()), 24);

    HDC screen = GetDC(nullptr);
    OwnedBitmap device = image.MakeBitmap(screen);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(device);

    // ReadPixels reads any depth through a 32-bit GetDIBits, so bitmaps of different formats
    // compare as plain colour vectors.
    const std::vector<COLORREF> expected = ReadPixels(source.Get());
    EXPECT_EQ(ReadPixels(section.Get()), expected);
    EXPECT_EQ(ReadPixels(device.Get()), expected);

    DibImage empty;
    EXPECT_FALSE(empty.MakeBitmap(nullptr));
}

TEST(DibToGdi, PalettePictureBecomesAPaletteSection)
{
    OwnedBitmap source = MakeDib(8, 4, 4, Pattern);
    DibImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(source.Get()));
    OwnedBitmap section = image.MakeBitmap(nullptr);
    // The palette picture makes an 8-bit section rather than a 24-bit one, with the same read-back
    // pixels.
    EXPECT_EQ(BitsPerPixel(section.Get()), 8);
    EXPECT_EQ(ReadPixels(section.Get()), ReadPixels(source.Get()));
}

// ---- Crops

TEST(CropBitmap, InclusiveRectanglesAndTheSourcePixels)
{
    for (int32_t bpp : kDepths) {
        OwnedBitmap source = MakeDib(bpp, 120, 60, Pattern);
        OwnedBitmap one;
        // Rectangles are inclusive on all sides: {10, 20, 10, 20} is the single pixel (10, 20).
        ASSERT_TRUE(CropBitmap(source.Get(), {10, 20, 10, 20}, one)) << bpp;
        int32_t w = 0, h = 0;
        std::vector<COLORREF> pixels = ReadPixels(one.Get(), &w, &h);
        EXPECT_EQ(w, 1);
        EXPECT_EQ(h, 1);
        ASSERT_EQ(pixels.size(), 1u);
        EXPECT_EQ(pixels[0], Pattern(10, 20)) << bpp;
        // The crop keeps the source's format.
        EXPECT_EQ(BitsPerPixel(one.Get()), bpp);

        OwnedBitmap block;
        // {0, 0, 99, 49} spans 100 x 50, and the last read-back pixel, index 49 * 100 + 99, is
        // source pixel (99, 49).
        ASSERT_TRUE(CropBitmap(source.Get(), {0, 0, 99, 49}, block));
        const BitmapSize size = GetBitmapSize(block.Get());
        EXPECT_EQ(size.width, 100);
        EXPECT_EQ(size.height, 50);
        pixels = ReadPixels(block.Get());
        EXPECT_EQ(pixels[49 * 100 + 99], Pattern(99, 49)) << bpp;
    }
}

TEST(CropBitmap, ReplacesWhatOutHeldAndCanCropInPlace)
{
    OwnedBitmap source = MakeDib(24, 30, 30, Pattern);
    OwnedBitmap out = Solid(24, 2, 2, RGB(0, 0, 0));
    HBITMAP previous = out.Get();
    // The 2 x 2 bitmap that out held is deleted when the crop replaces it.
    ASSERT_TRUE(CropBitmap(source.Get(), {5, 5, 14, 14}, out));
    EXPECT_FALSE(IsLiveGdiObject(previous));
    HBITMAP tenByTen = out.Get();
    // Crops out into itself: {2, 3, 4, 5} of the 10 x 10 crop taken at (5, 5) is 3 x 3 at source
    // (7, 8), and the 10 x 10 bitmap is released.
    ASSERT_TRUE(CropBitmap(out.Get(), {2, 3, 4, 5}, out));
    EXPECT_FALSE(IsLiveGdiObject(tenByTen));
    EXPECT_EQ(ReadPixels(out.Get())[0], Pattern(7, 8));
    EXPECT_EQ(GetBitmapSize(out.Get()).width, 3);
}

TEST(CropBitmap, NothingToCropLeavesOutEmpty)
{
    OwnedBitmap source = Solid(24, 10, 10, RGB(8, 8, 8));
    OwnedBitmap out = Solid(24, 1, 1, RGB(0, 0, 0));
    // A null source fails and also empties out, which held a bitmap before the call.
    EXPECT_FALSE(CropBitmap(nullptr, {0, 0, 1, 1}, out));
    EXPECT_FALSE(out);
    out = Solid(24, 1, 1, RGB(0, 0, 0));
    // Right 4 lies left of left 5, so the rectangle is empty and the crop fails.
    EXPECT_FALSE(CropBitmap(source.Get(), {5, 5, 4, 5}, out));
    EXPECT_FALSE(out);
    // Extents beyond 32 bits, which would wrap in 32-bit arithmetic.
    for (const RECT rect : {RECT{INT32_MIN, 0, INT32_MAX, 0}, RECT{0, 0, INT32_MAX, 0}, RECT{0, INT32_MIN, 0, 0},
                            RECT{-1, 0, INT32_MAX, 0}}) {
        // For example {0, 0, INT32_MAX, 0} is INT32_MAX + 1 pixels wide when counted inclusively,
        // one past the largest 32-bit value.
        out = Solid(24, 1, 1, RGB(0, 0, 0));
        EXPECT_FALSE(CropBitmap(source.Get(), rect, out)) << rect.left << ", " << rect.top;
        EXPECT_FALSE(out);
    }
}

TEST(CaptureWindowArea, NoWindowContextOrAnEmptyRectangleCapturesNothing)
{
    OwnedBitmap out = Solid(24, 1, 1, RGB(0, 0, 0));
    EXPECT_FALSE(CaptureWindowArea(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0)), {0, 0, 3, 3}, out, false));
    EXPECT_FALSE(out);
    out = Solid(24, 1, 1, RGB(0, 0, 0));
    // The desktop is a real window, but right 9 lies left of left 10, so the rectangle is empty
    // and out is emptied.
    EXPECT_FALSE(CaptureWindowArea(GetDesktopWindow(), {10, 10, 9, 20}, out, false));
    EXPECT_FALSE(out);
}

// ---- Template matching on bitmaps

TEST(MatchTemplateGdi, FindsAPlantedTemplateInEveryDepth)
{
    for (int32_t captureBpp : kDepths) {
        // Every channel is a multiple of 8 up to 24, either from Safe or the constant 24, so 5-bit
        // channels and the 8-bit palettes hold both pictures exactly.
        for (int32_t templateBpp : {24, 32, 8}) {
            auto templPixel = [](int32_t x, int32_t r) { return RGB(Safe(x + 1), 24, Safe(r + 2)); };
            auto capturePixel = [&](int32_t x, int32_t r) {
                if (x >= 17 && x < 17 + 5 && r >= 9 && r < 9 + 3) return templPixel(x - 17, r - 9);
                return Pattern(x, r);
            };
            OwnedBitmap capture = MakeDib(captureBpp, 40, 20, capturePixel);
            OwnedBitmap templ = MakeDib(templateBpp, 5, 3, templPixel);
            POINT out = kUntouched;
            g_matchTolerance = 0;
            ASSERT_TRUE(MatchTemplate(capture.Get(), templ.Get(), out)) << captureBpp << "/" << templateBpp;
            // The 5 x 3 template planted at (17, 9) is reported by its centre: 17 + 5 / 2 = 19 and
            // 9 + 3 / 2 = 10.
            EXPECT_TRUE(out.x == 19 && out.y == 10) << out.x << "," << out.y;
            POINT fuzzy = kUntouched;
            ASSERT_TRUE(MatchTemplateFuzzy(capture.Get(), templ.Get(), fuzzy, 15));
            EXPECT_TRUE(fuzzy.x == 19 && fuzzy.y == 10);
        }
    }
}

TEST(MatchTemplateGdi, ReadsTheGlobalToleranceAndLeavesOutOnAMiss)
{
    // Each template channel is 5 away from the capture's 100, so tolerance 4 rejects every
    // candidate and tolerance 5 accepts the first one.
    OwnedBitmap capture = Solid(32, 8, 8, RGB(100, 100, 100));
    OwnedBitmap templ = Solid(24, 2, 2, RGB(105, 95, 105));
    POINT out = kUntouched;
    g_matchTolerance = 4;
    EXPECT_FALSE(MatchTemplate(capture.Get(), templ.Get(), out));
    EXPECT_TRUE(out.x == kUntouched.x && out.y == kUntouched.y);
    g_matchTolerance = 5;
    EXPECT_TRUE(MatchTemplate(capture.Get(), templ.Get(), out));
    // The first candidate is (0, 0), so the 2 x 2 template's centre is 0 + 2 / 2 = 1 on each axis.
    EXPECT_TRUE(out.x == 1 && out.y == 1);
    g_matchTolerance = 0;
    out = kUntouched;
    EXPECT_FALSE(MatchTemplate(capture.Get(), nullptr, out));
    EXPECT_FALSE(MatchTemplate(nullptr, templ.Get(), out));
    EXPECT_TRUE(out.x == kUntouched.x && out.y == kUntouched.y);
}

// ---- Colour operations on bitmaps

TEST(ColourGdi, CountBinariseFindAndSignAgreeAcrossDepths)
{
    const COLORREF ink = RGB(24, 16, 8);
    // Ink sits in column 3 on rows 2 to 4 and at (6, 1); the shifted pattern never equals RGB(24,
    // 16, 8) in this 9 x 7 area, so the loop below counts 4.
    auto pixel = [&](int32_t x, int32_t r) { return (x == 3 && r >= 2 && r <= 4) || (x == 6 && r == 1) ? ink : Pattern(x, r + 9); };
    uint32_t firstSignature = 0;
    for (int32_t bpp : kDepths) {
        OwnedBitmap bitmap = MakeDib(bpp, 9, 7, pixel);
        int32_t expected = 0;
        for (int32_t r = 0; r < 7; ++r)
            for (int32_t x = 0; x < 9; ++x) expected += pixel(x, r) == ink;
        EXPECT_EQ(CountColourPixels(bitmap.Get(), ink, 0), expected) << bpp;

        g_matchTolerance = 0;
        POINT found = kUntouched;
        // The two calls differ only in the fifth argument; (6, 1) is the first ink met row by row,
        // and (3, 2) the first met column by column.
        EXPECT_TRUE(FindColourPixel(bitmap.Get(), ink, found, {0, 0, 8, 6}, 1, 0, true)) << bpp;
        EXPECT_TRUE(found.x == 6 && found.y == 1) << bpp;
        EXPECT_TRUE(FindColourPixel(bitmap.Get(), ink, found, {0, 0, 8, 6}, 0, 0, true));
        EXPECT_TRUE(found.x == 3 && found.y == 2) << bpp;

        OwnedBitmap binary;
        // The ink colour is kept and every other pixel becomes white; the return value says
        // whether any ink was seen.
        const bool any = BinariseBitmap(bitmap.Get(), ink, RGB(255, 255, 255), binary, 0);
        EXPECT_EQ(any, expected > 0);
        ASSERT_TRUE(binary) << bpp;
        EXPECT_TRUE(IsDibSection(binary.Get()));
        EXPECT_EQ(BitsPerPixel(binary.Get()), bpp == 8 ? 8 : 24) << bpp;
        EXPECT_EQ(CountColourPixels(binary.Get(), ink, 0), expected) << bpp;
        // A palette picture without white writes the nearest entry for the background instead.
        if (bpp != 8) {
            // 63 pixels in all minus the 4 ink pixels leaves 59 background pixels.
            EXPECT_EQ(CountColourPixels(binary.Get(), RGB(255, 255, 255), 0), 63 - expected) << bpp;
        }
        EXPECT_TRUE(IsLiveGdiObject(bitmap.Get()));  // the source is only read

        uint32_t signature = 0;
        EXPECT_TRUE(BitmapSignature(bitmap.Get(), signature));
        // The 8-bit picture is not hashed; the 16, 24 and 32-bit sources become the same 24-bit
        // pixels, so their signatures must match the first, with 0 meaning none has been taken
        // yet.
        if (bpp == 8) {
            EXPECT_EQ(signature, 0xFFFFFFFFu);
        } else if (firstSignature == 0) {
            firstSignature = signature;
        } else {
            EXPECT_EQ(signature, firstSignature) << bpp;  // same pixels, other padding and depth
        }
    }
}

TEST(ColourGdi, BinariseReleasesWhatTheHandleHeld)
{
    OwnedBitmap handle = Solid(32, 4, 4, RGB(250, 250, 250));
    HBITMAP source = handle.Get();
    // handle both supplies the source and receives the result, so its old bitmap is deleted; 250
    // is within 10 of 255, so all 16 pixels count as white ink.
    EXPECT_TRUE(BinariseBitmap(source, RGB(255, 255, 255), RGB(0, 0, 0), handle, 10));
    EXPECT_FALSE(IsLiveGdiObject(source));  // the handle held the source: it is gone
    ASSERT_TRUE(handle);
    EXPECT_NE(handle.Get(), source);
    EXPECT_EQ(CountColourPixels(handle.Get(), RGB(255, 255, 255), 0), 16);

    // No ink at all: false, and the handle still receives the all-background picture.
    OwnedBitmap other = Solid(24, 3, 3, RGB(9, 9, 9));
    OwnedBitmap result = Solid(24, 1, 1, RGB(1, 1, 1));
    HBITMAP held = result.Get();
    // Red 9 is far more than 5 from 255, so no pixel is ink; the call returns false, all 9 pixels
    // take the blue background, and the held bitmap is released.
    EXPECT_FALSE(BinariseBitmap(other.Get(), RGB(255, 0, 0), RGB(0, 0, 255), result, 5));
    EXPECT_FALSE(IsLiveGdiObject(held));
    EXPECT_EQ(CountColourPixels(result.Get(), RGB(0, 0, 255), 0), 9);

    // No source: false and an empty handle.
    EXPECT_FALSE(BinariseBitmap(nullptr, RGB(255, 0, 0), RGB(0, 0, 255), result, 5));
    EXPECT_FALSE(result);
}

TEST(ColourGdi, MissingBitmapsCountNothingAndHaveNoSignature)
{
    // A null bitmap counts zero even at the widest tolerance of 255.
    EXPECT_EQ(CountColourPixels(nullptr, RGB(0, 0, 0), 255), 0);
    POINT out = kUntouched;
    EXPECT_FALSE(FindColourPixel(nullptr, RGB(0, 0, 0), out, {0, 0, 5, 5}, 0, 0, true));
    EXPECT_TRUE(out.x == kUntouched.x && out.y == kUntouched.y);
    uint32_t signature = 0;
    EXPECT_FALSE(BitmapSignature(nullptr, signature));
    EXPECT_EQ(signature, 0xFFFFFFFFu);
}

TEST(SignatureGdi, OnePixelOfEveryDirectDepth)
{
    for (int32_t bpp : {24, 32}) {
        // Both depths give the same value as the one-pixel picture in the signature tests, so the
        // 32-bit fourth byte is not fed.
        OwnedBitmap bitmap = Solid(bpp, 1, 1, RGB(99, 98, 97));
        uint32_t signature = 0;
        ASSERT_TRUE(BitmapSignature(bitmap.Get(), signature));
        EXPECT_EQ(signature, 0xA6FFBCB0u) << bpp;
    }
}

// ---- Resources, sizes and frames

TEST(Resources, LoadsTheProgramsOwnBitmapsByIdAndNothingElse)
{
    // The marker resource is 7 x 5, with each pixel given by the formula checked below.
    OwnedBitmap marker = LoadBitmapResource(IDB_TEST_MARKER);
    ASSERT_TRUE(marker);
    const BitmapSize size = GetBitmapSize(marker.Get());
    EXPECT_EQ(size.width, 7);
    EXPECT_EQ(size.height, 5);
    const std::vector<COLORREF> pixels = ReadPixels(marker.Get());
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(pixels[r * 7 + x], RGB(10 * x + 5, 20 * r + 3, 200 - x * r)) << x << "," << r;

    OwnedBitmap palette = LoadBitmapResource(IDB_TEST_PALETTE);
    ASSERT_TRUE(palette);
    // The palette resource reads back as 4 x 3 pixels that cycle through red, green and blue,
    // shifted by one entry per row.
    const std::vector<COLORREF> colours = ReadPixels(palette.Get());
    const COLORREF entries[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(colours[r * 4 + x], entries[(x + r) % 3]);

    // An unknown id gives no bitmap, and a null bitmap has size 0 x 0.
    EXPECT_FALSE(LoadBitmapResource(IDB_TEST_MISSING));
    const BitmapSize none = GetBitmapSize(nullptr);
    EXPECT_TRUE(none.width == 0 && none.height == 0);
}

TEST(DrawFrame, DrawsTheFourEdgesAndPutsThePreviousPenBack)
{
    OwnedBitmap canvas = Solid(32, 20, 20, RGB(0, 0, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(dc, canvas.Get());
    HGDIOBJ before = GetCurrentObject(dc, OBJ_PEN);
    // The frame's pen must not stay selected: whatever pen was current before the call is current
    // again after it.
    DrawFrame(dc, {3, 4, 12, 15}, g_penGreen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), before);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);

    const std::vector<COLORREF> pixels = ReadPixels(canvas.Get());
    auto at = [&](int x, int y) { return pixels[y * 20 + x]; };
    const COLORREF green = RGB(0, 255, 0);
    // The rectangle is inclusive, so the corners at x 12 and y 15 are drawn, while (13, 4) just
    // outside and (7, 9) inside stay black.
    for (POINT corner : {POINT{3, 4}, POINT{12, 4}, POINT{12, 15}, POINT{3, 15}})
        EXPECT_EQ(at(corner.x, corner.y), green) << corner.x << "," << corner.y;
    EXPECT_EQ(at(7, 4), green);
    EXPECT_EQ(at(12, 9), green);
    EXPECT_EQ(at(7, 15), green);
    EXPECT_EQ(at(3, 9), green);
    EXPECT_EQ(at(7, 9), RGB(0, 0, 0));
    EXPECT_EQ(at(13, 4), RGB(0, 0, 0));
}

// ---- BMP files from GDI bitmaps

TEST(SaveBitmapAsBmp, WritesAnyDirectBitmapAsTwentyFourBits)
{
    OwnedBitmap bitmap = MakeDib(32, 3, 2, Pattern);
    const std::string path = "imaging_gdi_save.bmp";
    ASSERT_TRUE(SaveBitmapAsBmp(bitmap.Get(), path.c_str()));
    const std::vector<uint8_t> f = fixtures::ReadFile(path);
    // A 14-byte file header, a 40-byte info header, and two rows of 3 pixels at 3 bytes each,
    // padded from 9 to 12 bytes.
    ASSERT_EQ(f.size(), 14u + 40u + 2 * 12u);
    // Offset 28 is the bit count, offset 10 the start of the pixel data right after the 54 header
    // bytes, and offset 38 the low word of the horizontal resolution in pixels per metre.
    EXPECT_EQ(f[28], 24);
    EXPECT_EQ(f[10], 54);
    EXPECT_EQ(f[38] | (f[39] << 8), 3780);
    // First stored row is the bottom row: pixel (0, 1) of the pattern.
    EXPECT_EQ(RGB(f[56], f[55], f[54]), Pattern(0, 1));
    std::remove(path.c_str());
}

TEST(SaveBitmapAsBmp, AMissingBitmapFailsAndLeavesAnEmptyFile)
{
    const std::string path = "imaging_gdi_missing.bmp";
    // Even on failure the file is left in place, empty, so it opens and reads EOF at once.
    EXPECT_FALSE(SaveBitmapAsBmp(nullptr, path.c_str()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
    std::remove(path.c_str());
}

}  // namespace
