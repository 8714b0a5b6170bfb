// The pixel loops of the imaging layer, on in-memory pictures only: template matching (exact and
// with an allowance of differing pixels), colour counting, binarisation and colour finding. The
// GDI wrappers in Match.h and Colour.h convert their bitmaps and call these; having no Win32 in
// them, they build and are tested on the host too. Coordinates count rows from the top.
#pragma once

#include "imaging/DibImage.h"
#include "imaging/PlatformTypes.h"

#include <cstdint>

// Per-channel tolerance of the template matchers and of FindColourPixel. The searches that need
// another value set it before a group of searches and put it back to 0 afterwards; readers such
// as the text reader rely on its being 0 in between. User-interface thread only.
extern int32_t g_matchTolerance;

// A channel passes when |value - reference| <= tolerance; a negative tolerance passes nothing.
inline bool ChannelWithin(int32_t value, int32_t reference, int32_t tolerance)
{
    const int32_t d = value - reference;
    return (d < 0 ? -d : d) <= tolerance;
}

// Blue, green and red bytes against a colour value (red in the low byte).
inline bool PixelWithin(const uint8_t* bgr, COLORREF colour, int32_t tolerance)
{
    return ChannelWithin(bgr[0], GetBValue(colour), tolerance) && ChannelWithin(bgr[1], GetGValue(colour), tolerance) &&
           ChannelWithin(bgr[2], GetRValue(colour), tolerance);
}

// The number of differing pixels that the fuzzy matcher allows: percent / 100 of the template's
// pixel count, rounded to single precision and truncated (15 % of 529 pixels: 79).
int32_t FuzzyAllowance(int32_t percent, int64_t pixelCount);

// The first position, in reading order, where every template pixel is within the tolerance on
// each channel; out = its centre (x + w / 2, y + h / 2). Out is untouched when nothing is found.
// Palette pictures compare exact colours through their palettes and ignore the tolerance.
bool MatchTemplateImage(const DibImage& capture, const DibImage& templ, int32_t tolerance, POINT& out);

// As MatchTemplateImage, but a candidate passes with at most FuzzyAllowance(percent, w x h)
// pixels outside the tolerance (palette pictures: exact, without allowance).
bool MatchTemplateFuzzyImage(const DibImage& capture, const DibImage& templ, int32_t tolerance, int32_t percent,
                             POINT& out);

// The number of pixels within the tolerance of the colour; 0 for an empty picture.
int32_t CountColourImage(const DibImage& image, COLORREF colour, int32_t tolerance);

// Rewrites every pixel as exactly the ink colour (when within the tolerance of it) or exactly
// the background colour; returns the number of ink pixels.
int32_t BinariseImage(DibImage& image, COLORREF ink, COLORREF background, int32_t tolerance);

// The extreme pixel of a colour in bounds {x0, y0, x1, y1} (x1, y1 exclusive unless inclusive):
// first-row mode 0 = leftmost (side 0) or rightmost (side 1) column, topmost row within it;
// mode 1 = topmost (side 0) or bottommost (side 1) row holding the colour, at its leftmost pixel.
// Returns false with out untouched when the start lies outside the picture, otherwise out is
// (-1, -1) or the pixel found. Palette pictures compare exact colours.
bool FindColourPixelImage(const DibImage& image, COLORREF colour, POINT& out, RECT bounds, int32_t firstRowMode,
                          int32_t side, bool inclusive, int32_t tolerance);
