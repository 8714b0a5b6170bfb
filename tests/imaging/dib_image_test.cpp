// The picture buffer: layout, size limits, pixel and palette access, ghosts, the file wrapper
// and the BMP files it writes (checked byte by byte and by an independent reader).
#include "Fixtures.h"

#include "imaging/DibImage.h"
#include "imaging/Signature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace fixtures;

namespace {

std::string TempPath(const char* name) { return std::string("imaging_test_") + name; }

TEST(DibImage, CreateLaysOutHeaderStrideAndBlock)
{
    DibImage image;
    ASSERT_NE(image.Create(10, 7, 32, kDibTypeNone), nullptr);
    const BITMAPINFOHEADER& h = image.GetHeader();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 10);
    EXPECT_EQ(h.biHeight, 7);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(image.GetEffWidth(), 32u);
    EXPECT_EQ(h.biSizeImage, 224u);
    EXPECT_EQ(image.GetSize(), 264u);
    EXPECT_EQ(h.biXPelsPerMeter, 3780);
    EXPECT_EQ(h.biYPelsPerMeter, 3780);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(image.GetPalette(), nullptr);
    EXPECT_FALSE(image.IsIndexed());
    // The block starts with a copy of the header.
    BITMAPINFOHEADER stored;
    std::memcpy(&stored, image.GetBits(0) - 40, sizeof stored);
    EXPECT_EQ(stored.biWidth, 10);
    EXPECT_EQ(stored.biSizeImage, 224u);
}

TEST(DibImage, BitsPerPixelAreRoundedUpToASupportedDepth)
{
    struct Case {
        uint32_t asked, depth, entries, stride;
    };
    // A 13-pixel-wide picture: rows of 2, 8, 16 and 40 bytes.
    const Case cases[] = {{0, 1, 2, 4},   {1, 1, 2, 4},    {2, 4, 16, 8},   {4, 4, 16, 8},  {5, 8, 256, 16},
                          {8, 8, 256, 16}, {9, 24, 0, 40}, {16, 24, 0, 40}, {24, 24, 0, 40}, {32, 24, 0, 40}};
    for (const Case& c : cases) {
        DibImage image;
        ASSERT_NE(image.Create(13, 2, c.asked, kDibTypeNone), nullptr) << c.asked;
        EXPECT_EQ(image.GetBpp(), c.depth) << c.asked;
        EXPECT_EQ(image.GetHeader().biClrUsed, c.entries) << c.asked;
        EXPECT_EQ(image.GetEffWidth(), c.stride) << c.asked;
        EXPECT_EQ(image.GetSize(), 40 + c.entries * 4 + c.stride * 2) << c.asked;
        EXPECT_EQ(image.IsIndexed(), c.entries != 0) << c.asked;
        if (c.entries) {
            const RGBQUAD* palette = image.GetPalette();
            ASSERT_NE(palette, nullptr);
            for (uint32_t i = 0; i < c.entries; ++i) EXPECT_EQ(std::memcmp(&palette[i], "\0\0\0\0", 4), 0);
        }
    }
}

TEST(DibImage, ZeroSizeIsRefusedWithItsText)
{
    DibImage image;
    EXPECT_EQ(image.Create(0, 5, 24, kDibTypeNone), nullptr);
    EXPECT_STREQ(image.GetLastError(), kDibErrorZeroSize);
    EXPECT_EQ(image.Create(5, 0, 24, kDibTypeNone), nullptr);
    EXPECT_FALSE(image.IsValid());
    EXPECT_STREQ(kDibErrorZeroSize, "DibImage::Create : width and height must be greater than zero");
}

