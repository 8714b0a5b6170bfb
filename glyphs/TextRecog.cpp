// Text reading on GDI bitmaps: capture, binarise, cut at ink-free columns, trim, match.
#include "glyphs/TextRecog.h"

#include "glyphs/DebugLog.h"
#include "glyphs/GlyphCode.h"
#include "glyphs/GlyphLearning.h"
#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/DibImage.h"
#include "imaging/GdiBitmap.h"
#include "imaging/ImageOps.h"
#include "imaging/Signature.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kFirstRowMode = 1;
constexpr int32_t kFromTop = 0;
constexpr int32_t kFromBottom = 1;

// The glyph code of a picture, rows from the top; false when it holds no pixels.
bool CodeImage(const DibImage& image, COLORREF background, GlyphCode& code)
{
    if (!image.IsValid())
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (!image.IsIndexed()) {
        // Stored bottom row first: start at the top row and step backwards.
        const auto stride = static_cast<std::ptrdiff_t>(image.GetEffWidth());
        code = CodeGlyph(BgrView{width, height, image.GetBits(static_cast<uint32_t>(height - 1)), -stride},
                         background);
        return true;
    }
    // A palette picture: spell its colours out first.
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const RGBQUAD c = image.GetPixelColor(x, height - 1 - y, false);
            uint8_t* p = &bgr[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            p[0] = c.rgbBlue;
            p[1] = c.rgbGreen;
            p[2] = c.rgbRed;
        }
    }
    code = CodeGlyph(BgrView{width, height, bgr.data(), static_cast<std::ptrdiff_t>(width) * 3}, background);
    return true;
}

// True when none of the column's pixels is exactly the ink colour.
bool ColumnIsInkFree(HDC dc, int32_t x, int32_t height, COLORREF ink)
{
    for (int32_t y = 0; y < height; ++y) {
        if (GetPixel(dc, x, y) == ink)
            return false;
    }
    return true;
}

}  // namespace

void TextRecog::Init(HWND window, int32_t glyphSet)
{
    hwnd = window;
    glyphSetId = glyphSet;
}

std::string TextRecog::ReadText(RECT rect, COLORREF ink, COLORREF background, bool learn, int32_t tolerance,
                                int32_t step, bool trim)
{
    std::string text;
    const std::string filePrefix = learn ? LearningFilePrefix(LearningFolder()) : std::string();
    const int32_t height = rect.bottom - rect.top + 1;
    if (rect.right < rect.left || height <= 0)
        return text;

    OwnedBitmap capture;
    if (!CaptureRegion(hwnd, rect, capture, false) || !capture)
        return text;
    OwnedBitmap binarised;
    BinariseBitmap(capture.Get(), ink, background, binarised, tolerance);
    capture.Reset();
    if (!binarised)
        return text;
    // The trim searches read the line as a picture: converted once here, not twice per glyph.
    DibImage line;
    if (trim)
        line.CreateFromHBITMAP(binarised.Get());

    int32_t x = 0;
    for (;;) {
        const int32_t start = FindGlyphStart(binarised.Get(), rect, x, ink);
        if (start == -1)
            break;
        const int32_t end = FindGlyphEnd(binarised.Get(), rect, start + 1, ink);
        if (end == -1)
            break;

        int32_t firstRow = 0;
        int32_t lastRow = height - 1;
        if (trim) {
            // The bottom row of the capture is left out of both searches.
            const RECT columns{start, 0, end, height - 1};
            POINT top{-1, -1};
            POINT bottom{-1, -1};
            if (FindColourPixelImage(line, ink, top, columns, kFirstRowMode, kFromTop, false, g_matchTolerance) &&
                FindColourPixelImage(line, ink, bottom, columns, kFirstRowMode, kFromBottom, false,
                                     g_matchTolerance)) {
                firstRow = top.y;
                lastRow = bottom.y;
            } else {
                // All of the glyph's ink lies in the bottom row: that row alone.
                firstRow = height - 1;
            }
        }

        OwnedBitmap glyph;
        char ch = '.';
        if (CropBitmap(binarised.Get(), RECT{start, firstRow, end, lastRow}, glyph) && glyph) {
            ch = MatchGlyph(glyph.Get(), background, learn);
            if (ch == '.' && learn)
                SaveUnknownGlyph(glyph.Get(), background, filePrefix);
        }
        text += ch;
        // Never search before the glyph just read, whatever the step; a step past the right
        // edge ends the reading (kept in 64 bits so that no step can wrap around).
        const int64_t next = std::max<int64_t>(int64_t{end} + step - 1, int64_t{start} + 1);
        x = static_cast<int32_t>(std::min<int64_t>(next, int64_t{rect.right} - rect.left + 1));
    }
    return text;
}

int32_t TextRecog::FindGlyphStart(HBITMAP bitmap, RECT rect, int32_t startColumn, COLORREF ink) const
{
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    ScopedMemoryDC dc(nullptr);
    ScopedSelect select(dc.Get(), bitmap);
    if (!select.Selected())
        return -1;
    bool seenInkFree = false;
    for (int32_t x = startColumn; x < width; ++x) {
        const bool inkFree = ColumnIsInkFree(dc.Get(), x, height, ink);
        if (!seenInkFree)
            seenInkFree = inkFree;
        else if (!inkFree)
            return x - 1;
    }
    return -1;
}

int32_t TextRecog::FindGlyphEnd(HBITMAP bitmap, RECT rect, int32_t startColumn, COLORREF ink) const
{
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    ScopedMemoryDC dc(nullptr);
    ScopedSelect select(dc.Get(), bitmap);
    if (!select.Selected())
        return -1;
    for (int32_t x = startColumn; x < width; ++x) {
        if (ColumnIsInkFree(dc.Get(), x, height, ink))
            return x;
    }
    return -1;
}

char TextRecog::MatchGlyph(HBITMAP glyph, COLORREF background, bool learn) const
{
    DibImage image;
    GlyphCode code;
    if (!image.CreateFromHBITMAP(glyph) || !CodeImage(image, background, code))
        return '.';
    return MatchGlyphCode(code, glyphSetId, learn);
}

int32_t TextRecog::ParseNumber(const std::string& text)
{
    return ParseNumberText(text);
}

void TextRecog::SaveUnknownGlyph(HBITMAP glyph, COLORREF background, const std::string& filePrefix) const
{
    // One conversion serves the signature, the picture file and the code.
    DibImage image;
    image.CreateFromHBITMAP(glyph);
    uint32_t signature = 0xFFFFFFFFu;
    ImageSignature(image, signature);
    if (!TakeLearningNumber(signature))
        return;
    const int32_t number = g_learnCounter;
    image.Save(LearningPictureName(filePrefix, number).c_str(), kDibTypeBmp);
    GlyphCode code;
    if (!CodeImage(image, background, code))
        code = GlyphCode{kGlyphCodeEnd};
    DebugLog("%s", LearningLogLine(signature, number, GlyphCodeText(code)).c_str());
}
