// Transparent bitmaps: exactly (255, 255, 255) lets the destination show through and every other
// colour, near-white included, is drawn, at the bitmap's own size and stretched; the mask; an
// empty bitmap that draws nothing; and no GDI object left behind by a thousand draws.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/GdiCounter.h"
#include "ui/TransBmp.h"

namespace {

// Pure white, the only colour that is meant to let the destination show through.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNearWhite = RGB(254, 254, 254);
// Differs from white only in the blue channel, so it shows whether transparency is decided by an
// exact colour match.
constexpr COLORREF kAlmostWhite = RGB(255, 255, 254);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 180, 0);

// Gives each pixel its own colour, so a pixel left alone can be told from one that was drawn; for
// example, (3, 2) is RGB(13, 22, 30).
COLORREF Background(int x, int y)
{
    return RGB(10 + x, 20 + y, 30);
}

// A 32-bit drawing surface whose pixels the test reads directly.
class Surface {
public:
    // The negative height makes the DIB top-down, so row y starts at m_bits[y * width]; the
    // members are destroyed in reverse order, which undoes the selection before the DC and bitmap
    // go.
    Surface(int width, int height) : m_width(width), m_height(height)
    {
        HDC screen = GetDC(nullptr);
        m_dc.CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof bi.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap.Attach(CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
        m_select = std::make_unique<CScopedSelect>(m_dc, m_bitmap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, Background(x, y));
    }
    COLORREF At(int x, int y) const
    {
        // Pending GDI drawing is flushed so that the bits read here include it.
        GdiFlush();
        const uint32_t v = m_bits[y * m_width + x];
        // Each 32-bit pixel stores blue in the low byte and red in the third byte, so the channels
        // are swapped back into COLORREF order.
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    void Set(int x, int y, COLORREF c)
    {
        m_bits[y * m_width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    HDC Dc() const { return m_dc; }
    CDC* AsCDC() { return &m_dc; }

private:
    int m_width, m_height;
    CBitmap m_bitmap;
    CMemoryDC m_dc;
    uint32_t* m_bits = nullptr;
    std::unique_ptr<CScopedSelect> m_select;
};

// A device-dependent bitmap (as a resource or a screen capture gives) with the pixels.
void Fill(CTransBmp& bmp, int width, int height, const std::vector<COLORREF>& pixels)
{
    // Creating the bitmap compatible with the screen makes it device-dependent; pixels must hold
    // width × height colours, row by row from the top.
    HDC screen = GetDC(nullptr);
    bmp.Attach(CreateCompatibleBitmap(screen, width, height));
    std::vector<uint32_t> bits;
    for (COLORREF c : pixels) bits.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBits(screen, bmp, 0, static_cast<UINT>(height), bits.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
}

// 6 x 2: white, near-white, red, almost white, black, green; the second row the other way round.
void FillSample(CTransBmp& bmp)
{
    // White appears at (0, 0) and (5, 1), and every other colour in the sample differs from white.
    Fill(bmp, 6, 2, {kWhite, kNearWhite, kRed, kAlmostWhite, kBlack, kGreen,
                     kGreen, kBlack, kAlmostWhite, kRed, kNearWhite, kWhite});
}

}  // namespace

TEST(TransBmpTest, PureWhiteShowsTheDestinationAndEveryOtherColourIsDrawn)
{
    CTransBmp bmp;
    FillSample(bmp);
    EXPECT_EQ(bmp.GetSize().width, 6);
    EXPECT_EQ(bmp.GetSize().height, 2);
    Surface surface(12, 6);
    // The bitmap covers x 3 to 8 and y 2 to 3 of the surface.
    bmp.Draw(surface.AsCDC(), 3, 2);
    const COLORREF row0[] = {kWhite, kNearWhite, kRed, kAlmostWhite, kBlack, kGreen};
    const COLORREF row1[] = {kGreen, kBlack, kAlmostWhite, kRed, kNearWhite, kWhite};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            COLORREF expected = Background(x, y);
            if (x >= 3 && x < 9 && y >= 2 && y < 4) {
                const COLORREF drawn = (y == 2 ? row0 : row1)[x - 3];
                // White bitmap pixels leave the background: (3, 2) keeps RGB(13, 22, 30) and (8,
                // 3) keeps RGB(18, 23, 30).
                if (drawn != kWhite) expected = drawn;
            }
            EXPECT_EQ(surface.At(x, y), expected);
        }
}

TEST(TransBmpTest, StretchedTheSameRuleHoldsInsideEachArea)
{
    // Four 2 x 2 quarters, stretched eight times: white, near-white, red, green.
    CTransBmp bmp;
    Fill(bmp, 4, 4, {kWhite, kWhite, kNearWhite, kNearWhite, kWhite, kWhite, kNearWhite, kNearWhite,
                     kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
    Surface surface(40, 40);
    // A scale of 8 turns each 2 × 2 quarter into 16 × 16 pixels, so the top-left quarter spans x 4
    // to 19 and the right quarters start at x 20.
    bmp.StretchDraw(surface.AsCDC(), 4, 4, 32, 32);
    // Well inside each stretched quarter: the halftone stretch smooths the few pixels on either
    // side of a border between two colours.
    for (int y = 5; y < 12; ++y)
        for (int x = 5; x < 12; ++x) {
            EXPECT_EQ(surface.At(x, y), Background(x, y)) << x << ", " << y;
            // x + 16 runs from 21 to 27, inside the near-white quarter.
            EXPECT_EQ(surface.At(x + 16, y), kNearWhite) << x + 16 << ", " << y;
            EXPECT_EQ(surface.At(x, y + 16), kRed) << x << ", " << y + 16;
            EXPECT_EQ(surface.At(x + 16, y + 16), kGreen) << x + 16 << ", " << y + 16;
        }
    // Outside the stretched rectangle nothing changes.
    for (int i = 0; i < 40; ++i) {
        // Row 2 lies above the stretched area, and column 37 lies right of its last column, 35.
        EXPECT_EQ(surface.At(i, 2), Background(i, 2));
        EXPECT_EQ(surface.At(37, i), Background(37, i));
    }
}

TEST(TransBmpTest, TheMaskIsSetExactlyWherePureWhiteIs)
{
    CTransBmp bmp;
    FillSample(bmp);
    Surface surface(1, 1);
    CBitmap mask;
    // The mask is one bit per pixel and the size of the bitmap.
    mask.Attach(bmp.CreateMask(surface.Dc()));
    ASSERT_NE(mask.GetSafeHandle(), nullptr);
    BITMAP record{};
    mask.GetBitmap(&record);
    EXPECT_EQ(record.bmWidth, 6);
    EXPECT_EQ(record.bmHeight, 2);
    EXPECT_EQ(record.bmBitsPixel, 1);
    EXPECT_EQ(record.bmPlanes, 1);
    Surface read(6, 2);
    {
        CMemoryDC maskDc(read.Dc());
        CScopedSelect selected(maskDc, mask);
        // Copying a monochrome bitmap to a colour one turns its set bits into the destination's
        // background colour, white by default, and its clear bits into black.
        BitBlt(read.Dc(), 0, 0, 6, 2, maskDc, 0, 0, SRCCOPY);
    }
    // Set only where the sample is pure white, at (0, 0) and (5, 1).
    const bool white[2][6] = {{true, false, false, false, false, false}, {false, false, false, false, false, true}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(read.At(x, y), white[y][x] ? kWhite : kBlack) << x << ", " << y;
}

TEST(TransBmpTest, AnEmptyBitmapDrawsNothing)
{
    CTransBmp empty;
    EXPECT_EQ(empty.GetSize().width, 0);
    EXPECT_EQ(empty.GetSize().height, 0);
    Surface surface(4, 4);
    // An empty bitmap has no mask, and drawing it at any size leaves the surface untouched.
    EXPECT_EQ(empty.CreateMask(surface.Dc()), nullptr);
    empty.Draw(surface.AsCDC(), 0, 0);
    empty.StretchDraw(surface.AsCDC(), 0, 0, 4, 4);
    CTransBmp picture;
    FillSample(picture);
    // A null DC is also accepted by a non-empty picture and draws nothing.
    picture.Draw(nullptr, 0, 0);
    picture.StretchDraw(nullptr, 0, 0, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.At(x, y), Background(x, y));
}

TEST(TransBmpTest, AThousandDrawsLeaveNoGdiObjectBehind)
{
    CTransBmp bmp;
    FillSample(bmp);
    Surface surface(40, 40);
    // One draw before counting, so anything made once is already counted in "before".
    bmp.Draw(surface.AsCDC(), 0, 0);
    const long before = test_support::LiveGdiObjects();
    for (int i = 0; i < 1000; ++i) {
        bmp.Draw(surface.AsCDC(), i % 30, i % 20);
        bmp.StretchDraw(surface.AsCDC(), 1, 2, 30, 20);
    }
    EXPECT_EQ(test_support::LiveGdiObjects(), before);
}

TEST(TransBmpTest, ANewPictureReplacesTheOldOneWhichIsDeleted)
{
    CTransBmp bmp;
    FillSample(bmp);
    const HGDIOBJ first = bmp.GetSafeHandle();
    CTransBmp other;
    Fill(other, 2, 2, {kRed, kRed, kRed, kRed});
    // Attaching a new handle deletes the one held before, which GetObjectType then reports as
    // gone.
    bmp.Attach(other.Detach());
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(bmp.GetSize().width, 2);
    // The first delete succeeds and clears the handle; a second delete has nothing to delete and
    // returns FALSE.
    EXPECT_TRUE(bmp.DeleteObject());
    EXPECT_EQ(bmp.GetSafeHandle(), nullptr);
    EXPECT_FALSE(bmp.DeleteObject());
}