// The largest accepted picture makes a BMP file of at most 0xFFFFFFFF bytes; one more pixel
// row is refused. Only the rule is checked at the boundary: nothing there is allocated.
TEST(DibImage, SizeLimitIsTheBmpFileFittingInThirtyTwoBits)
{
    // 24 bits, 4-byte rows (1 pixel): 54 + 4h <= 0xFFFFFFFF for h <= 1073741810.
    EXPECT_TRUE(DibImage::SizeFits(1, 1073741810u, 24));
    EXPECT_FALSE(DibImage::SizeFits(1, 1073741811u, 24));
    // 24 bits, one row: stride 4294967240 would make a file of 0xFFFFFFFE bytes, but its row is
    // refused (below), and so is every row beyond the file.
    EXPECT_FALSE(DibImage::SizeFits(1431655746u, 1, 24));
    EXPECT_FALSE(DibImage::SizeFits(1431655747u, 1, 24));
    // Width and height must fit the header's signed fields whatever the depth.
    EXPECT_TRUE(DibImage::SizeFits(0x7FFFFFFFu, 1, 1));
    EXPECT_FALSE(DibImage::SizeFits(0x80000000u, 1, 1));
    EXPECT_FALSE(DibImage::SizeFits(1, 0x80000000u, 1));
    EXPECT_FALSE(DibImage::SizeFits(0, 1, 24));
    // Screen-sized pictures are far inside.
    EXPECT_TRUE(DibImage::SizeFits(3840, 2160, 32));
}

// The pixel loops take a byte offset within a row (3 x column) and a pixel count in int32_t, so
// a row of more than 0x7FFFFFFF bytes and a picture of more than 0x7FFFFFFF pixels are refused,
// whatever room the file format leaves. Checked at the boundary without allocating.
TEST(DibImage, SizeLimitKeepsRowOffsetsAndPixelCountsInThirtyTwoBits)
{
    // The widest 24-bit picture: its last pixel's last byte and its row's byte count fit int32_t.
    constexpr uint32_t kWidest24 = 715827881u;
    static_assert(3 * int64_t{kWidest24 - 1} + 2 <= INT32_MAX, "last byte of the widest row");
    static_assert(3 * int64_t{kWidest24} <= INT32_MAX, "bytes of the widest row");
    static_assert(3 * int64_t{kWidest24 + 1} + 3 > INT32_MAX, "one more column needs a stride beyond int32_t");
    struct Case {
        uint32_t width, height, bpp;
        bool fits;
    };
    const Case cases[] = {
        // 24 bits: stride 2147483644 fits, 2147483648 does not.
        {kWidest24, 1, 24, true},
        {kWidest24 + 1, 1, 24, false},
        {715827891u, 1, 24, false},  // a search from column 715827883 used to read 2 GiB before the block
        {kWidest24, 2, 24, false},   // two such rows would not fit the file
        // 8 bits: one byte per pixel, the stride rounds up to 4.
        {0x7FFFFFFCu, 1, 8, true},
        {0x7FFFFFFDu, 1, 8, false},
        // Pixel counts: the palette pictures reach this bound before the file's.
        {65536, 32767, 8, true},
        {65536, 32768, 8, false},
        {46340, 46340, 4, true},
        {46341, 46341, 4, false},
        {0x7FFFFFFFu, 1, 1, true},
        {0x7FFFFFFFu, 2, 1, false},
        {65536, 65535, 8, false},  // its file fits in 32 bits, its pixel count does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.bpp));
        EXPECT_EQ(DibImage::SizeFits(c.width, c.height, c.bpp), c.fits);
        if (!c.fits) {
            DibImage image;
            EXPECT_EQ(image.Create(c.width, c.height, c.bpp, kDibTypeNone), nullptr);
            EXPECT_STREQ(image.GetLastError(), kDibErrorTooLarge);
            EXPECT_FALSE(image.IsValid());
        }
    }
}

