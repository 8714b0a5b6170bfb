// The in-memory picture: one heap block holding the info header, the palette and the bottom-up
// pixel rows, as GDI's device-independent bitmaps lay them out. The pixel loops of the imaging
// layer read its rows in place; the GDI conversions and the BMP writer sit on top of it.
#pragma once

#include "imaging/PlatformTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#ifdef _WIN32
#include "imaging/GdiBitmap.h"
#endif

// The texts that an image keeps as its last error.
constexpr const char* kDibErrorZeroSize = "DibImage::Create : width and height must be greater than zero";
constexpr const char* kDibErrorNoMemory = "DibImage::Create can't allocate memory";
constexpr const char* kDibErrorTooLarge = "DibImage::Create : picture too large";
constexpr const char* kDibErrorGetDIBits = "GetDIBits failed";
constexpr const char* kDibErrorNullFile = "null file handler";
constexpr const char* kDibErrorNullImage = "null image!!!";
constexpr const char* kDibErrorUnknownFormat = "Encode: Unknown format";
constexpr const char* kDibErrorWriteFailed = "DibImageBmp::Encode : write failed";

// Image file formats that an image can be saved as.
constexpr uint32_t kDibTypeNone = 0;
constexpr uint32_t kDibTypeBmp = 1;

constexpr uint32_t kBmpFileHeaderSize = 14;
constexpr uint32_t kDibInfoHeaderSize = 40;
constexpr int32_t kDefaultDpi = 96;

// The pixel loops of the imaging layer keep a pixel count, and a byte offset within a row (such
// as 3 x column), in int32_t. Every picture is bounded so that these fit: its stored row and its
// pixel count are each at most kDibMaxRowBytes and kDibMaxPixels. Offsets between rows are
// pointer differences and need no such bound.
constexpr uint32_t kDibMaxRowBytes = 0x7FFFFFFF;
constexpr uint64_t kDibMaxPixels = 0x7FFFFFFF;

// The largest resolution whose pixels per metre, floor(dpi x 10000 / 254 + 0.5), fit the
// header's signed 32-bit field; SetXDPI and SetYDPI take larger values as this one.
constexpr int32_t kDibMaxDpi = 54546084;

// Byte stream that the encoder writes to; the platform's file streams are one implementation.
class DibFile {
public:
    virtual ~DibFile() = default;
    virtual bool Close() = 0;
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual bool Seek(long offset, int origin) = 0;
    virtual long Tell() = 0;
    virtual long Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual long Error() = 0;
    // Writes one byte through Write; true when exactly one item was written.
    virtual bool PutC(uint8_t byte);
    virtual long GetC() = 0;
};

// A DibFile over a standard library FILE stream.
class DibIOFile : public DibFile {
public:
    // Wraps a stream that the caller opened and closes (not owned).
    explicit DibIOFile(FILE* stream = nullptr) : stream(stream) {}
    ~DibIOFile() override;
    DibIOFile(const DibIOFile&) = delete;
    DibIOFile& operator=(const DibIOFile&) = delete;

    // Opens a file that this object then owns and closes; false when fopen fails.
    bool Open(const char* path, const char* mode);

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    bool Eof() override;
    long Error() override;
    bool PutC(uint8_t byte) override;
    long GetC() override;

private:
    FILE* stream = nullptr;
    bool closeWhenDone = false;
};

// One picture: header, palette and rows in one block, owned unless the image is a ghost.
class DibImage {
public:
    explicit DibImage(uint32_t type = kDibTypeNone);
    virtual ~DibImage();
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // Frees the block, after which the image describes no picture (its resolution stays); a
    // ghost frees nothing and returns false.
    bool Destroy();

    // Makes an uninitialised picture; bpp 1 or less -> 1, 2..4 -> 4, 5..8 -> 8, more -> 24.
    // Returns the block, or null with the reason in GetLastError and (unless a ghost) the image
    // empty. A picture that SizeFits refuses is refused before anything is allocated.
    uint8_t* Create(uint32_t width, uint32_t height, uint32_t bpp, uint32_t type);

