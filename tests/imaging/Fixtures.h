// Small in-memory pictures for the imaging tests, addressed with rows from the top.
#pragma once

#include "imaging/DibImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

inline void Put(DibImage& image, int32_t x, int32_t rowFromTop, COLORREF colour)
{
    image.SetPixelColorRef(x, image.GetHeight() - 1 - rowFromTop, colour);
}

inline COLORREF At(const DibImage& image, int32_t x, int32_t rowFromTop)
{
    const RGBQUAD q = image.GetPixelColor(x, image.GetHeight() - 1 - rowFromTop, false);
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A 24-bit picture filled with one colour; padding bytes are set to 0xEE so that tests notice
// anyone who reads them as pixels.
inline void Fill(DibImage& image, int32_t width, int32_t height, COLORREF colour)
{
    image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24, kDibTypeNone);
    for (int32_t r = 0; r < height; ++r) {
        uint8_t* row = image.GetBits(static_cast<uint32_t>(r));
        for (uint32_t i = 0; i < image.GetEffWidth(); ++i) row[i] = 0xEE;
        for (int32_t x = 0; x < width; ++x) image.SetPixelColorRef(x, r, colour);
    }
}

// A 24-bit picture of pseudo-random pixels from a seed (the same seed, the same pixels).
inline void Noise(DibImage& image, int32_t width, int32_t height, uint32_t seed)
{
    Fill(image, width, height, kBlack);
    uint32_t s = seed * 2654435761u + 1;
    for (int32_t r = 0; r < height; ++r)
        for (int32_t x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            Put(image, x, r, RGB(s >> 24, (s >> 16) & 0xFF, (s >> 8) & 0xFF));
        }
}

// Copies a block of one picture into another at (x, y) from the top.
inline void Paste(DibImage& into, const DibImage& from, int32_t x, int32_t y)
{
    for (int32_t r = 0; r < from.GetHeight(); ++r)
        for (int32_t c = 0; c < from.GetWidth(); ++c) Put(into, x + c, y + r, At(from, c, r));
}

// A palette picture of the given depth, all index 0, whose palette entry i is red i, green
// 255 - i and blue i / 2.
inline void Indexed(DibImage& image, int32_t width, int32_t height, uint32_t bpp)
{
    image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bpp, kDibTypeNone);
    RGBQUAD* palette = image.GetPalette();
    for (uint32_t i = 0; i < image.GetHeader().biClrUsed; ++i)
        palette[i] = RGBQUAD{static_cast<BYTE>(i / 2), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
    for (int32_t y = 0; y < height; ++y)
        for (uint32_t i = 0; i < image.GetEffWidth(); ++i) image.GetBits(static_cast<uint32_t>(y))[i] = 0;
}

inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

}  // namespace fixtures
