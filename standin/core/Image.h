// The stand-in game's in-memory picture: 24-bit RGB pixels, rows from the top. Every screen is
// drawn into one, the window merely blits it, and the template tool cuts its bitmaps from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

constexpr Rgb MakeRgb(int r, int g, int b)
{
    return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// Each of |dR|, |dG|, |dB| at most the tolerance.
bool NearColour(Rgb a, Rgb b, int tolerance);

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = Rgb{});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    Rgb At(int x, int y) const;
    // Writes are clipped: a point outside the picture is ignored.
    void Set(int x, int y, Rgb c);
    // Fills the rectangle from (x0, y0) to (x1, y1), both corners included, clipped.
    void Fill(int x0, int y0, int x1, int y1, Rgb c);
    // Copies another picture with its top-left corner at (x, y), clipped.
    void Paste(const Image& src, int x, int y);
    // The w x h piece whose top-left corner is (x, y); pixels outside read as black.
    Image Crop(int x, int y, int w, int h) const;

    const std::vector<std::uint8_t>& Bytes() const { return m_rgb; }

    // A 24-bit BMP file (bottom-up rows padded to 4 bytes, 3780 pixels per metre).
    std::vector<std::uint8_t> ToBmp() const;
    // Reads a 24-bit uncompressed BMP (either row order); false on anything else.
    static bool FromBmp(const std::vector<std::uint8_t>& file, Image* out);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* out);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace standin