// 65536 x 65536 at 24 bits needs 12 GiB; its 32-bit size wraps to 0, which must not become a
// 40-byte block that the rows are then written into.
TEST(DibImage, SizesThatWouldWrapAreRefusedNotAllocatedShort)
{
    const struct {
        uint32_t width, height, bpp;
    } cases[] = {{65536, 65536, 24}, {1431655747u, 1, 24}, {0x80000000u, 1, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu, 32},
                 {65536, 65536, 8}};
    for (const auto& c : cases) {
        DibImage image;
        EXPECT_EQ(image.Create(c.width, c.height, c.bpp, kDibTypeNone), nullptr) << c.width << "x" << c.height;
        EXPECT_STREQ(image.GetLastError(), kDibErrorTooLarge);
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetBits(0), nullptr);
    }
}

TEST(DibImage, AFailedCreateLeavesAnEmptyImageNotTheOldOne)
{
    DibImage image;
    Indexed(image, 4, 4, 8);
    ASSERT_TRUE(image.IsIndexed());
    EXPECT_EQ(image.Create(65536, 65536, 8, kDibTypeNone), nullptr);
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(image.IsIndexed());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetPalette(), nullptr);
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 3780);
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A picture that fits the file format but not the memory: in a child whose address space is
// capped, a 4 GiB block cannot be had. The image must then be as empty as after any other
// failure, not a header that describes a picture without pixels. (The sanitizers reserve their
// own address space and stop on a failed allocation instead, so they skip this.)
// Runs in the child: 0 when the refused create left an empty image.
int CreateUnderACappedAddressSpace()
{
    const rlimit cap = {rlim_t{1} << 30, rlim_t{1} << 30};
    if (setrlimit(RLIMIT_AS, &cap) != 0) return 2;
    DibImage image;
    Indexed(image, 4, 4, 8);
    const bool refused = image.Create(1, 1073741500u, 8, kDibTypeNone) == nullptr;
    const bool text = std::strcmp(image.GetLastError(), kDibErrorNoMemory) == 0;
    const bool empty = !image.IsValid() && !image.IsIndexed() && image.GetWidth() == 0 && image.GetHeight() == 0 &&
                       image.GetSize() == 0 && image.GetEffWidth() == 0;
    uint32_t signature = 0;
    const bool noSignature = !ImageSignature(image, signature);
    return refused && text && empty && noSignature ? 0 : 1;
}

