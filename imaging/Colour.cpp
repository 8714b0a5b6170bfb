// Colour counting, binarisation, colour finding and the pixel signature on GDI bitmaps; the
// loops are in ImageOps.cpp and Signature.cpp.
#include "imaging/Colour.h"

#include "imaging/Capture.h"
#include "imaging/Signature.h"

int32_t CountColourPixels(HBITMAP bitmap, COLORREF colour, int32_t tolerance)
{
    DibImage image;
    if (!image.CreateFromHBITMAP(bitmap)) return 0;
    return CountColourImage(image, colour, tolerance);
}

int32_t CountColourInWindow(HWND window, COLORREF colour, RECT rect, int32_t tolerance)
{
    OwnedBitmap capture;
    CaptureRegion(window, rect, capture, false);
    return CountColourPixels(capture.Get(), colour, tolerance);
}

bool BinariseBitmap(HBITMAP source, COLORREF ink, COLORREF background, OwnedBitmap& handle, int32_t tolerance)
{
    DibImage image;
    image.CreateFromHBITMAP(source);
    const int32_t inkPixels = BinariseImage(image, ink, background, tolerance);
    // Replacing the handle's bitmap releases it; when that was the source, it has been read by now.
    handle = image.MakeBitmap(nullptr);
    return inkPixels > 0;
}

bool FindColourPixel(HBITMAP bitmap, COLORREF colour, POINT& out, RECT bounds, int32_t firstRowMode, int32_t side,
                     bool inclusive)
{
    DibImage image;
    image.CreateFromHBITMAP(bitmap);
    return FindColourPixelImage(image, colour, out, bounds, firstRowMode, side, inclusive, g_matchTolerance);
}

bool BitmapSignature(HBITMAP bitmap, uint32_t& signature)
{
    DibImage image;
    image.CreateFromHBITMAP(bitmap);
    return ImageSignature(image, signature);
}
