// Glyph coding, scoring and matching on in-memory pixels.
#include "glyphs/GlyphCode.h"

#include "glyphs/GlyphTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// Ink of one coded row (runs alternate background, ink, ...); moves p past its row end.
std::int64_t TakeRowInk(const std::int32_t*& p)
{
    // Counts every second run, taking the first as background; stops on the row end, which it
    // steps over, or on a negative end code, which it leaves in place so the caller sees the code
    // has ended.
    std::int64_t ink = 0;
    bool isInk = false;
    for (; *p > 0; ++p, isInk = !isInk) {
        if (isInk)
            ink += *p;
    }
    if (*p == kGlyphRowEnd)
        ++p;
    return ink;
}

// Pixels where both rows have ink; moves both pointers past their row ends.
std::int64_t TakeRowOverlap(const std::int32_t*& a, const std::int32_t*& b)
{
    std::int64_t overlap = 0;
    std::int64_t aStart = 0;
    std::int64_t bStart = 0;
    bool aInk = false;
    bool bInk = false;
    // A merge over both rows' run boundaries: each step advances whichever current run ends first
    // and adds the shared span when both runs are ink; it stops at either row's end without
    // stepping past it.
    while (*a > 0 && *b > 0) {
        const std::int64_t aEnd = aStart + *a;
        const std::int64_t bEnd = bStart + *b;
        if (aInk && bInk) {
            const std::int64_t lo = std::max(aStart, bStart);
            const std::int64_t hi = std::min(aEnd, bEnd);
            if (hi > lo)
                overlap += hi - lo;
        }
        if (aEnd <= bEnd) {
            aStart = aEnd;
            ++a;
            aInk = !aInk;
        } else {
            bStart = bEnd;
            ++b;
            bInk = !bInk;
        }
    }
    return overlap;
}

}  // namespace

GlyphCode CodeGlyph(const BgrView& picture, std::uint32_t background)
{
    // The background is in COLORREF layout, red in the low byte, while pixels are stored blue,
    // green, red, hence the split and the reversed comparison.
    const std::uint8_t bgRed = background & 0xff;
    const std::uint8_t bgGreen = (background >> 8) & 0xff;
    const std::uint8_t bgBlue = (background >> 16) & 0xff;
    GlyphCode code;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* px = picture.topRow + y * picture.rowStep;
        std::int32_t backCount = 0;
        std::int32_t inkCount = 0;
        for (int x = 0; x < picture.width; ++x, px += 3) {
            const bool isBackground = px[0] == bgBlue && px[1] == bgGreen && px[2] == bgRed;
            if (isBackground) {
                // A run is pushed only when the class changes, so no zero-length run enters the
                // code and zero stays free to mark the row end.
                if (inkCount != 0) {
                    code.push_back(inkCount);
                    inkCount = 0;
                }
                ++backCount;
            } else {
                if (backCount != 0) {
                    code.push_back(backCount);
                    backCount = 0;
                }
                ++inkCount;
            }
        }
        if (backCount != 0)
            code.push_back(backCount);
        if (inkCount != 0)
            code.push_back(inkCount);
        code.push_back(kGlyphRowEnd);
    }
    code.push_back(kGlyphCodeEnd);
    return code;
}

std::string GlyphCodeText(const GlyphCode& code)
{
    // The row ends are counted first so that the last one can be written as the closing "0,-1"; a
    // code with no rows gives just ",".
    int rows = 0;
    for (std::int32_t v : code) {
        if (v < 0)
            break;
        if (v == kGlyphRowEnd)
            ++rows;
    }
    std::string text = ",";
    char number[16];
    int row = 0;
    for (std::int32_t v : code) {
        if (v < 0)
            break;
        if (v == kGlyphRowEnd && ++row == rows) {
            text += "0,-1";
            break;
        }
        std::snprintf(number, sizeof number, "%d,", static_cast<int>(v));
        text += number;
    }
    return text;
}

