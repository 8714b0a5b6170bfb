// Internal to the imaging layer: a top-down view of a picture's rows (the block stores them
// bottom-up) and the exact-colour reads of the palette paths.
#pragma once

#include "imaging/DibImage.h"

#include <cstddef>
#include <cstdint>

namespace imaging_detail {

// Byte offsets within a row (3 x column, 3 x width) are taken in int32_t throughout the layer:
// DibImage::SizeFits keeps every row within kDibMaxRowBytes, so they fit. Offsets between rows
// go through step, a pointer difference.
struct RowView {
    const uint8_t* top = nullptr;  // not owned: the picture's top row
    ptrdiff_t step = 0;            // from one row to the one below it
    int32_t width = 0;
    int32_t height = 0;

    explicit RowView(const DibImage& image)
    {
        if (!image.IsValid() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
        width = image.GetWidth();
        height = image.GetHeight();
        top = image.GetBits(static_cast<uint32_t>(height - 1));
        step = -static_cast<ptrdiff_t>(image.GetEffWidth());
    }
    const uint8_t* Row(int32_t r) const { return top + step * r; }
};

inline bool Usable(const DibImage& image)
{
    return image.IsValid() && image.GetWidth() > 0 && image.GetHeight() > 0;
}

// A pixel by top-down coordinates (through the palette for a palette picture).
inline RGBQUAD ColourAt(const DibImage& image, int32_t x, int32_t rowFromTop)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - rowFromTop, false);
}

inline bool SameColour(RGBQUAD a, RGBQUAD b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

}  // namespace imaging_detail
