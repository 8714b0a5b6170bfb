// Checks the glyph table's layout: size, section headers and markers, and that every entry is
// a well-formed rectangle of rows.
#include "glyphs/GlyphTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One glyph as ReadSection finds it: the table index of its first integer, its rows of positive
// run lengths, and the negative code that closes it.
struct Entry {
    int firstIndex;
    std::vector<std::vector<int>> rows;
    int endCode;
};

// Walks one section from its entries' first integer up to its 2000 marker.
std::vector<Entry> ReadSection(int begin, int* markerIndex)
{
    std::vector<Entry> entries;
    int i = begin;
    // The marker is only checked where an entry would begin, so a 2000 inside an entry is taken as
    // a run length.
    while (g_glyphTable[i] != kGlyphSectionEnd) {
        Entry e{i, {}, 0};
        std::vector<int> row;
        for (;; ++i) {
            const int v = g_glyphTable[i];
            // A negative value ends the entry, and stepping past it leaves i on the next entry's
            // first integer or on the marker.
            if (v < 0) {
                e.endCode = v;
                ++i;
                break;
            }
            // A zero closes the current row, so the integers 2, 5, 2, 0 become the row {2, 5, 2}.
            if (v == 0) {
                e.rows.push_back(row);
                row.clear();
            } else {
                row.push_back(v);
            }
        }
        entries.push_back(e);
    }
    *markerIndex = i;
    return entries;
}

char CharOf(int endCode)
{
    // The zero code is tested first because codes -1 to -9 read as digits (-3 gives '0' + 3 =
    // '3'). Any other code gives the low byte of its negation, so -46 gives '.'.
    if (endCode == kGlyphZeroCode)
        return '0';
    if (endCode >= -9)
        return static_cast<char>('0' - endCode);
    return static_cast<char>((-endCode) & 0xff);
}

TEST(GlyphTable, SectionsAndMarkersStandWhereTheReadersExpectThem)
{
    // 1204 integers: set 2001's header with 60 and 0 at indices 0 to 2, its entries from 3 up to
    // the 2000 marker at 512, then set 2003's header at 513, entries from 516 and the final marker
    // at 1203.
    EXPECT_EQ(sizeof(g_glyphTable) / sizeof(g_glyphTable[0]), 1204u);
    EXPECT_EQ(g_glyphTable[0], 2001);
    EXPECT_EQ(g_glyphTable[1], 60);
    EXPECT_EQ(g_glyphTable[2], 0);
    EXPECT_EQ(g_glyphTable[512], 2000);
    EXPECT_EQ(g_glyphTable[513], 2003);
    EXPECT_EQ(g_glyphTable[514], 60);
    EXPECT_EQ(g_glyphTable[515], 0);
    EXPECT_EQ(g_glyphTable[1203], 2000);
}

TEST(GlyphTable, EntriesAreRectanglesInTheDocumentedOrder)
{
    struct Section {
        int begin;
        int marker;
        std::string chars;
        int digitHeight;
    };
    const Section sections[] = {
        {3, 512, "...2065948371", 9},
        {516, 1203, ".3812537510674095", 9},
    };
    for (const Section& s : sections) {
        SCOPED_TRACE(s.begin);
        int marker = -1;
        const std::vector<Entry> entries = ReadSection(s.begin, &marker);
        EXPECT_EQ(marker, s.marker);
        // ASSERT stops on a count mismatch, since the loop below indexes chars by entry.
        ASSERT_EQ(entries.size(), s.chars.size());
        for (size_t k = 0; k < entries.size(); ++k) {
            const Entry& e = entries[k];
            SCOPED_TRACE("entry at index " + std::to_string(e.firstIndex));
            EXPECT_EQ(CharOf(e.endCode), s.chars[k]);
            ASSERT_FALSE(e.rows.empty());
            int width = -1;
            for (const std::vector<int>& row : e.rows) {
                int sum = 0;
                for (int run : row)
                    sum += run;
                // The first row's run sum sets the width that every later row must match, which
                // makes the entry a rectangle.
                if (width < 0)
                    width = sum;
                EXPECT_EQ(sum, width);
                // Background first and last: an odd number of runs.
                EXPECT_EQ(row.size() % 2, 1u);
            }
            // Entries expected to read as '.' may have any height; every other entry must have
            // digitHeight rows.
            if (s.chars[k] != '.') {
                EXPECT_EQ(static_cast<int>(e.rows.size()), s.digitHeight);
            }
        }
    }
}

} // namespace