int ScoreGlyph(const std::int32_t* glyph, const std::int32_t* entry)
{
    std::int64_t overlap = 0;
    std::int64_t glyphInk = 0;
    std::int64_t entryInk = 0;
    // Rows are paired from the top; once one code has run out, each remaining row of the other
    // adds only to its ink total, which lowers the score.
    while (*glyph >= 0 || *entry >= 0) {
        if (*glyph < 0) {
            entryInk += TakeRowInk(entry);
        } else if (*entry < 0) {
            glyphInk += TakeRowInk(glyph);
        } else {
            // Ink totals first: the overlap walk stops at the shorter row.
            const std::int32_t* g = glyph;
            const std::int32_t* e = entry;
            glyphInk += TakeRowInk(g);
            entryInk += TakeRowInk(e);
            overlap += TakeRowOverlap(glyph, entry);
            // Both pointers then take the positions from the ink walks, which end past the row end
            // or on the end code, because the overlap walk may stop inside a row.
            glyph = g;
            entry = e;
        }
    }
    const std::int64_t denominator = std::max(glyphInk, entryInk);
    if (denominator == 0)
        return 0;
    // Divide first, then scale, in double: 29 of 50 gives 57, not 58.
    return static_cast<int>(static_cast<double>(overlap) / static_cast<double>(denominator) * 100.0);
}

char GlyphCharacter(std::int32_t endCode)
{
    // E.g. -3 gives '0' + 3 = '3', and -65 gives 65, the character 'A'.
    if (endCode == kGlyphZeroCode)
        return '0';
    if (endCode <= -1 && endCode >= -9)
        return static_cast<char>('0' - endCode);
    // Negated in 64 bits so that the most negative 32-bit value does not overflow.
    return static_cast<char>(static_cast<std::uint32_t>(-static_cast<std::int64_t>(endCode)) & 0xff);
}

GlyphSection FindGlyphSection(int glyphSetId)
{
    GlyphSection section;
    int i = 0;
    // Walk section by section, entry by entry, so that no run length is taken for a set id.
    while (i + 3 <= kGlyphTableSize) {
        const bool wanted = g_glyphTable[i] == glyphSetId;
        const int first = i + 3;
        int j = first;
        while (j < kGlyphTableSize && g_glyphTable[j] != kGlyphSectionEnd) {
            while (j < kGlyphTableSize && g_glyphTable[j] >= 0)
                ++j;
            ++j;  // the entry's end code
        }
        // A walk that reaches the table's end without a section end marker ends the search, and
        // that set and every later one count as not found.
        if (j >= kGlyphTableSize)
            break;
        if (wanted) {
            section.found = true;
            section.threshold = g_glyphTable[i + 1];
            section.firstEntry = first;
            section.end = j;
            return section;
        }
        i = j + 1;
    }
    return section;
}

char MatchGlyphCode(const GlyphCode& glyph, int glyphSetId, bool learn)
{
    const GlyphSection section = FindGlyphSection(glyphSetId);
    // ScoreGlyph walks the glyph up to a negative value, so a code not closed by one matches
    // nothing.
    if (!section.found || glyph.empty() || glyph.back() >= 0)
        return '.';
    const int threshold = learn ? kGlyphLearnThreshold : section.threshold;
    int best = 0;
    char result = '.';
    int i = section.firstEntry;
    while (i < section.end) {
        const std::int32_t* entry = &g_glyphTable[i];
        const int score = ScoreGlyph(glyph.data(), entry);
        // ScoreGlyph leaves i unchanged; this walk to the entry's end code gives its character and
        // the start of the next entry.
        while (g_glyphTable[i] >= 0)
            ++i;
        // Because best starts at 0, an entry scoring 0 never wins even under a zero threshold;
        // learning mode, at 100, accepts only a full overlap.
        if (score >= threshold && score > best) {
            best = score;
            result = GlyphCharacter(g_glyphTable[i]);
        }
        ++i;
    }
    return result;
}

std::int32_t ParseNumberText(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    // The magnitude may reach 2^31 only when it is negated.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t value = 0;
    for (char c : text) {
        // Only a leading '-' negates; any other character, later minus signs and separators
        // included, is skipped, so "1,234" reads 1234.
        if (c < '0' || c > '9')
            continue;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the 64-bit value cannot wrap; e.g. "-2147483648" passes
        // and "2147483648" gives 0.
        if (value > limit)
            return 0;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}