TEST(DibImage, AFailedAllocationLeavesAnEmptyImage)
{
    EXPECT_EXIT(std::_Exit(CreateUnderACappedAddressSpace()), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(DibImage, RowsAreStoredBottomUp)
{
    DibImage image;
    Fill(image, 3, 4, kBlack);
    Put(image, 0, 3, RGB(1, 2, 3));  // bottom row of the picture
    Put(image, 2, 0, RGB(7, 8, 9));  // top row
    const uint8_t* bottom = image.GetBits(0);
    EXPECT_EQ(bottom[0], 3);  // blue, green, red
    EXPECT_EQ(bottom[1], 2);
    EXPECT_EQ(bottom[2], 1);
    const uint8_t* top = image.GetBits(3);
    EXPECT_EQ(top[6], 9);
    EXPECT_EQ(top, bottom + 3 * image.GetEffWidth());
    EXPECT_EQ(image.GetBits(4), nullptr);
    EXPECT_EQ(image.GetBits(1000), nullptr);
    DibImage empty;
    EXPECT_EQ(empty.GetBits(0), nullptr);
}

TEST(DibImage, PixelAccessOutsideThePictureIsIgnored)
{
    DibImage image;
    Fill(image, 2, 2, RGB(10, 20, 30));
    image.SetPixelColorRef(-1, 0, kWhite);
    image.SetPixelColorRef(2, 0, kWhite);
    image.SetPixelColorRef(0, 2, kWhite);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(At(image, x, y), RGB(10, 20, 30));
    const RGBQUAD outside = image.GetPixelColor(5, 5);
    EXPECT_EQ(outside.rgbRed + outside.rgbGreen + outside.rgbBlue, 0);
    DibImage empty;
    empty.SetPixelColorRef(0, 0, kWhite);  // no picture: nothing happens
    EXPECT_FALSE(empty.IsValid());
}

TEST(DibImage, PaletteIndicesArePackedAsTheDepthSays)
{
    // 1 bit: leftmost pixel in the highest bit; 4 bits: even column in the high nibble.
    DibImage one;
    Indexed(one, 10, 1, 1);
    one.SetPixelIndex(0, 0, 1);
    one.SetPixelIndex(9, 0, 1);
    EXPECT_EQ(one.GetBits(0)[0], 0x80);
    EXPECT_EQ(one.GetBits(0)[1], 0x40);
    EXPECT_EQ(one.GetPixelIndex(9, 0), 1);
    EXPECT_EQ(one.GetPixelIndex(8, 0), 0);
    one.SetPixelIndex(0, 0, 0);
    EXPECT_EQ(one.GetBits(0)[0], 0x00);

    DibImage four;
    Indexed(four, 3, 1, 4);
    four.SetPixelIndex(0, 0, 0xA);
    four.SetPixelIndex(1, 0, 0x5);
    four.SetPixelIndex(2, 0, 0xF);
    EXPECT_EQ(four.GetBits(0)[0], 0xA5);
    EXPECT_EQ(four.GetBits(0)[1], 0xF0);
    EXPECT_EQ(four.GetPixelIndex(1, 0), 0x5);

    DibImage eight;
    Indexed(eight, 2, 2, 8);
    eight.SetPixelIndex(1, 1, 200);
    EXPECT_EQ(eight.GetBits(1)[1], 200);
    EXPECT_EQ(eight.GetPixelIndex(1, 1), 200);
    const RGBQUAD c = eight.GetPixelColor(1, 1);
    EXPECT_EQ(c.rgbRed, 200);
    EXPECT_EQ(c.rgbGreen, 55);
    EXPECT_EQ(c.rgbBlue, 100);
    // Outside the picture nothing is written.
    eight.SetPixelIndex(2, 0, 9);
    eight.SetPixelIndex(0, -1, 9);
    EXPECT_EQ(eight.GetPixelIndex(0, 0), 0);
}

TEST(DibImage, PaletteColourBeyondTheUsedEntriesIsBlack)
{
    DibImage image;
    Indexed(image, 1, 1, 1);
    image.GetPalette()[1] = RGBQUAD{1, 2, 3, 0};
    EXPECT_EQ(image.GetPaletteColor(1).rgbRed, 3);
    const RGBQUAD beyond = image.GetPaletteColor(2);
    EXPECT_EQ(beyond.rgbRed + beyond.rgbGreen + beyond.rgbBlue, 0);
    DibImage direct;
    Fill(direct, 1, 1, kWhite);
    EXPECT_EQ(direct.GetPaletteColor(0).rgbRed, 0);
}

TEST(DibImage, NearestIndexStopsAtAnExactEntryAndKeepsTheFirstOfEqualDistances)
{
    DibImage image;
    Indexed(image, 1, 1, 4);
    RGBQUAD* palette = image.GetPalette();
    for (int i = 0; i < 16; ++i) palette[i] = RGBQUAD{200, 200, 200, 0};
    palette[2] = RGBQUAD{0, 0, 10, 0};
    palette[5] = RGBQUAD{0, 0, 30, 0};
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 30, 0}), 5);
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 20, 0}), 2);  // 100 from both 2 and 5
    EXPECT_EQ(image.GetNearestIndex(RGBQUAD{0, 0, 29, 0}), 5);
    // Writing a colour into a palette picture writes the nearest entry.
    image.SetPixelColorRef(0, 0, RGB(28, 0, 0));
    EXPECT_EQ(image.GetPixelIndex(0, 0), 5);
    // Without palette there is nothing to find.
    DibImage direct;
    Fill(direct, 1, 1, kWhite);
    EXPECT_EQ(direct.GetNearestIndex(RGBQUAD{1, 1, 1, 0}), 0);
}

