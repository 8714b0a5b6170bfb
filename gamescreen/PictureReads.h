// Reads of part of an in-memory picture by rectangles of its own coordinates (rows from the top,
// both corners included), cut to the picture: colour counts, crops and template searches. The
// screen reader converts each pass's snapshot once and reads it through these, so a read costs
// no GDI crop; the results are those of a crop of the same rectangle.
#pragma once

#include "imaging/DibImage.h"
#include "imaging/PlatformTypes.h"

#include <cstdint>

// The pixels of the rectangle within the tolerance of the colour; the part of the rectangle
// outside the picture counts nothing. Palette pictures compare through their palette.
int32_t CountColourInImageRect(const DibImage& image, RECT rect, COLORREF colour, int32_t tolerance);

// Copies the rectangle, cut to the picture, into `to`. False when nothing of it lies on the
// picture or the picture is not a 24-bit one.
bool CropImage(const DibImage& from, RECT rect, DibImage& to);

// The template searched in the rectangle (cut to the picture) with the per-channel tolerance,
// fuzzily when the percent is 0 or more; out = the match centre in the picture's coordinates,
// untouched when nothing is found.
bool FindTemplateInImageRect(const DibImage& picture, const DibImage& templ, RECT rect, int32_t tolerance,
                             int32_t fuzzyPercent, POINT& out);
