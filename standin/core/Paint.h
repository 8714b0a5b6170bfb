// Drawing helpers over Image: a small block font for labels, and numbers drawn with the exact
// shapes of the assistant's glyph table, so that the end screen reads back as it was written.
#pragma once

#include <string>

#include "standin/core/Image.h"

namespace standin {

// Draws upper-case text in the stand-in's 5 x 7 font, `scale` pixels per dot, one dot between
// letters; returns the width drawn. Characters the font lacks are drawn as spaces.
int DrawText(Image& img, int x, int y, const std::string& text, Rgb ink, int scale = 1);
int TextWidth(const std::string& text, int scale = 1);

// The glyph-table entry that draws `digit` in glyph set `set` (2001 or 2003), as ink rows:
// '#' ink, '.' background, margins included. Empty when the set has no entry for the digit.
std::string GlyphRows(int set, int digit, int* width, int* height);

// Draws the decimal digits of `value` (0 or more) in glyph set `set` with their top-left margin
// corner at (x, y); neighbouring digits share one blank column. Returns the width drawn.
int DrawGlyphNumber(Image& img, int x, int y, int set, int value, Rgb ink);

}  // namespace standin
