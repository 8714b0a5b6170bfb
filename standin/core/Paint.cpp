/*
 * Draws labels and numbers into an Image. Labels use a block font kept here as rows of '#' and
 * '.'. Each character is found by a linear search and stamped one scaled dot at a time. Numbers
 * take their digit shapes from the shared glyph table instead: GlyphRows walks the run-length
 * entries of one glyph set until it meets the digit's code. DrawGlyphNumber then lays the decoded
 * digits side by side, with neighbouring digits sharing one column.
 */
#include "standin/core/Paint.h"

#include "glyphs/GlyphCode.h"
#include "glyphs/GlyphTable.h"

namespace standin {

namespace {

// Seven rows of five characters each; only '#' paints a dot.
struct FontGlyph {
    char ch;
    const char* rows[7];
};

// The stand-in's own block letters, 5 dots wide.
const FontGlyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
};

// Linear search over the font; returns nullptr for anything the font lacks, including space and
// lower case.
const FontGlyph* FindGlyph(char ch)
{
    for (const FontGlyph& g : kFont)
        if (g.ch == ch) return &g;
    return nullptr;
}

}  // namespace

// Each character advances 6 dots, 5 for the glyph plus one gap, and the trailing gap is dropped:
// "AB" at scale 2 is (2*6-1)*2 = 22. Missing characters are counted like any other.
int TextWidth(const std::string& text, int scale)
{
    if (text.empty()) return 0;
    return (static_cast<int>(text.size()) * 6 - 1) * scale;
}

int DrawText(Image& img, int x, int y, const std::string& text, Rgb ink, int scale)
{
    int cx = x;
    for (char ch : text) {
        // A missing glyph draws nothing but still advances below, which is how it becomes a space.
        if (const FontGlyph* g = FindGlyph(ch)) {
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 5; ++c)
                    if (g->rows[r][c] == '#') img.Fill(cx + c * scale, y + r * scale, cx + c * scale + scale - 1, y + r * scale + scale - 1, ink);
        }
        cx += 6 * scale;
    }
    // Returns the computed width rather than cx - x, so the trailing gap is not counted.
    return TextWidth(text, scale);
}

// An entry is a list of non-negative runs followed by one negative value: a positive run adds that
// many pixels, alternating background and ink within a row, a 0 closes the row, and the negative
// value ends the entry and is its code. For example, runs 2, 3, 0 make the row "..###". Digit d is
// sought under code -d, and zero under kGlyphZeroCode.
std::string GlyphRows(int set, int digit, int* width, int* height)
{
    const int wanted = digit == 0 ? kGlyphZeroCode : -digit;
    const GlyphSection section = FindGlyphSection(set);
    if (!section.found) return std::string();
    int i = section.firstEntry;
    // Entries are scanned in order from the section's first entry until one carries the wanted
    // code or the section ends.
    while (i < section.end) {
        std::string rows;
        std::string row;
        int w = 0, h = 0, run = 0;
        for (; i < kGlyphTableSize; ++i) {
            const int v = g_glyphTable[i];
            if (v < 0) break;
            if (v == 0) {
                // The width is taken from each closed row in turn, so the entry ends with its last
                // row's length; callers index every row with it.
                w = static_cast<int>(row.size());
                rows += row;
                row.clear();
                run = 0;
                ++h;
                continue;
            }
            // Runs alternate within a row, background first.
            row.append(static_cast<size_t>(v), run++ % 2 == 0 ? '.' : '#');
        }
        // The value that stopped the runs is the entry's code; past the table's end it reads as 0.
        const int code = i < kGlyphTableSize ? g_glyphTable[i] : 0;
        // Skips the code so the next entry's runs start at i.
        ++i;
        if (code == wanted) {
            *width = w;
            *height = h;
            return rows;
        }
    }
    // Empty when the section holds no entry for the digit, and also when the set is not found at
    // all.
    return std::string();
}

int DrawGlyphNumber(Image& img, int x, int y, int set, int value, Rgb ink)
{
    // Negative values are drawn as 0.
    const std::string digits = std::to_string(value < 0 ? 0 : value);
    int cx = x;
    int total = 0;
    for (char d : digits) {
        int w = 0, h = 0;
        const std::string rows = GlyphRows(set, d - '0', &w, &h);
        // A digit with no glyph is skipped without advancing, so its neighbours close up.
        if (rows.empty()) continue;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (rows[static_cast<size_t>(r * w + c)] == '#') img.Set(cx + c, y + r, ink);
        // Advancing by w - 1 puts the next digit's first column on this digit's last one, the
        // shared blank column. Two 9-wide digits at x = 100 cover 100..108 and 108..116, giving a
        // total of 17.
        cx += w - 1;
        // Stays 0 when no digit could be drawn.
        total = cx + 1 - x;
    }
    return total;
}

}  // namespace standin
