// The in-memory picture, its pixel access and the BMP encoder; no Win32 in here (the GDI
// conversions are in DibImageGdi.cpp).
#include "imaging/DibImage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Rounds a requested depth up to the next stored depth: 0 or 1 gives 1, 2 gives 4, 5 gives 8, and
// anything above 8 (16 or 32 included) gives 24.
uint32_t NormaliseBpp(uint32_t bpp)
{
    if (bpp <= 1) return 1;
    if (bpp <= 4) return 4;
    if (bpp <= 8) return 8;
    return 24;
}

// Indexed depths get a full palette (2, 16 or 256 entries); 24-bit pictures get none.
uint32_t PaletteEntries(uint32_t bpp)
{
    switch (bpp) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Bytes per stored row, in 64 bits so that no width can wrap it.
uint64_t StrideOf(uint64_t width, uint32_t bpp) { return ((width * bpp + 31) / 32) * 4; }

// A value of zero or below means the default; anything above kDibMaxDpi is cut down to it.
int32_t ClampDpi(int32_t dpi)
{
    if (dpi <= 0) return kDefaultDpi;
    return dpi > kDibMaxDpi ? kDibMaxDpi : dpi;
}

// Rounds to the nearest whole value: 96 dpi gives 960000 / 254 = 3779.53, which becomes 3780.
LONG PelsPerMeter(int32_t dpi) { return static_cast<LONG>(std::floor(dpi * 10000.0 / 254.0 + 0.5)); }

// Little-endian byte order, as the BMP file header fields require, whatever the host's order.
void PutLe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// ---- DibFile / DibIOFile

bool DibFile::PutC(uint8_t byte) { return Write(&byte, 1, 1) == 1; }

// The stream is closed only while closeWhenDone is set, which Open sets after a successful fopen.
DibIOFile::~DibIOFile()
{
    if (stream && closeWhenDone) std::fclose(stream);
}

bool DibIOFile::Open(const char* path, const char* mode)
{
    // Any stream this object opened earlier is closed first, so a second Open does not leak it.
    Close();
    stream = std::fopen(path, mode);
    closeWhenDone = stream != nullptr;
    return stream != nullptr;
}

bool DibIOFile::Close()
{
    // With no stream, or with one this object did not open, there is nothing to close and the call
    // counts as a success; a stream it did not open stays attached.
    if (!stream || !closeWhenDone) return true;
    const bool ok = std::fclose(stream) == 0;
    stream = nullptr;
    closeWhenDone = false;
    return ok;
}

size_t DibIOFile::Read(void* buffer, size_t size, size_t count)
{
    return stream ? std::fread(buffer, size, count, stream) : 0;
}

size_t DibIOFile::Write(const void* buffer, size_t size, size_t count)
{
    return stream ? std::fwrite(buffer, size, count, stream) : 0;
}

bool DibIOFile::Seek(long offset, int origin) { return stream ? std::fseek(stream, offset, origin) == 0 : false; }

long DibIOFile::Tell() { return stream ? std::ftell(stream) : 0; }

// Seeks to the end to read the length, then back to the saved position, so reading or writing
// continues where it was; -1 without a stream.
long DibIOFile::Size()
{
    if (!stream) return -1;
    const long here = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    const long end = std::ftell(stream);
    std::fseek(stream, here, SEEK_SET);
    return end;
}

bool DibIOFile::Flush() { return stream ? std::fflush(stream) == 0 : false; }

bool DibIOFile::Eof() { return stream ? std::feof(stream) != 0 : true; }

long DibIOFile::Error() { return stream ? std::ferror(stream) : -1; }

// fputc returns the byte written, converted to unsigned char, or EOF, so the comparison holds only
// when the byte was written.
bool DibIOFile::PutC(uint8_t byte) { return stream ? std::fputc(byte, stream) == byte : false; }

long DibIOFile::GetC() { return stream ? std::fgetc(stream) : -1; }

// ---- DibImage

DibImage::DibImage(uint32_t type) : type(type)
{
    // Both resolutions are set here so that the header carries pixels per metre before any Create.
    SetXDPI(kDefaultDpi);
    SetYDPI(kDefaultDpi);
}

DibImage::~DibImage() { Destroy(); }

bool DibImage::Destroy()
{
    // A ghost shares another image's block and must not free it, so it refuses; Create and the
    // destructor then leave that block alone.
    if (ghostOf) return false;
    std::free(dib);
    dib = nullptr;
    bits = nullptr;
    // An empty image describes no picture (no size, no palette); its resolution stays.
    const LONG xPels = header.biXPelsPerMeter, yPels = header.biYPelsPerMeter;
    // The header is cleared field by field except the two resolution fields, saved above.
    header = BITMAPINFOHEADER{};
    header.biXPelsPerMeter = xPels;
    header.biYPelsPerMeter = yPels;
    stride = 0;
    lastColourValid = false;
    return true;
}

void DibImage::SetError(const char* text)
{
    // Copying the buffer onto itself is skipped; longer texts are cut to fit the buffer with its
    // terminator.
    if (text == lastError) return;
    size_t n = 0;
    for (; text[n] && n + 1 < sizeof lastError; ++n) lastError[n] = text[n];
    lastError[n] = '\0';
}

bool DibImage::SizeFits(uint32_t width, uint32_t height, uint32_t bpp)
{
    // Row size, file size and pixel count are all worked out in 64 bits: 100 pixels at 24 bits
    // give (2400 + 31) / 32 = 75 words, a 300-byte row.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;
    const uint32_t depth = NormaliseBpp(bpp);
    const uint64_t stride = StrideOf(width, depth);
    const uint64_t file =
        kBmpFileHeaderSize + kDibInfoHeaderSize + uint64_t{PaletteEntries(depth)} * 4 + stride * height;
    return file <= 0xFFFFFFFFu && stride <= kDibMaxRowBytes && uint64_t{width} * height <= kDibMaxPixels;
}

uint8_t* DibImage::Create(uint32_t width, uint32_t height, uint32_t bpp, uint32_t newType)
{
    // Fails at once on a ghost, since its block cannot be replaced.
    if (!Destroy()) return nullptr;
    if (width == 0 || height == 0) {
        SetError(kDibErrorZeroSize);
        return nullptr;
    }
    // Refused before the 32-bit header fields below could wrap and under-size the block.
    if (!SizeFits(width, height, bpp)) {
        SetError(kDibErrorTooLarge);
        return nullptr;
    }
    const uint32_t depth = NormaliseBpp(bpp);
    stride = static_cast<uint32_t>(StrideOf(width, depth));

    header.biSize = kDibInfoHeaderSize;
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(depth);
    header.biCompression = BI_RGB;
    // This cannot wrap: SizeFits has already bounded the whole file size to 32 bits.
    header.biSizeImage = stride * height;
    header.biClrUsed = PaletteEntries(depth);
    header.biClrImportant = 0;
    type = newType;
    lastColourValid = false;

    // A single block holds, in order, a copy of the header, the palette and the pixel rows.
    dib = static_cast<uint8_t*>(std::malloc(GetSize()));
    if (!dib) {
        SetError(kDibErrorNoMemory);
        Destroy();  // the header filled above must not describe a picture that has no block
        return nullptr;
    }
    std::memcpy(dib, &header, sizeof header);
    // A new palette is all zero, so every index starts as black until the palette is filled.
    if (header.biClrUsed) std::memset(dib + sizeof header, 0, GetPaletteSize());
    bits = GetBits(0);
    return dib;
}

uint8_t* DibImage::GetBits(uint32_t row) const
{
    if (!dib) return nullptr;
    const auto* stored = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    // Rows are counted in stored order from the first row after the palette, one stride apart; any
    // row at or past the height gives null.
    uint8_t* first = dib + stored->biSize + GetPaletteSize();
    if (row == 0) return first;
    if (row >= static_cast<uint32_t>(header.biHeight)) return nullptr;
    return first + static_cast<size_t>(row) * stride;
}

uint32_t DibImage::GetSize() const { return header.biSize + header.biSizeImage + GetPaletteSize(); }

RGBQUAD* DibImage::GetPalette() const
{
    if (!dib || header.biClrUsed == 0) return nullptr;
    return reinterpret_cast<RGBQUAD*>(dib + sizeof(BITMAPINFOHEADER));
}

void DibImage::SetXDPI(int32_t dpi)
{
    dpiX = ClampDpi(dpi);
    header.biXPelsPerMeter = PelsPerMeter(dpiX);
    // The header copy inside the block is kept in step with the in-memory header.
    if (dib) reinterpret_cast<BITMAPINFOHEADER*>(dib)->biXPelsPerMeter = header.biXPelsPerMeter;
}

void DibImage::SetYDPI(int32_t dpi)
{
    dpiY = ClampDpi(dpi);
    header.biYPelsPerMeter = PelsPerMeter(dpiY);
    if (dib) reinterpret_cast<BITMAPINFOHEADER*>(dib)->biYPelsPerMeter = header.biYPelsPerMeter;
}

bool DibImage::IsInside(int32_t x, int32_t y) const
{
    // False for an image with no block, so every pixel access on an empty image does nothing or
    // returns zero.
    return dib && x >= 0 && y >= 0 && x < header.biWidth && y < header.biHeight;
}

RGBQUAD DibImage::RGBtoRGBQUAD(COLORREF colour)
{
    RGBQUAD q;
    // A COLORREF keeps red in its low byte, while an RGBQUAD stores blue first, so each channel is
    // moved one by one.
    q.rgbBlue = GetBValue(colour);
    q.rgbGreen = GetGValue(colour);
    q.rgbRed = GetRValue(colour);
    q.rgbReserved = 0;
    return q;
}

RGBQUAD DibImage::GetPixelColor(int32_t x, int32_t y, bool /*withAlpha: no alpha plane is kept*/) const
{
    RGBQUAD q{};
    if (!IsInside(x, y)) return q;
    if (IsIndexed()) {
        q = GetPaletteColor(GetPixelIndex(x, y));
        q.rgbReserved = 0;
        return q;
    }
    // A 24-bit row holds three bytes per pixel in blue, green, red order.
    const uint8_t* p = bits + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
    q.rgbBlue = p[0];
    q.rgbGreen = p[1];
    q.rgbRed = p[2];
    return q;
}

void DibImage::SetPixelColor(int32_t x, int32_t y, RGBQUAD colour, bool /*withAlpha*/)
{
    if (!IsInside(x, y)) return;
    if (IsIndexed()) {
        SetPixelIndex(x, y, GetNearestIndex(colour));
        return;
    }
    uint8_t* p = bits + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
    p[0] = colour.rgbBlue;
    p[1] = colour.rgbGreen;
    p[2] = colour.rgbRed;
}

void DibImage::SetPixelColorRef(int32_t x, int32_t y, COLORREF colour)
{
    SetPixelColor(x, y, RGBtoRGBQUAD(colour), false);
}

uint8_t DibImage::GetPixelIndex(int32_t x, int32_t y) const
{
    if (!IsInside(x, y) || !IsIndexed()) return 0;
    const uint8_t* row = bits + static_cast<size_t>(y) * stride;
    switch (header.biBitCount) {
    case 8: return row[x];
    // Four-bit pixels put even x in the high nibble: x = 5 reads the low nibble of byte 2.
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    // One-bit pixels fill each byte from its top bit: x = 10 reads bit 5 of byte 1.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    default: return 0;
    }
}

RGBQUAD DibImage::GetPaletteColor(uint32_t index) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette || index >= header.biClrUsed) return RGBQUAD{};
    return palette[index];
}

