// Run-length coding of glyph pictures and matching them against the built-in glyph table.
// Plain C++ on in-memory pixels, so the recogniser's logic runs and is tested on every build;
// TextRecog puts GDI bitmaps in front of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A read-only view of 24-bit pixels (blue, green, red per pixel), rows addressed from the top.
// The view does not own the pixels.
struct BgrView {
    int width = 0;
    int height = 0;
    const std::uint8_t* topRow = nullptr;  // first byte of the picture's top row
    std::ptrdiff_t rowStep = 0;            // bytes from one row to the row below it
};

// Colours in the platform's COLORREF layout: red in the low byte, then green, then blue.
constexpr std::uint32_t MakeColour(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}

using GlyphCode = std::vector<std::int32_t>;

constexpr std::int32_t kGlyphRowEnd = 0;
constexpr std::int32_t kGlyphCodeEnd = -1;
constexpr int kGlyphLearnThreshold = 100;

// Codes a picture row by row as run lengths of equal class, left to right, each row closed by
// 0, the whole closed by -1. A pixel whose three channels equal the background exactly is
// background; every other pixel is ink.
GlyphCode CodeGlyph(const BgrView& picture, std::uint32_t background);

// The code as the learning log writes it: ",", then "n," per run and per row end, the last
// row end written "0,-1". Example: rows 1,3,2 and 2,4,1 give ",1,3,2,0,2,4,1,0,-1".
std::string GlyphCodeText(const GlyphCode& code);

// Ink overlap of a glyph code and a table entry laid over each other at their top-left
// corners, as a percentage of the larger ink area, truncated; 0 when neither has ink. Both
// codes run up to their first negative integer (any end code).
int ScoreGlyph(const std::int32_t* glyph, const std::int32_t* entry);

// The character an entry's end code stands for: -1..-9 are '1'..'9', -9999 is '0', any other
// -c the character of c's low byte.
char GlyphCharacter(std::int32_t endCode);

// Where one glyph set lies in g_glyphTable; found is false for an unknown set id.
struct GlyphSection {
    bool found = false;
    int threshold = 0;
    int firstEntry = 0;  // index of the set's first entry
    int end = 0;         // index of the set's end marker
};
GlyphSection FindGlyphSection(int glyphSetId);

// The best entry of the set that reaches the set's threshold (100 in learning mode); its
// character, or '.' when none reaches it or the set is unknown. The earlier entry wins a tie.
char MatchGlyphCode(const GlyphCode& glyph, int glyphSetId, bool learn);

// The decimal value of the digits of a text, every other character skipped, negated when
// the text starts with '-'. A value that does not fit in 32 bits reads as 0, like a text
// without digits: no legible number.
std::int32_t ParseNumberText(const std::string& text);
