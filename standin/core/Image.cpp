/*
 * Keeps a picture as three bytes per pixel in r, g, b order, row after row from the top, and reads
 * and writes it as 24-bit BMP files. At and Set clip to the picture, and Crop builds on that
 * clipping, while Fill and Paste clamp their own ranges. ToBmp writes the little-endian header
 * through Put16 and Put32 and flips rows to bottom-up with blue first. FromBmp reads such files
 * back through Get16 and Get32, and ReadFileBytes and WriteFileBytes move the bytes to and from
 * disk.
 */
#include "standin/core/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin {

bool NearColour(Rgb a, Rgb b, int tolerance)
{
    // The uint8_t channels are promoted to int, so a difference can go negative before abs. For
    // example, 10 and 250 differ by 240.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A negative size becomes 0, which gives an empty picture with no pixels.
Image::Image(int width, int height, Rgb fill)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0)
{
    m_rgb.resize(static_cast<size_t>(m_width) * m_height * 3);
    for (size_t i = 0; i < m_rgb.size(); i += 3) {
        m_rgb[i] = fill.r;
        m_rgb[i + 1] = fill.g;
        m_rgb[i + 2] = fill.b;
    }
}

Rgb Image::At(int x, int y) const
{
    // Reads outside the picture return black.
    if (!Contains(x, y)) return Rgb{};
    // Each pixel takes 3 bytes, so (x, y) starts at byte (y * width + x) * 3. In a 4-wide picture,
    // (2, 1) starts at byte 18.
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 3;
    return Rgb{m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
}

void Image::Set(int x, int y, Rgb c)
{
    if (!Contains(x, y)) return;
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 3;
    m_rgb[i] = c.r;
    m_rgb[i + 1] = c.g;
    m_rgb[i + 2] = c.b;
}

void Image::Fill(int x0, int y0, int x1, int y1, Rgb c)
{
    // The corners are clamped to the picture. A rectangle wholly outside ends with x0 > x1 or y0 >
    // y1 and draws nothing: x0 = -5 and x1 = -1 become 0 and -1.
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 >= m_width) x1 = m_width - 1;
    if (y1 >= m_height) y1 = m_height - 1;
    if (x0 > x1 || y0 > y1) return;
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* p = &m_rgb[(static_cast<size_t>(y) * m_width + x0) * 3];
        for (int x = x0; x <= x1; ++x) {
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
        }
    }
}

void Image::Paste(const Image& src, int x, int y)
{
    // These are the source columns and rows that land inside this picture. A negative x or y skips
    // the source's first -x columns or -y rows, and the far ends stop at this picture's edge. An
    // empty row range runs the loop zero times.
    const int sx0 = x < 0 ? -x : 0, sy0 = y < 0 ? -y : 0;
    const int sx1 = std::min(src.Width(), m_width - x), sy1 = std::min(src.Height(), m_height - y);
    if (sx0 >= sx1) return;
    for (int sy = sy0; sy < sy1; ++sy)
        std::memcpy(&m_rgb[(static_cast<size_t>(y + sy) * m_width + x + sx0) * 3],
                    &src.m_rgb[(static_cast<size_t>(sy) * src.m_width + sx0) * 3], static_cast<size_t>(sx1 - sx0) * 3);
}

Image Image::Crop(int x, int y, int w, int h) const
{
    // Crop copies pixel by pixel through At, so any part outside reads as black. A negative w or h
    // gives an empty picture.
    Image out(w, h);
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx) out.Set(cx, cy, At(x + cx, y + cy));
    return out;
}

