// The built-in glyph table: two glyph sets of run-length-coded characters that the
// recogniser matches screen glyphs against. Portable data, shared with the stand-in game.
#pragma once

#include <cstdint>

// Layout of the table, section after section:
//   set id (2001 or 2003), threshold in percent, one unused integer,
//   entries, each its rows (run lengths, background first, then 0) and a negative end code
//     (-1..-9 = '1'..'9', -9999 = '0', any other -c = the character of c's low byte),
//   the section end marker 2000.
constexpr int kGlyphTableSize = 1204;
constexpr std::int32_t kGlyphSectionEnd = 2000;
constexpr std::int32_t kGlyphZeroCode = -9999;

extern const std::int32_t g_glyphTable[kGlyphTableSize];