    // True when Create accepts the size: width and height are 1..0x7FFFFFFF (the header's signed
    // fields), the whole BMP file, 14 + 40 + palette + stride x height bytes, is at most
    // 0xFFFFFFFF, the stride is at most kDibMaxRowBytes and width x height at most kDibMaxPixels
    // (so at 24 bits a picture is at most 715,827,881 pixels wide).
    static bool SizeFits(uint32_t width, uint32_t height, uint32_t bpp);

#ifdef _WIN32
    // Converts a GDI bitmap: more than 8 bits per pixel become 24-bit, fewer a palette picture.
    // False, with the image empty, when the bitmap cannot be read.
    bool CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr);
    // With a context: CreateDIBitmap; without: a DIB section of the picture's depth.
    OwnedBitmap MakeBitmap(HDC context = nullptr) const;
#endif

    int32_t GetWidth() const { return header.biWidth; }
    int32_t GetHeight() const { return header.biHeight; }
    uint16_t GetBpp() const { return header.biBitCount; }
    uint32_t GetEffWidth() const { return stride; }
    uint32_t GetType() const { return type; }
    const BITMAPINFOHEADER& GetHeader() const { return header; }
    // Start of a stored row (row 0 is the bottom of the picture); null beyond the height.
    uint8_t* GetBits(uint32_t row = 0) const;
    uint32_t GetSize() const;
    uint32_t GetPaletteSize() const { return header.biClrUsed * 4; }
    RGBQUAD* GetPalette() const;
    bool IsIndexed() const { return header.biClrUsed != 0; }
    bool IsValid() const { return dib != nullptr; }
    const char* GetLastError() const { return lastError; }

    // The resolution and the header's pixels per metre; 0 or less is taken as kDefaultDpi, more
    // than kDibMaxDpi as kDibMaxDpi.
    void SetXDPI(int32_t dpi);
    void SetYDPI(int32_t dpi);
    int32_t GetXDPI() const { return dpiX; }
    int32_t GetYDPI() const { return dpiY; }

    // Pixel access; y counts from the bottom of the picture.
    RGBQUAD GetPixelColor(int32_t x, int32_t y, bool withAlpha = true) const;
    void SetPixelColor(int32_t x, int32_t y, RGBQUAD colour, bool withAlpha = false);
    void SetPixelColorRef(int32_t x, int32_t y, COLORREF colour);
    static RGBQUAD RGBtoRGBQUAD(COLORREF colour);

    // Palette pictures.
    uint8_t GetPixelIndex(int32_t x, int32_t y) const;
    RGBQUAD GetPaletteColor(uint32_t index) const;
    void SetPixelIndex(int32_t x, int32_t y, uint8_t index);
    uint8_t GetNearestIndex(RGBQUAD colour);

    // Shares another image's block (for one encode); the ghost never frees it.
    void Ghost(const DibImage* other);
    bool IsGhost() const { return ghostOf != nullptr; }

    bool Save(const char* path, uint32_t type);
    bool EncodeToFile(FILE* stream, uint32_t type);
    bool Encode(DibFile* file, uint32_t type);
    // True means refuse: no file, or no picture.
    bool EncodeSafeCheck(DibFile* file);

protected:
    void SetError(const char* text);
    bool IsInside(int32_t x, int32_t y) const;

    uint8_t* dib = nullptr;  // owned unless this image is a ghost
    BITMAPINFOHEADER header{};
    uint32_t stride = 0;
    uint8_t* bits = nullptr;               // points into dib
    const DibImage* ghostOf = nullptr;     // not owned: the image whose block is shared
    uint32_t type = kDibTypeNone;
    char lastError[256] = {};
    int32_t dpiX = kDefaultDpi;
    int32_t dpiY = kDefaultDpi;
    RGBQUAD lastColour{};
    uint8_t lastColourIndex = 0;
    bool lastColourValid = false;
};

// The BMP encoder: writes the 14-byte file header and then the whole block in one write; false
// (with its text) when the file took less than that.
class DibImageBmp : public DibImage {
public:
    explicit DibImageBmp(uint32_t type = kDibTypeBmp) : DibImage(type) {}
    using DibImage::Encode;
    bool Encode(DibFile* file);
};

#ifdef _WIN32
// Saves a GDI bitmap as a 24-bit (or palette) BMP file; false when nothing was written.
bool SaveBitmapAsBmp(HBITMAP bitmap, const char* path);
#endif