namespace {

// Writes the low byte first, which is how BMP stores its fields.
void Put16(std::vector<std::uint8_t>& v, unsigned value)
{
    v.push_back(static_cast<std::uint8_t>(value & 0xFF));
    v.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& v, std::uint32_t value)
{
    Put16(v, value & 0xFFFF);
    Put16(v, value >> 16);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& v, size_t at)
{
    return static_cast<std::uint32_t>(v[at]) | (static_cast<std::uint32_t>(v[at + 1]) << 8) |
           (static_cast<std::uint32_t>(v[at + 2]) << 16) | (static_cast<std::uint32_t>(v[at + 3]) << 24);
}

unsigned Get16(const std::vector<std::uint8_t>& v, size_t at)
{
    return static_cast<unsigned>(v[at]) | (static_cast<unsigned>(v[at + 1]) << 8);
}

}  // namespace

std::vector<std::uint8_t> Image::ToBmp() const
{
    // Each row is padded to a multiple of 4 bytes, so a width of 5 needs 15 bytes and gets 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(m_width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(m_height);
    std::vector<std::uint8_t> v;
    // The 54 bytes are a 14-byte file header and a 40-byte info header.
    v.reserve(54 + pixelBytes);
    v.push_back('B');
    v.push_back('M');
    // After the file size come a reserved zero and the pixel offset 54. Then the 40-byte info
    // header holds the width, a positive height meaning bottom-up rows, one plane, 24 bits, no
    // compression, the pixel byte count, the resolution and zero palette counts.
    Put32(v, 54 + pixelBytes);
    Put32(v, 0);
    Put32(v, 54);
    Put32(v, 40);
    Put32(v, static_cast<std::uint32_t>(m_width));
    Put32(v, static_cast<std::uint32_t>(m_height));
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);
    Put32(v, pixelBytes);
    Put32(v, 3780);
    Put32(v, 3780);
    Put32(v, 0);
    Put32(v, 0);
    // The last row is written first, and each pixel is written blue, green, red.
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgb c = At(x, y);
            v.push_back(c.b);
            v.push_back(c.g);
            v.push_back(c.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(m_width) * 3; pad < stride; ++pad) v.push_back(0);
    }
    return v;
}

bool Image::FromBmp(const std::vector<std::uint8_t>& f, Image* out)
{
    // The file needs at least the 54 header bytes and the BM signature.
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') return false;
    const std::uint32_t offset = Get32(f, 10);
    const std::int32_t width = static_cast<std::int32_t>(Get32(f, 18));
    const std::int32_t rawHeight = static_cast<std::int32_t>(Get32(f, 22));
    // Only one plane, 24 bits and no compression are accepted.
    if (Get16(f, 26) != 1 || Get16(f, 28) != 24 || Get32(f, 30) != 0) return false;
    // Each side is capped at 16384, which keeps width * 3 and stride * height small.
    if (width <= 0 || rawHeight == 0 || width > 16384 || rawHeight > 16384 || rawHeight < -16384) return false;
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    // Checks that every row's bytes lie inside the file. Comparing against f.size() - offset, once
    // offset is known to be within the size, avoids overflowing a sum.
    if (offset > f.size() || f.size() - offset < stride * height) return false;
    // Every refusal returns before this point, so a refused file leaves *out as it was.
    Image img(width, height);
    for (int row = 0; row < height; ++row) {
        // A top-down file keeps its row order, and a bottom-up one fills the picture from the last
        // row up.
        const int y = topDown ? row : height - 1 - row;
        const size_t base = offset + stride * row;
        // Each pixel is stored blue, green, red, so the bytes are put back into MakeRgb's order.
        for (int x = 0; x < width; ++x)
            img.Set(x, y, MakeRgb(f[base + x * 3 + 2], f[base + x * 3 + 1], f[base + x * 3]));
    }
    *out = std::move(img);
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<std::uint8_t> bytes;
    // Reads in 64 KiB chunks until fread returns 0. ferror then tells a read error apart from the
    // end of the file.
    std::uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    // *out is replaced only when the whole read succeeded.
    if (ok) *out = std::move(bytes);
    return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The result of fclose counts as well, since a buffered write can fail only when the file is
    // closed. An opened file is closed in every case.
    return std::fclose(f) == 0 && ok;
}

}  // namespace standin