TEST(DibImage, DpiSetsPixelsPerMetre)
{
    DibImage image;
    EXPECT_EQ(image.GetXDPI(), 96);
    image.SetXDPI(300);
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 11811);
    image.SetYDPI(-4);
    EXPECT_EQ(image.GetYDPI(), 96);
    EXPECT_EQ(image.GetHeader().biYPelsPerMeter, 3780);
    image.SetXDPI(0);
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 3780);
}

// Pixels per metre go into a signed 32-bit field: from 54546085 dpi they would not fit, so the
// resolution is held at the largest that does, in the image and in its block alike.
TEST(DibImage, DpiBeyondThePixelsPerMetreFieldIsHeldAtItsLargest)
{
    static_assert(kDibMaxDpi * 10000.0 / 254.0 + 0.5 < 2147483648.0, "the largest fits");
    static_assert((kDibMaxDpi + 1) * 10000.0 / 254.0 + 0.5 >= 2147483648.0, "one more does not");
    struct Case {
        int32_t dpi, kept, pelsPerMetre;
    };
    const Case cases[] = {
        {kDibMaxDpi - 1, kDibMaxDpi - 1, 2147483583},
        {kDibMaxDpi, kDibMaxDpi, 2147483622},
        {kDibMaxDpi + 1, kDibMaxDpi, 2147483622},
        {INT32_MAX, kDibMaxDpi, 2147483622},
        {96, 96, 3780},
        {INT32_MIN, 96, 3780},
    };
    DibImage image;
    Fill(image, 2, 2, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        image.SetXDPI(c.dpi);
        image.SetYDPI(c.dpi);
        EXPECT_EQ(image.GetXDPI(), c.kept);
        EXPECT_EQ(image.GetYDPI(), c.kept);
        EXPECT_EQ(image.GetHeader().biXPelsPerMeter, c.pelsPerMetre);
        EXPECT_EQ(image.GetHeader().biYPelsPerMeter, c.pelsPerMetre);
        BITMAPINFOHEADER stored;
        std::memcpy(&stored, image.GetBits(0) - 40, sizeof stored);
        EXPECT_EQ(stored.biXPelsPerMeter, c.pelsPerMetre);
        EXPECT_EQ(stored.biYPelsPerMeter, c.pelsPerMetre);
    }
}

TEST(DibImage, GhostSharesTheBlockAndNeverFreesIt)
{
    DibImage owner;
    Fill(owner, 2, 2, RGB(1, 2, 3));
    {
        DibImage ghost;
        ghost.Ghost(&owner);
        EXPECT_TRUE(ghost.IsGhost());
        EXPECT_EQ(ghost.GetBits(0), owner.GetBits(0));
        EXPECT_FALSE(ghost.Destroy());
        // A ghost cannot be refilled either, and says nothing about it.
        EXPECT_EQ(ghost.Create(4, 4, 24, kDibTypeNone), nullptr);
        EXPECT_STREQ(ghost.GetLastError(), "");
        EXPECT_EQ(ghost.GetBits(0), owner.GetBits(0));
    }
    EXPECT_TRUE(owner.IsValid());
    EXPECT_EQ(At(owner, 1, 1), RGB(1, 2, 3));
}

// ---- BMP files

