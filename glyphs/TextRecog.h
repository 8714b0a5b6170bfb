// The glyph recogniser: reads one line of characters from a rectangle of the game window's
// snapshot by cutting it into glyphs at ink-free columns and naming each glyph with the
// built-in glyph table, and turns the text into a number.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class TextRecog {
public:
    TextRecog() = default;
    virtual ~TextRecog() = default;

    // Sets the window to read and the glyph set (2001 or 2003) to match against.
    void Init(HWND window, int32_t glyphSet);

    // One character per glyph cut from the inclusive rectangle (window coordinates), left to
    // right: a digit, or '.' for a shape that is not a digit or that nothing matched. Pixels
    // within the tolerance of the ink colour are ink. With the trim flag a glyph keeps only its
    // ink rows; with the learn flag only exact matches count and the rest are written out.
    std::string ReadText(RECT rect, COLORREF ink, COLORREF background, bool learn, int32_t tolerance, int32_t step,
                         bool trim);

    // In a capture of the rectangle (only its size is used): the ink-free column just before
    // the next glyph at or after the start column, skipping ink that stands in the start column
    // with no ink-free column before it; -1 when there is none.
    int32_t FindGlyphStart(HBITMAP bitmap, RECT rect, int32_t startColumn, COLORREF ink) const;

    // The first ink-free column at or after the start column; -1 when ink runs to the edge.
    int32_t FindGlyphEnd(HBITMAP bitmap, RECT rect, int32_t startColumn, COLORREF ink) const;

    // The character of the glyph picture (not owned, only read), or '.'.
    char MatchGlyph(HBITMAP glyph, COLORREF background, bool learn) const;

    // The decimal value of the text's digits, other characters skipped, negated when the text
    // starts with '-'; 0 for no digits and for a value beyond 32 bits.
    static int32_t ParseNumber(const std::string& text);

    // Writes a glyph picture (not owned, only read) that the table does not know into the
    // learning folder and logs its code, once per distinct picture in a process.
    void SaveUnknownGlyph(HBITMAP glyph, COLORREF background, const std::string& filePrefix) const;

    HWND hwnd = nullptr;  // not owned: the window whose snapshot is read
    int32_t glyphSetId = 0;
};
