// Test helpers shared by the glyph tests: table entries as pixel grids, and grids as pictures.
#pragma once

#include "glyphs/GlyphCode.h"
#include "glyphs/GlyphTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphtest {

// One glyph as rows of '#' (ink) and '.' (background).
using Grid = std::vector<std::string>;

// One entry decoded into a grid, with the set it came from and the character its closing code maps
// to.
struct TableEntry {
    int setId;
    int index;  // of its first integer in g_glyphTable
    char character;
    Grid grid;
};

inline std::vector<TableEntry> EntriesOfSet(int setId)
{
    std::vector<TableEntry> entries;
    const GlyphSection section = FindGlyphSection(setId);
    int i = section.firstEntry;
    // Entries are read up to the section's end index. A set that FindGlyphSection does not find
    // yields no entries.
    while (section.found && i < section.end) {
        TableEntry e{setId, i, '.', {}};
        std::string row;
        bool ink = false;
        for (; g_glyphTable[i] >= 0; ++i) {
            const int v = g_glyphTable[i];
            // Runs alternate colours, and each row starts with background, so runs 2, 3, 1 then 0
            // give the row "..###.".
            if (v == 0) {
                e.grid.push_back(row);
                row.clear();
                ink = false;
            } else {
                row.append(static_cast<size_t>(v), ink ? '#' : '.');
                ink = !ink;
            }
        }
        // The loop stopped on the negative closing code. GlyphCharacter maps that code, and the
        // step past it starts the next entry.
        e.character = GlyphCharacter(g_glyphTable[i]);
        ++i;
        entries.push_back(e);
    }
    return entries;
}

inline std::vector<TableEntry> AllEntries()
{
    // Set 2001's entries come first, then set 2003's, each in table order.
    std::vector<TableEntry> all = EntriesOfSet(2001);
    for (const TableEntry& e : EntriesOfSet(2003))
        all.push_back(e);
    return all;
}

// A 24-bit picture in memory, rows stored top-down with padded rows, as a BgrView sees it.
struct Picture {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bytes;

    // Each row is 3 bytes a pixel rounded up to a multiple of 4: width 5 gives 15 bytes and a
    // stride of 16, and the spare byte keeps the 0xEE filler.
    Picture(int w, int h, std::uint32_t fill) : width(w), height(h), stride((w * 3 + 3) / 4 * 4)
    {
        bytes.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0xEE);  // padding
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, fill);
    }
    void Set(int x, int y, std::uint32_t colour)
    {
        std::uint8_t* p = &bytes[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
        // Bits 16 to 23 of the colour go to the pixel's first byte, and the low byte goes to its
        // third.
        p[0] = (colour >> 16) & 0xff;
        p[1] = (colour >> 8) & 0xff;
        p[2] = colour & 0xff;
    }
    BgrView View() const { return BgrView{width, height, bytes.data(), stride}; }
};

inline Picture PictureOf(const Grid& grid, std::uint32_t ink, std::uint32_t background)
{
    // Width is taken from the first row, so an empty grid gives a 0 by 0 picture.
    const int w = grid.empty() ? 0 : static_cast<int>(grid[0].size());
    Picture p(w, static_cast<int>(grid.size()), background);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < w; ++x)
            if (grid[y][x] == '#')
                p.Set(x, y, ink);
    return p;
}

inline GlyphCode CodeOf(const Grid& grid)
{
    // Draws the grid as MakeColour(255, 255, 255) ink on a background of 0 and codes that picture.
    return CodeGlyph(PictureOf(grid, MakeColour(255, 255, 255), 0).View(), 0);
}

}  // namespace glyphtest
