// GDI bitmaps of every depth with known pixels, pixel read-back, and the live GDI object count
// that the leak test compares.
#pragma once

#include "../imaging/Fixtures.h"
#include "imaging/DibImage.h"
#include "imaging/GdiBitmap.h"
#include "tests/support/GdiCounter.h"
#include "tests/support/WindowTestSupport.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gdi_fixtures {

using PixelFunction = std::function<COLORREF(int32_t x, int32_t rowFromTop)>;

// Channel values that survive every depth unchanged, 5-bit channels included.
inline BYTE Safe(uint32_t n) { return static_cast<BYTE>((n % 4) * 8); }

// A DIB section of the given depth (8, 16, 24 or 32) holding the pixels. An 8-bit one gets a
// palette of the colours that occur (at most 256) in the order met.
inline OwnedBitmap MakeDib(int32_t bpp, int32_t width, int32_t height, const PixelFunction& pixel)
{
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = width;
    bi->bmiHeader.biHeight = -height;  // top-down, to fill it simply
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    bi->bmiHeader.biCompression = BI_RGB;
    std::vector<COLORREF> palette;
    if (bpp == 8) {
        for (int32_t r = 0; r < height; ++r)
            for (int32_t x = 0; x < width; ++x) {
                const COLORREF c = pixel(x, r);
                bool seen = false;
                for (COLORREF p : palette) seen = seen || p == c;
                if (!seen && palette.size() < 256) palette.push_back(c);
            }
        bi->bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
        for (size_t i = 0; i < palette.size(); ++i)
            bi->bmiColors[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
    }
    void* bits = nullptr;
    OwnedBitmap dib(CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || !bits) return OwnedBitmap();
    const int32_t stride = ((width * bpp + 31) / 32) * 4;
    for (int32_t r = 0; r < height; ++r) {
        uint8_t* row = static_cast<uint8_t*>(bits) + r * stride;
        for (int32_t x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, r);
            const BYTE red = GetRValue(c), green = GetGValue(c), blue = GetBValue(c);
            switch (bpp) {
            case 8: {
                uint8_t index = 0;
                for (size_t i = 0; i < palette.size(); ++i)
                    if (palette[i] == c) index = static_cast<uint8_t>(i);
                row[x] = index;
                break;
            }
            case 16: {
                const uint16_t v = static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
                row[2 * x] = static_cast<uint8_t>(v);
                row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = blue;
                row[3 * x + 1] = green;
                row[3 * x + 2] = red;
                break;
            default:
                row[4 * x] = blue;
                row[4 * x + 1] = green;
                row[4 * x + 2] = red;
                row[4 * x + 3] = 0;
                break;
            }
        }
    }
    GdiFlush();
    return dib;
}

inline OwnedBitmap Solid(int32_t bpp, int32_t width, int32_t height, COLORREF colour)
{
    return MakeDib(bpp, width, height, [colour](int32_t, int32_t) { return colour; });
}

// The bitmap's pixels as colour values, rows from the top, read through a 32-bit GetDIBits.
inline std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int32_t* width = nullptr, int32_t* height = nullptr)
{
    test_support::ClientPixels read = test_support::BitmapPixels(bitmap);
    if (read.pixels.empty()) return {};
    if (width) *width = read.width;
    if (height) *height = read.height;
    return std::move(read.pixels);
}

// A logical palette of two entries; the caller deletes it.
inline HPALETTE TwoEntryPalette(PALETTEENTRY first, PALETTEENTRY second)
{
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } logical{};
    logical.head.palVersion = 0x300;
    logical.head.palNumEntries = 2;
    logical.head.palPalEntry[0] = first;
    logical.more[0] = second;
    return CreatePalette(&logical.head);
}

inline int32_t BitsPerPixel(HBITMAP bitmap)
{
    BITMAP record{};
    return bitmap && GetObjectA(bitmap, sizeof record, &record) ? record.bmBitsPixel : 0;
}

inline bool IsDibSection(HBITMAP bitmap)
{
    DIBSECTION section{};
    return bitmap && GetObjectA(bitmap, sizeof section, &section) == sizeof section;
}

inline bool IsLiveGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

// The live GDI object count of this process (shared with the window tests).
using test_support::LiveGdiObjects;

}  // namespace gdi_fixtures
