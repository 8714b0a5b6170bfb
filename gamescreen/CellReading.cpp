// The reference colours of the board reader and its count over part of a picture.
#include "gamescreen/CellReading.h"

#include "gamescreen/GameLayout.h"
#include "imaging/ImageOps.h"

const ReferenceColour kGemReferences[kGemReferenceCount] = {
    {RGB(5, 223, 27), 5, kColourGreen},    {RGB(253, 27, 56), 5, kColourRed},
    {RGB(239, 15, 239), 10, kColourPurple}, {RGB(254, 122, 23), 5, kColourOrange},
    {RGB(254, 250, 36), 5, kColourYellow},  {RGB(22, 119, 239), 5, kColourBlue},
};

const COLORREF kHypercubeTints[kHypercubeTintCount] = {RGB(165, 126, 166), RGB(181, 221, 234), RGB(233, 184, 172)};

int32_t CountColourInImageRect(const DibImage& image, RECT rect, COLORREF colour, int32_t tolerance)
{
    if (!image.IsValid()) return 0;
    const int32_t width = image.GetWidth(), height = image.GetHeight();
    if (!ClipRectToSize(rect, width, height)) return 0;
    int32_t count = 0;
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
        for (int32_t x = rect.left; x <= rect.right; ++x) count += PixelWithin(row + 3 * x, colour, tolerance);
    }
    return count;
}
