// Counts, crops and template searches over rectangles of an in-memory picture.
#include "gamescreen/PictureReads.h"

#include "gamescreen/GameLayout.h"
#include "imaging/ImageOps.h"

#include <cstring>

namespace {

// Only 24-bit pictures are cropped. Each of their rows holds three bytes per pixel, in the same
// blue, green, red order that the palette path below builds for PixelWithin.
constexpr uint16_t kDirectColourBpp = 24;
constexpr uint32_t kBytesPerPixel = 3;

}  // namespace

// Both corners are included, so the loops run with <=. For example, {0, 0, 1, 1} covers four
// pixels.
int32_t CountColourInImageRect(const DibImage& image, RECT rect, COLORREF colour, int32_t tolerance)
{
    if (!image.IsValid()) return 0;
    const int32_t width = image.GetWidth(), height = image.GetHeight();
    if (!ClipRectToSize(rect, width, height)) return 0;
    int32_t count = 0;
    // Palette pixels are looked up one at a time through the palette. The y is flipped because
    // storage row 0 is the picture's bottom row.
    if (image.IsIndexed()) {
        for (int32_t y = rect.top; y <= rect.bottom; ++y)
            for (int32_t x = rect.left; x <= rect.right; ++x) {
                const RGBQUAD c = image.GetPixelColor(x, height - 1 - y, false);
                const uint8_t bgr[3] = {c.rgbBlue, c.rgbGreen, c.rgbRed};
                count += PixelWithin(bgr, colour, tolerance);
            }
        return count;
    }
    for (int32_t y = rect.top; y <= rect.bottom; ++y) {
        // Rows are stored bottom-up.
        const uint8_t* row = image.GetBits(static_cast<uint32_t>(height - 1 - y));
        for (int32_t x = rect.left; x <= rect.right; ++x) count += PixelWithin(row + kBytesPerPixel * x, colour, tolerance);
    }
    return count;
}

bool CropImage(const DibImage& from, RECT rect, DibImage& to)
{
    if (!from.IsValid() || from.IsIndexed() || from.GetBpp() != kDirectColourBpp) return false;
    const int32_t height = from.GetHeight();
    if (!ClipRectToSize(rect, from.GetWidth(), height)) return false;
    // The sizes count both corners. For example, a cut rectangle {10, 5, 19, 14} gives a 10 x 10
    // crop.
    const uint32_t w = static_cast<uint32_t>(rect.right - rect.left + 1);
    const uint32_t h = static_cast<uint32_t>(rect.bottom - rect.top + 1);
    if (&from == &to) {
        // Create frees the source before a row is read: crop into a picture of its own, then
        // take its pixels over.
        DibImage cropped;
        if (!CropImage(from, rect, cropped) || !to.Create(w, h, kDirectColourBpp, kDibTypeNone)) return false;
        // The two pictures have the same width, height and depth, so their padded rows match and
        // one copy of effective width times h moves every row.
        std::memcpy(to.GetBits(), cropped.GetBits(), static_cast<size_t>(cropped.GetEffWidth()) * h);
        return true;
    }
    if (!to.Create(w, h, kDirectColourBpp, kDibTypeNone)) return false;
    for (uint32_t r = 0; r < h; ++r) {
        // Row r from the top of the crop is stored at h - 1 - r; likewise in the source.
        const uint8_t* source = from.GetBits(static_cast<uint32_t>(height - 1 - (rect.top + static_cast<int32_t>(r))));
        std::memcpy(to.GetBits(h - 1 - r), source + kBytesPerPixel * static_cast<uint32_t>(rect.left),
                    kBytesPerPixel * w);
    }
    return true;
}

bool FindTemplateInImageRect(const DibImage& picture, const DibImage& templ, RECT rect, int32_t tolerance,
                             int32_t fuzzyPercent, POINT& out)
{
    // The rectangle is cut here, before the crop, so the offsets added back below are those of the
    // cut rectangle.
    if (!ClipRectToSize(rect, picture.GetWidth(), picture.GetHeight())) return false;
    DibImage area;
    if (!CropImage(picture, rect, area)) return false;
    POINT hit{};
    // A negative percent selects the plain match with the per-channel tolerance only.
    const bool found = fuzzyPercent >= 0 ? MatchTemplateFuzzyImage(area, templ, tolerance, fuzzyPercent, hit)
                                         : MatchTemplateImage(area, templ, tolerance, hit);
    if (!found) return false;
    // The hit is in crop coordinates. For example, a hit at (5, 7) in a crop starting at (100, 40)
    // gives (105, 47).
    out = POINT{hit.x + rect.left, hit.y + rect.top};
    return true;
}
