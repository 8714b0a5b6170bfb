// Counting, binarisation and colour finding over in-memory pictures; the template searches are
// in TemplateSearch.cpp. Direct-colour pictures are read straight from their rows; only palette
// pictures go through the per-pixel calls.
#include "imaging/ImageOps.h"

#include "imaging/RowView.h"

#include <cstddef>

using namespace imaging_detail;

// Starts at 0, the value that the readers between groups of searches expect.
int32_t g_matchTolerance = 0;

// Returns 0 when Usable refuses the image. Palette pictures are read one pixel at a time;
// direct-colour pictures are read straight from their rows.
int32_t CountColourImage(const DibImage& image, COLORREF colour, int32_t tolerance)
{
    if (!Usable(image)) return 0;
    int32_t count = 0;
    if (image.IsIndexed()) {
        for (int32_t r = 0; r < image.GetHeight(); ++r)
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                const RGBQUAD q = ColourAt(image, x, r);
                // The palette colour is laid out like a 24-bit row's bytes (blue, green, red), so
                // one PixelWithin test serves both kinds of picture.
                const uint8_t bgr[3] = {q.rgbBlue, q.rgbGreen, q.rgbRed};
                count += PixelWithin(bgr, colour, tolerance);
            }
        return count;
    }
    // A picture that is not indexed is 24-bit, because Create turns more than 8 bits into 24. So
    // each pixel is 3 bytes and p steps by 3.
    const RowView view(image);
    for (int32_t r = 0; r < view.height; ++r) {
        const uint8_t* p = view.Row(r);
        for (int32_t x = 0; x < view.width; ++x, p += 3) count += PixelWithin(p, colour, tolerance);
    }
    return count;
}

int32_t BinariseImage(DibImage& image, COLORREF ink, COLORREF background, int32_t tolerance)
{
    if (!Usable(image)) return 0;
    int32_t count = 0;
    if (image.IsIndexed()) {
        for (int32_t r = 0; r < image.GetHeight(); ++r)
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                // GetPixelColor and SetPixelColorRef count y from the bottom, so the row is
                // flipped. In a 10-row picture, r = 0 gives y = 9.
                const int32_t y = image.GetHeight() - 1 - r;
                const RGBQUAD q = image.GetPixelColor(x, y, false);
                const uint8_t bgr[3] = {q.rgbBlue, q.rgbGreen, q.rgbRed};
                const bool isInk = PixelWithin(bgr, ink, tolerance);
                count += isInk;
                // The pixel is read before it is written, so each decision sees the original
                // colour.
                image.SetPixelColorRef(x, y, isInk ? ink : background);
            }
        return count;
    }
    // The two colours are split into row byte order once, so the inner loop only copies three
    // bytes. Pure red, 0x0000FF, becomes {0, 0, 255}.
    const uint8_t inkBgr[3] = {GetBValue(ink), GetGValue(ink), GetRValue(ink)};
    const uint8_t backBgr[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t* p = image.GetBits(row);  // every pixel is visited once, so the row order is free
        for (int32_t x = 0; x < image.GetWidth(); ++x, p += 3) {
            const bool isInk = PixelWithin(p, ink, tolerance);
            count += isInk;
            const uint8_t* src = isInk ? inkBgr : backBgr;
            p[0] = src[0];
            p[1] = src[1];
            p[2] = src[2];
        }
    }
    return count;
}

bool FindColourPixelImage(const DibImage& image, COLORREF colour, POINT& out, RECT bounds, int32_t firstRowMode,
                          int32_t side, bool inclusive, int32_t tolerance)
{
    // For a picture that Usable refuses, W and H are 0. The starts then clamp to 0, equal W and H,
    // and the call returns false with out untouched.
    const int64_t W = Usable(image) ? image.GetWidth() : 0;
    const int64_t H = Usable(image) ? image.GetHeight() : 0;
    // Negative starts would read before the picture; they are taken as 0.
    int64_t x0 = bounds.left < 0 ? 0 : bounds.left, y0 = bounds.top < 0 ? 0 : bounds.top;
    // The bounds are widened to 64 bits so that the inclusive ++ cannot overflow a LONG. For an
    // 8x6 picture, {-5, 2, 10, 8} inclusive becomes x 0..8 and y 2..6.
    int64_t x1 = bounds.right, y1 = bounds.bottom;
    if (inclusive) {
        ++x1;
        ++y1;
    }
    if (x0 > W) x0 = W;
    if (y0 > H) y0 = H;
    if (x1 > W) x1 = W;
    if (y1 > H) y1 = H;
    if (x0 == W || y0 == H) return false;

    out.x = -1;
    out.y = -1;
    const bool indexed = image.IsIndexed();
    const RGBQUAD wanted = DibImage::RGBtoRGBQUAD(colour);
    const RowView view(image);
    // Palette pictures compare exact colours and ignore the tolerance. Direct-colour pictures test
    // the three bytes at 3 x x in row r.
    auto matches = [&](int32_t x, int32_t r) {
        if (indexed) return SameColour(ColourAt(image, x, r), wanted);
        return PixelWithin(view.Row(r) + 3 * x, colour, tolerance);
    };

    // Every row is scanned, top down. The strict comparison keeps the first hit in a column, which
    // is therefore its topmost row.
    if (firstRowMode == 0 && (side == 0 || side == 1)) {
        for (int64_t r = y0; r < y1; ++r)
            for (int64_t x = x0; x < x1; ++x)
                if (matches(static_cast<int32_t>(x), static_cast<int32_t>(r)) &&
                    (out.x == -1 || (side == 0 ? x < out.x : x > out.x))) {
                    out.x = static_cast<LONG>(x);
                    out.y = static_cast<LONG>(r);
                }
    } else if (firstRowMode == 1 && (side == 0 || side == 1)) {
        // Rows are walked from the top (side 0) or the bottom (side 1). The loop stops at the
        // first row that holds a match, whose leftmost pixel the inner break keeps.
        const int64_t first = side == 0 ? y0 : y1 - 1;
        const int64_t last = side == 0 ? y1 : y0 - 1;
        const int64_t dir = side == 0 ? 1 : -1;
        for (int64_t r = first; r != last && out.x == -1; r += dir) {
            // This stops an empty range at once. With y0 = 5 and y1 = 3, side 1 would otherwise
            // start at row 2.
            if (r < y0 || r >= y1) break;
            for (int64_t x = x0; x < x1; ++x)
                if (matches(static_cast<int32_t>(x), static_cast<int32_t>(r))) {
                    out.x = static_cast<LONG>(x);
                    out.y = static_cast<LONG>(r);
                    break;
                }
        }
    }
    // Other modes or sides, an empty range, or no match all leave out at (-1, -1) and return
    // false.
    return out.x != -1;
}