TEST(DibImageBmp, TenBySevenSavesAs278BytesWithEveryHeaderField)
{
    DibImage image;
    Fill(image, 10, 7, RGB(0x30, 0x20, 0x10));
    Put(image, 0, 6, RGB(0xAA, 0xBB, 0xCC));  // bottom-left: the first pixel in the file
    const std::string path = TempPath("10x7.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), kDibTypeBmp));
    const std::vector<uint8_t> f = ReadFile(path);
    ASSERT_EQ(f.size(), 278u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(Le32(f, 2), 278u);      // bfSize
    EXPECT_EQ(Le16(f, 6), 0);         // reserved
    EXPECT_EQ(Le16(f, 8), 0);
    EXPECT_EQ(Le32(f, 10), 54u);      // bfOffBits
    EXPECT_EQ(Le32(f, 14), 40u);      // biSize
    EXPECT_EQ(Le32(f, 18), 10u);      // width
    EXPECT_EQ(Le32(f, 22), 7u);       // height, positive: bottom-up
    EXPECT_EQ(Le16(f, 26), 1);        // planes
    EXPECT_EQ(Le16(f, 28), 24);       // bits per pixel
    EXPECT_EQ(Le32(f, 30), 0u);       // BI_RGB
    EXPECT_EQ(Le32(f, 34), 224u);     // stride 32 x 7
    EXPECT_EQ(Le32(f, 38), 3780u);
    EXPECT_EQ(Le32(f, 42), 3780u);
    EXPECT_EQ(Le32(f, 46), 0u);       // no palette
    EXPECT_EQ(Le32(f, 50), 0u);
    EXPECT_EQ(f[54], 0xCC);           // blue, green, red of the bottom-left pixel
    EXPECT_EQ(f[55], 0xBB);
    EXPECT_EQ(f[56], 0xAA);
    EXPECT_EQ(f[57], 0x10);
    // Each 32-byte row: 30 pixel bytes, then the 2 padding bytes as the buffer holds them.
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(f[54 + row * 32 + 30], 0xEE) << row;
        EXPECT_EQ(f[54 + row * 32 + 31], 0xEE) << row;
    }
    std::remove(path.c_str());
}

TEST(DibImageBmp, OnePixelSavesAs58BytesWithOnePaddingByte)
{
    DibImage image;
    Fill(image, 1, 1, RGB(99, 98, 97));
    EXPECT_EQ(image.GetEffWidth(), 4u);
    const std::string path = TempPath("1x1.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), kDibTypeBmp));
    const std::vector<uint8_t> f = ReadFile(path);
    ASSERT_EQ(f.size(), 58u);
    EXPECT_EQ(Le32(f, 2), 58u);
    EXPECT_EQ(Le32(f, 34), 4u);
    EXPECT_EQ((std::vector<uint8_t>(f.begin() + 54, f.end())), (std::vector<uint8_t>{97, 98, 99, 0xEE}));
    std::remove(path.c_str());
}

TEST(DibImageBmp, PalettePictureCarriesItsPaletteBeforeThePixels)
{
    DibImage image;
    Indexed(image, 3, 2, 4);
    image.SetPixelIndex(0, 0, 7);
    const std::string path = TempPath("pal4.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), kDibTypeBmp));
    const std::vector<uint8_t> f = ReadFile(path);
    // 14 + 40 + 16 x 4 palette + 2 rows of 4 bytes.
    ASSERT_EQ(f.size(), 126u);
    EXPECT_EQ(Le32(f, 2), 126u);
    EXPECT_EQ(Le32(f, 10), 118u);
    EXPECT_EQ(Le16(f, 28), 4);
    EXPECT_EQ(Le32(f, 46), 16u);
    EXPECT_EQ(f[54 + 7 * 4 + 0], 3);     // entry 7: blue 7 / 2, green 248, red 7, 0
    EXPECT_EQ(f[54 + 7 * 4 + 1], 248);
    EXPECT_EQ(f[54 + 7 * 4 + 2], 7);
    EXPECT_EQ(f[54 + 7 * 4 + 3], 0);
    EXPECT_EQ(f[118], 0x70);             // bottom row, first pixel in the high nibble
    std::remove(path.c_str());
}

TEST(DibImageBmp, FileCarriesTheImageHeaderEvenIfTheBlockCopyWasChanged)
{
    DibImage image;
    Fill(image, 2, 2, kWhite);
    image.SetXDPI(72);  // the block copy follows too; then spoil the block copy behind its back
    BITMAPINFOHEADER* stored = reinterpret_cast<BITMAPINFOHEADER*>(image.GetBits(0) - 40);
    stored->biClrImportant = 77;
    const std::string path = TempPath("hdr.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), kDibTypeBmp));
    const std::vector<uint8_t> f = ReadFile(path);
    ASSERT_EQ(f.size(), 70u);
    EXPECT_EQ(Le32(f, 38), 2835u);
    EXPECT_EQ(Le32(f, 50), 0u);
    std::remove(path.c_str());
}

TEST(DibImageBmp, FailuresLeaveTheirTexts)
{
    const std::string path = TempPath("fail.bmp");
    {
        // The file is opened before the type is checked: an empty file stays behind.
        DibImage image;
        Fill(image, 1, 1, kWhite);
        EXPECT_FALSE(image.Save(path.c_str(), 2));
        EXPECT_STREQ(image.GetLastError(), "Encode: Unknown format");
        const std::vector<uint8_t> f = ReadFile(path);
        EXPECT_TRUE(f.empty());
        FILE* exists = std::fopen(path.c_str(), "rb");
        EXPECT_NE(exists, nullptr);
        if (exists) std::fclose(exists);
        // Success afterwards does not clear the text.
        EXPECT_TRUE(image.Save(path.c_str(), kDibTypeBmp));
        EXPECT_STREQ(image.GetLastError(), "Encode: Unknown format");
    }
    {
        DibImage empty;
        EXPECT_FALSE(empty.Save(path.c_str(), kDibTypeBmp));
        EXPECT_STREQ(empty.GetLastError(), "null image!!!");
        EXPECT_TRUE(ReadFile(path).empty());
    }
    {
        DibImage image;
        Fill(image, 1, 1, kWhite);
        EXPECT_FALSE(image.Encode(nullptr, kDibTypeBmp));
        EXPECT_STREQ(image.GetLastError(), "null file handler");
        DibImageBmp bmp;
        EXPECT_FALSE(bmp.Encode(nullptr));
        EXPECT_STREQ(bmp.GetLastError(), "null file handler");
    }
    {
        // A path that cannot be opened: false, no text.
        DibImage image;
        Fill(image, 1, 1, kWhite);
        EXPECT_FALSE(image.Save("no_such_folder_for_imaging_tests/x.bmp", kDibTypeBmp));
        EXPECT_STREQ(image.GetLastError(), "");
    }
    std::remove(path.c_str());
}

TEST(DibImageBmp, EncodeToAnOpenStreamLeavesItOpen)
{
    const std::string path = TempPath("stream.bmp");
    FILE* stream = std::fopen(path.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    DibImage image;
    Fill(image, 2, 1, kBlack);
    ASSERT_TRUE(image.EncodeToFile(stream, kDibTypeBmp));
    EXPECT_EQ(std::fputc('!', stream), '!');  // still open
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(ReadFile(path).size(), 14u + 40u + 8u + 1u);
    std::remove(path.c_str());
}

#ifndef _WIN32
// The device that is always full: a small file is buffered and fails only when it is closed, a
// large one already in the write. Either way the save must say so.
TEST(DibImageBmp, SavingToAFullDiskFails)
{
    for (int32_t side : {1, 100}) {
        DibImage image;
        Fill(image, side, side, kWhite);
        EXPECT_FALSE(image.Save("/dev/full", kDibTypeBmp)) << side;
        EXPECT_STREQ(image.GetLastError(), kDibErrorWriteFailed);
    }
}

// The file is read back by a reader that shares no code with ours (Python's standard library).
TEST(DibImageBmp, SavedFileReadsBackWithTheSamePixelsInAnIndependentReader)
{
    DibImage image;
    Noise(image, 7, 5, 42);
    const std::string path = TempPath("noise.bmp");
    ASSERT_TRUE(image.Save(path.c_str(), kDibTypeBmp));
    const std::string command = std::string("python3 '") + VANTRIK_BMP_READER + "' '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ASSERT_EQ(pclose(pipe), 0) << text;

    std::string expected = "7 5 24\n";
    for (int r = 0; r < 5; ++r)
        for (int x = 0; x < 7; ++x) {
            const COLORREF c = At(image, x, r);
            expected += std::to_string(GetRValue(c)) + " " + std::to_string(GetGValue(c)) + " " +
                        std::to_string(GetBValue(c)) + "\n";
        }
    EXPECT_EQ(text, expected);
    std::remove(path.c_str());
}
#endif

// ---- The file wrapper

// Counts the calls that reach Write, to show that PutC's default goes through it.
class CountingFile : public DibFile {
public:
    bool Close() override { return true; }
    size_t Read(void*, size_t, size_t) override { return 0; }
    size_t Write(const void* buffer, size_t size, size_t count) override
    {
        written.append(static_cast<const char*>(buffer), size * count);
        return refuse ? 0 : count;
    }
    bool Seek(long, int) override { return false; }
    long Tell() override { return 0; }
    long Size() override { return 0; }
    bool Flush() override { return true; }
    bool Eof() override { return false; }
    long Error() override { return 0; }
    long GetC() override { return -1; }
    std::string written;
    bool refuse = false;
};

TEST(DibFile, PutCWritesOneByteThroughWrite)
{
    CountingFile file;
    EXPECT_TRUE(file.PutC('x'));
    EXPECT_EQ(file.written, "x");
    file.refuse = true;
    EXPECT_FALSE(file.PutC('y'));
}

TEST(DibFile, EncoderWritesTheFileHeaderThenTheWholeBlock)
{
    CountingFile file;
    DibImage image;
    Fill(image, 1, 1, RGB(1, 2, 3));
    ASSERT_TRUE(image.Encode(&file, kDibTypeBmp));
    ASSERT_EQ(file.written.size(), 58u);
    EXPECT_EQ(file.written.substr(0, 2), "BM");
    // A file that takes fewer items than written is a failed encode.
    file.refuse = true;
    file.written.clear();
    EXPECT_FALSE(image.Encode(&file, kDibTypeBmp));
    EXPECT_STREQ(image.GetLastError(), kDibErrorWriteFailed);
}

TEST(DibIOFile, WithoutAStreamEveryOperationAnswersItsDefault)
{
    DibIOFile file;
    char buffer[4];
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.Read(buffer, 1, 4), 0u);
    EXPECT_EQ(file.Write(buffer, 1, 4), 0u);
    EXPECT_FALSE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_EQ(file.Size(), -1);
    EXPECT_FALSE(file.Flush());
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Error(), -1);
    EXPECT_FALSE(file.PutC('a'));
    EXPECT_EQ(file.GetC(), -1);
}

TEST(DibIOFile, OverAStreamReadsWritesSeeksAndKeepsThePositionAcrossSize)
{
    const std::string path = TempPath("io.bin");
    {
        DibIOFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "w+b"));
        EXPECT_EQ(file.Write("hello", 1, 5), 5u);
        EXPECT_TRUE(file.PutC('!'));
        EXPECT_TRUE(file.Flush());
        EXPECT_TRUE(file.Seek(2, SEEK_SET));
        EXPECT_EQ(file.Size(), 6);
        EXPECT_EQ(file.Tell(), 2);
        EXPECT_EQ(file.GetC(), 'l');
        char buffer[8] = {};
        EXPECT_EQ(file.Read(buffer, 1, 8), 3u);
        EXPECT_STREQ(buffer, "lo!");
        EXPECT_TRUE(file.Eof());
        EXPECT_EQ(file.Error(), 0);
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(file.Size(), -1);  // closed: no stream any more
    }
    {
        // A borrowed stream is not closed by Close or by the destructor.
        FILE* stream = std::fopen(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        {
            DibIOFile file(stream);
            EXPECT_TRUE(file.Close());
            EXPECT_EQ(file.GetC(), 'h');
        }
        EXPECT_EQ(std::fgetc(stream), 'e');
        std::fclose(stream);
    }
    std::remove(path.c_str());
}

}  // namespace