void DibImage::SetPixelIndex(int32_t x, int32_t y, uint8_t index)
{
    if (!IsInside(x, y) || !IsIndexed()) return;
    uint8_t* row = bits + static_cast<size_t>(y) * stride;
    switch (header.biBitCount) {
    case 8: row[x] = index; break;
    case 4: {
        uint8_t& b = row[x >> 1];
        b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | (index & 0x0F))
                    : static_cast<uint8_t>((b & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    case 1: {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
        uint8_t& b = row[x >> 3];
        // The mask touches only this pixel's bit, so the other seven pixels in the byte keep their
        // values.
        b = (index & 1) ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
        break;
    }
    default: break;
    }
}

uint8_t DibImage::GetNearestIndex(RGBQUAD colour)
{
    const RGBQUAD* palette = GetPalette();
    if (!palette) return 0;
    // A colour equal to the previous query reuses its index; Destroy and Create clear the cache,
    // since a new palette changes the answer.
    if (lastColourValid && lastColour.rgbBlue == colour.rgbBlue && lastColour.rgbGreen == colour.rgbGreen &&
        lastColour.rgbRed == colour.rgbRed)
        return lastColourIndex;
    lastColour = colour;
    lastColourValid = true;

    const uint32_t entries = header.biClrImportant ? header.biClrImportant : header.biClrUsed;
    // The start value is above the largest possible squared distance, 3 × 255² = 195075, so the
    // first entry is always taken; on a tie the lower index wins.
    int64_t best = 200000;
    uint32_t bestIndex = 0;
    // When biClrImportant is set, only that many leading entries are searched.
    for (uint32_t i = 0; i < entries && i < header.biClrUsed; ++i) {
        const int64_t db = int64_t{palette[i].rgbBlue} - colour.rgbBlue;
        const int64_t dg = int64_t{palette[i].rgbGreen} - colour.rgbGreen;
        const int64_t dr = int64_t{palette[i].rgbRed} - colour.rgbRed;
        const int64_t distance = db * db + dg * dg + dr * dr;
        if (distance == 0) {
            bestIndex = i;
            break;
        }
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    lastColourIndex = static_cast<uint8_t>(bestIndex);
    return lastColourIndex;
}

void DibImage::Ghost(const DibImage* other)
{
    if (!other || other == this) return;
    header = other->header;
    stride = other->stride;
    // The block is shared, not copied: the ghost reads and writes the other image's pixels and
    // must not outlive it.
    dib = other->dib;
    bits = other->bits;
    dpiX = other->dpiX;
    dpiY = other->dpiY;
    ghostOf = other;
}

bool DibImage::Save(const char* path, uint32_t saveType)
{
    FILE* stream = std::fopen(path, "wb");
    if (!stream) return false;
    const bool encoded = EncodeToFile(stream, saveType);
    // Buffered bytes reach the file only when it is closed, so a close failure is a write failure.
    const bool closed = std::fclose(stream) == 0;
    if (encoded && !closed) SetError(kDibErrorWriteFailed);
    return encoded && closed;
}

bool DibImage::EncodeToFile(FILE* stream, uint32_t encodeType)
{
    // The stream is only wrapped here; Save closes it.
    DibIOFile file(stream);
    return Encode(&file, encodeType);
}

bool DibImage::Encode(DibFile* file, uint32_t encodeType)
{
    if (encodeType != kDibTypeBmp) {
        SetError(kDibErrorUnknownFormat);
        return false;
    }
    DibImageBmp ghost(kDibTypeBmp);
    ghost.Ghost(this);
    if (ghost.Encode(file)) return true;
    // The ghost records its error in its own buffer, so the text is copied back here for this
    // image's caller.
    SetError(ghost.GetLastError());
    return false;
}

bool DibImage::EncodeSafeCheck(DibFile* file)
{
    // Returns true for failure: a missing file or an empty image stops the encoder before it
    // writes anything.
    if (!file) {
        SetError(kDibErrorNullFile);
        return true;
    }
    if (!dib) {
        SetError(kDibErrorNullImage);
        return true;
    }
    return false;
}

bool DibImageBmp::Encode(DibFile* file)
{
    if (EncodeSafeCheck(file)) return false;
    uint8_t fileHeader[kBmpFileHeaderSize] = {'B', 'M'};
    // The BMP file header holds the total file size at offset 2, two zero reserved words at 6 and
    // 8, and at 10 the offset where the pixels begin, after the info header and palette.
    PutLe32(fileHeader + 2, GetSize() + kBmpFileHeaderSize);
    PutLe16(fileHeader + 6, 0);
    PutLe16(fileHeader + 8, 0);
    PutLe32(fileHeader + 10, GetPaletteSize() + header.biSize + kBmpFileHeaderSize);
    // The block's header copy is refreshed first, so the file carries the current resolution.
    std::memcpy(dib, &header, sizeof header);
    // A short write (a full disk, a closed stream) is a failed save, not a truncated success.
    if (file->Write(fileHeader, kBmpFileHeaderSize, 1) != 1 || file->Write(dib, GetSize(), 1) != 1) {
        SetError(kDibErrorWriteFailed);
        return false;
    }
    return true;
}
