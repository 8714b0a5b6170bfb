// Colour counting, binarisation and colour finding on GDI bitmaps and window regions. Colours are
// COLORREF values; a pixel is within tolerance t when each of its channels differs by at most t.
#pragma once

#include "imaging/GdiBitmap.h"
#include "imaging/ImageOps.h"

#include <windows.h>

#include <cstdint>

// Pixels of the whole bitmap within the tolerance of the colour; 0 for no bitmap.
int32_t CountColourPixels(HBITMAP bitmap, COLORREF colour, int32_t tolerance);

// The same count over the inclusive rectangle of a window (through CaptureRegion).
int32_t CountColourInWindow(HWND window, COLORREF colour, RECT rect, int32_t tolerance);

// Makes a two-colour copy of the source (ink where within the tolerance of the ink colour, the
// background colour elsewhere) and stores it in the handle, which releases what it held (the
// source itself, when the handle holds it). True when at least one pixel became ink. The handle
// is emptied for no source. The source is only read unless the handle owns it.
bool BinariseBitmap(HBITMAP source, COLORREF ink, COLORREF background, OwnedBitmap& handle, int32_t tolerance);

// FindColourPixelImage (ImageOps.h) on a bitmap, with g_matchTolerance as the tolerance.
bool FindColourPixel(HBITMAP bitmap, COLORREF colour, POINT& out, RECT bounds, int32_t firstRowMode, int32_t side,
                     bool inclusive);
