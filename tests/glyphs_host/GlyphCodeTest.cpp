// Glyph coding, scoring, matching and number parsing on in-memory pictures.
#include "GlyphTestPictures.h"

#include "glyphs/GlyphCode.h"
#include "glyphs/GlyphTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

namespace {

using glyphtest::CodeOf;
using glyphtest::Grid;
using glyphtest::PictureOf;
using glyphtest::TableEntry;

// Returns the nth entry for c, counting from 0, and nth drops only on a matching character. If
// nothing matches, it records a failure and returns the first entry so the test can go on.
const TableEntry& EntryOf(const std::vector<TableEntry>& entries, char c, int nth = 0)
{
    for (const TableEntry& e : entries)
        if (e.character == c && nth-- == 0)
            return e;
    ADD_FAILURE() << "no entry for " << c;
    return entries.front();
}

// The grid widened to the right with background and extended with background rows below.
Grid Padded(Grid grid, int width, int height)
{
    // resize also cuts rows that are longer than width, so callers pass at least the widest row.
    for (std::string& row : grid)
        row.resize(static_cast<size_t>(width), '.');
    while (static_cast<int>(grid.size()) < height)
        grid.push_back(std::string(static_cast<size_t>(width), '.'));
    return grid;
}

// The glyph with `extra` ink pixels in one run, far to the right of where any entry reaches.
Grid WithFarInk(const Grid& glyph, int extra)
{
    // With extra 8, the grid is 21 wide, with ink at columns 12..19 of row 0 and one background
    // column after it.
    Grid g = Padded(glyph, 12 + extra + 1, static_cast<int>(glyph.size()));
    for (int x = 0; x < extra; ++x)
        g[0][static_cast<size_t>(12 + x)] = '#';
    return g;
}

int InkOf(const Grid& g)
{
    int n = 0;
    for (const std::string& row : g)
        for (char c : row)
            n += c == '#';
    return n;
}

TEST(GlyphCoding, CodesRowsAsRunsWithRowEndsAndEndCode)
{
    const Grid grid = {
        ".###..",
        "..####",
        "......",
        "#.#.#.",
    };
    // Each row becomes its run lengths, left to right, closed by 0, and the whole code closes with
    // -1. The first row is background 1, ink 3, background 2. The second ends on ink, so it has no
    // trailing background run. The blank third row is a single run of 6.
    const GlyphCode expected = {1, 3, 2, 0, 2, 4, 0, 6, 0, 1, 1, 1, 1, 1, 1, 0, -1};
    EXPECT_EQ(CodeOf(grid), expected);
    // An empty view codes as the end marker alone.
    EXPECT_EQ(CodeGlyph(BgrView{}, 0), GlyphCode{-1});
}

TEST(GlyphCoding, OnlyTheExactBackgroundColourIsBackground)
{
    const std::uint32_t background = MakeColour(255, 255, 255);
    glyphtest::Picture p(4, 1, background);
    p.Set(1, 0, MakeColour(254, 255, 255));
    p.Set(2, 0, MakeColour(255, 255, 254));
    // Both colours are one step off white, so they count as ink and form a single run of 2 between
    // two background pixels.
    EXPECT_EQ(CodeGlyph(p.View(), background), (GlyphCode{1, 2, 1, 0, -1}));
}

TEST(GlyphCoding, ReadsBottomUpRowsThroughANegativeRowStep)
{
    const glyphtest::Picture top = PictureOf({".#.", "##.", "..."}, MakeColour(9, 9, 9), 0);
    // The same picture stored bottom row first, as GDI stores it.
    glyphtest::Picture stored(3, 3, 0);
    for (int y = 0; y < 3; ++y)
        std::copy_n(&top.bytes[static_cast<size_t>(y) * top.stride], top.stride,
                    &stored.bytes[static_cast<size_t>(2 - y) * stored.stride]);
    // The view starts at the last stored row and steps back one stride per row, so its row 0 is
    // the picture's top row.
    const BgrView bottomUp{3, 3, &stored.bytes[2u * stored.stride], -stored.stride};
    EXPECT_EQ(CodeGlyph(bottomUp, 0), CodeGlyph(top.View(), 0));
}

TEST(GlyphCoding, EveryTableEntryIsTheCodeOfItsOwnPicture)
{
    for (const TableEntry& e : glyphtest::AllEntries()) {
        SCOPED_TRACE(e.index);
        const GlyphCode code = CodeOf(e.grid);
        ASSERT_FALSE(code.empty());
        // All values except the final -1 must match the table from e.index on. The table's own
        // terminator only has to be negative, because it names the character.
        for (size_t k = 0; k + 1 < code.size(); ++k)
            ASSERT_EQ(code[k], g_glyphTable[static_cast<size_t>(e.index) + k]);
        EXPECT_LT(g_glyphTable[static_cast<size_t>(e.index) + code.size() - 1], 0);
    }
}

TEST(GlyphCoding, CodeTextIsTheLogFormat)
{
    // Every value, the -1 included, is written after a comma.
    EXPECT_EQ(GlyphCodeText({1, 3, 2, 0, 2, 4, 1, 0, -1}), ",1,3,2,0,2,4,1,0,-1");
    EXPECT_EQ(GlyphCodeText({7, 0, -1}), ",7,0,-1");
    // h rows give h row ends.
    const Grid grid = {".#.", "...", "#..", ".##", "..."};
    const std::string text = GlyphCodeText(CodeOf(grid));
    // Each blank row appears as its width followed by 0: "3,0".
    EXPECT_EQ(text, ",1,1,1,0,3,0,1,2,0,1,2,0,3,0,-1");
}

TEST(GlyphScore, DividesBeforeScalingAndTruncates)
{
    const GlyphCode fifty = {1, 50, 1, 0, -1};
    const GlyphCode twentyNine = {1, 29, 22, 0, -1};
    // Overlap 29 over the larger ink of 50 is 0.58, which as a double lies just under 0.58, so the
    // result truncates to 57. Scaling before dividing would give 58.
    EXPECT_EQ(ScoreGlyph(fifty.data(), twentyNine.data()), 57);  // not 58
    const GlyphCode five = {1, 5, 1, 0, -1};
    const GlyphCode three = {1, 3, 3, 0, -1};
    // Overlap 3 over the larger ink of 5 is 60.
    EXPECT_EQ(ScoreGlyph(three.data(), five.data()), 60);
    EXPECT_EQ(ScoreGlyph(five.data(), five.data()), 100);
}

TEST(GlyphScore, InkBeyondTheOtherSidesRowsAndColumnsCountsInFull)
{
    const GlyphCode small = {1, 2, 1, 0, -1};                  // 2 ink
    const GlyphCode wider = {1, 2, 1, 4, 1, 0, -1};            // 6 ink, 4 beyond
    const GlyphCode taller = {1, 2, 1, 0, 1, 2, 1, 0, -1};     // 4 ink, 2 in a second row
    // Overlap 2 over 6 gives 33, and over 4 gives 50. The larger ink is the denominator, so the
    // order of the arguments does not change the score.
    EXPECT_EQ(ScoreGlyph(small.data(), wider.data()), 33);
    EXPECT_EQ(ScoreGlyph(wider.data(), small.data()), 33);
    EXPECT_EQ(ScoreGlyph(small.data(), taller.data()), 50);
    EXPECT_EQ(ScoreGlyph(taller.data(), small.data()), 50);
    const GlyphCode blank = {4, 0, 4, 0, -1};
    // Without ink on either side the denominator is 0, and the score is 0 instead of a division.
    EXPECT_EQ(ScoreGlyph(blank.data(), blank.data()), 0);
    EXPECT_EQ(ScoreGlyph(blank.data(), small.data()), 0);
}

// The score by its definition, on pixels: a code expanded with the first run of every row
// taken as background.
Grid Expand(const std::int32_t* code)
{
    Grid grid;
    std::string row;
    bool ink = false;
    for (; *code >= 0; ++code) {
        if (*code == 0) {
            grid.push_back(row);
            row.clear();
            ink = false;
        } else {
            row.append(static_cast<size_t>(*code), ink ? '#' : '.');
            ink = !ink;
        }
    }
    return grid;
}

int ScoreByPixels(const std::int32_t* glyph, const std::int32_t* entry)
{
    const Grid g = Expand(glyph);
    const Grid e = Expand(entry);
    int overlap = 0;
    for (size_t y = 0; y < g.size() && y < e.size(); ++y)
        for (size_t x = 0; x < g[y].size() && x < e[y].size(); ++x)
            overlap += g[y][x] == '#' && e[y][x] == '#';
    // The overlap counts only rows and columns both grids reach. It is divided by the larger ink
    // and then scaled and truncated, in the same order as ScoreGlyph.
    const int denominator = std::max(InkOf(g), InkOf(e));
    return denominator == 0 ? 0 : static_cast<int>(static_cast<double>(overlap) / denominator * 100.0);
}

TEST(GlyphScore, RunWalkAgreesWithThePixelDefinition)
{
    // A fixed seed makes the 1500 grids repeatable. Each grid is 1-11 wide and 1-12 high, and each
    // pixel is ink with a chance of density/8, where density is 1..7.
    std::mt19937 random(2001);
    const std::vector<TableEntry> entries = glyphtest::AllEntries();
    for (int n = 0; n < 1500; ++n) {
        const int w = 1 + static_cast<int>(random() % 11);
        const int h = 1 + static_cast<int>(random() % 12);
        const unsigned density = 1 + random() % 7;
        Grid grid(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        for (std::string& row : grid)
            for (char& c : row)
                c = random() % 8 < density ? '#' : '.';
        const GlyphCode glyph = CodeOf(grid);
        for (const TableEntry& e : entries) {
            const std::int32_t* entry = &g_glyphTable[e.index];
            ASSERT_EQ(ScoreGlyph(glyph.data(), entry), ScoreByPixels(glyph.data(), entry))
                << GlyphCodeText(glyph) << " against entry at " << e.index;
            // The check runs both ways, since either side may hold ink where the other has none.
            ASSERT_EQ(ScoreGlyph(entry, glyph.data()), ScoreByPixels(entry, glyph.data()));
        }
    }
}

TEST(GlyphScore, TheThreeOfSet2001AgainstItsNeighbours)
{
    const std::vector<TableEntry> set = glyphtest::EntriesOfSet(2001);
    const GlyphCode three = CodeOf(EntryOf(set, '3').grid);
    EXPECT_EQ(ScoreGlyph(three.data(), &g_glyphTable[EntryOf(set, '3').index]), 100);
    EXPECT_EQ(ScoreGlyph(three.data(), &g_glyphTable[EntryOf(set, '5').index]), 65);
    EXPECT_EQ(ScoreGlyph(three.data(), &g_glyphTable[EntryOf(set, '2').index]), 57);
    // With its own entry in the set, the 3 scores 100 and wins over the 5's 65.
    EXPECT_EQ(MatchGlyphCode(three, 2001, false), '3');
    // Without its own entry the best other entry is the 5.
    int best = 0;
    char bestChar = '.';
    for (const TableEntry& e : set) {
        const int score = ScoreGlyph(three.data(), &g_glyphTable[e.index]);
        if (e.character != '3' && score > best) {
            best = score;
            bestChar = e.character;
        }
    }
    EXPECT_EQ(bestChar, '5');
}

TEST(GlyphMatch, EveryEntryReadsAsItsOwnCharacter)
{
    for (int setId : {2001, 2003}) {
        for (const TableEntry& e : glyphtest::EntriesOfSet(setId)) {
            SCOPED_TRACE(e.index);
            EXPECT_EQ(MatchGlyphCode(CodeOf(e.grid), setId, false), e.character);
            EXPECT_EQ(MatchGlyphCode(CodeOf(e.grid), setId, true), e.character);
        }
    }
}

TEST(GlyphMatch, ThresholdIsSixtyAndAHundredWhileLearning)
{
    // The 1 of set 2001 has 12 ink pixels: 8 more far away score 12/20 = 60, 9 more 57.
    const Grid one = EntryOf(glyphtest::EntriesOfSet(2001), '1').grid;
    ASSERT_EQ(InkOf(one), 12);
    // 12 shared ink over 12 + 8 = 20 gives 60, which is accepted. With 9 more it is 12/21 = 57,
    // which is refused.
    EXPECT_EQ(MatchGlyphCode(CodeOf(WithFarInk(one, 8)), 2001, false), '1');
    EXPECT_EQ(MatchGlyphCode(CodeOf(WithFarInk(one, 9)), 2001, false), '.');
    // A best score of exactly 59 is refused: find an entry whose ink makes it possible.
    bool tried59 = false;
    for (const TableEntry& e : glyphtest::EntriesOfSet(2003)) {
        const int ink = InkOf(e.grid);
        // The tried59 guard stops the search after the first exact 59. One fewer far pixel then
        // raises the score, and the glyph reads as the entry's character.
        for (int extra = 1; extra < ink && !tried59; ++extra) {
            const GlyphCode glyph = CodeOf(WithFarInk(e.grid, extra));
            if (ScoreGlyph(glyph.data(), &g_glyphTable[e.index]) != 59)
                continue;
            tried59 = true;
            SCOPED_TRACE(e.index);
            EXPECT_EQ(MatchGlyphCode(glyph, 2003, false), '.');
            EXPECT_EQ(MatchGlyphCode(CodeOf(WithFarInk(e.grid, extra - 1)), 2003, false), e.character);
        }
    }
    EXPECT_TRUE(tried59);
    // Learning accepts only an identical glyph.
    EXPECT_EQ(MatchGlyphCode(CodeOf(one), 2001, true), '1');
    EXPECT_EQ(MatchGlyphCode(CodeOf(WithFarInk(one, 1)), 2001, false), '1');
    // With one far pixel the score is 12/13 = 92, enough normally but short of the 100 that
    // learning demands.
    EXPECT_EQ(MatchGlyphCode(CodeOf(WithFarInk(one, 1)), 2001, true), '.');
}

TEST(GlyphMatch, EqualBestScoresGoToTheEarlierEntry)
{
    // The ink that two entries of different characters and equal ink share scores the same
    // against both; where no other entry does better, the earlier one must win.
    int ties = 0;
    for (int setId : {2001, 2003}) {
        const std::vector<TableEntry> set = glyphtest::EntriesOfSet(setId);
        for (size_t a = 0; a < set.size(); ++a) {
            for (size_t b = a + 1; b < set.size(); ++b) {
                if (set[a].character == set[b].character || InkOf(set[a].grid) != InkOf(set[b].grid))
                    continue;
                const size_t w = std::max(set[a].grid[0].size(), set[b].grid[0].size());
                const size_t h = std::max(set[a].grid.size(), set[b].grid.size());
                // Both grids are padded to a common size so that their pixels can be compared cell
                // by cell.
                const Grid ga = Padded(set[a].grid, static_cast<int>(w), static_cast<int>(h));
                const Grid gb = Padded(set[b].grid, static_cast<int>(w), static_cast<int>(h));
                Grid shared = ga;
                for (size_t y = 0; y < h; ++y)
                    for (size_t x = 0; x < w; ++x)
                        shared[y][x] = ga[y][x] == '#' && gb[y][x] == '#' ? '#' : '.';
                const GlyphCode glyph = CodeOf(shared);
                // The shared ink lies inside both entries, and their ink counts are equal. So the
                // overlap and the denominator match for a and b, and the two scores are equal.
                const int score = ScoreGlyph(glyph.data(), &g_glyphTable[set[a].index]);
                if (score < 60)
                    continue;
                bool beaten = false;
                for (const TableEntry& other : set)
                    beaten |= ScoreGlyph(glyph.data(), &g_glyphTable[other.index]) > score;
                if (beaten)
                    continue;
                ++ties;
                SCOPED_TRACE(std::to_string(set[a].index) + " vs " + std::to_string(set[b].index));
                EXPECT_EQ(ScoreGlyph(glyph.data(), &g_glyphTable[set[b].index]), score);
                EXPECT_EQ(MatchGlyphCode(glyph, setId, false), set[a].character);
            }
        }
    }
    // The tables must hold at least one such tie, or the check above never ran.
    EXPECT_GT(ties, 0);
}

TEST(GlyphMatch, BlankBarsAndUnknownSetsReadAsDot)
{
    // A blank grid has no ink and scores 0 against every entry. The thin bar reaches no entry's
    // threshold in set 2003.
    EXPECT_EQ(MatchGlyphCode(CodeOf({"...", "...", "..."}), 2001, false), '.');
    EXPECT_EQ(MatchGlyphCode(CodeOf({".#.", ".#.", ".#."}), 2003, false), '.');
    const GlyphCode two = CodeOf(EntryOf(glyphtest::EntriesOfSet(2001), '2').grid);
    EXPECT_EQ(MatchGlyphCode(two, 2001, false), '2');
    // A set id with no section reads as '.', even for a glyph that set 2001 knows.
    for (int id : {0, 60, 2000, 2002, -1})
        EXPECT_EQ(MatchGlyphCode(two, id, false), '.') << id;
}

TEST(GlyphMatch, SectionsAreFoundByTheirHeaders)
{
    const GlyphSection first = FindGlyphSection(2001);
    EXPECT_TRUE(first.found);
    // firstEntry and end are indices into g_glyphTable, and set 2003's section begins after set
    // 2001's ends.
    EXPECT_EQ(first.threshold, 60);
    EXPECT_EQ(first.firstEntry, 3);
    EXPECT_EQ(first.end, 512);
    const GlyphSection second = FindGlyphSection(2003);
    EXPECT_TRUE(second.found);
    EXPECT_EQ(second.firstEntry, 516);
    EXPECT_EQ(second.end, 1203);
    EXPECT_FALSE(FindGlyphSection(60).found);
    EXPECT_FALSE(FindGlyphSection(2000).found);
}

TEST(GlyphCharacters, EndCodesNameDigitsZeroAndOthers)
{
    // -1..-9 name the digits 1-9 and -9999 names 0. -46 is '.' by its ASCII code, and -(256 + c)
    // names any other character c.
    EXPECT_EQ(GlyphCharacter(-1), '1');
    EXPECT_EQ(GlyphCharacter(-9), '9');
    EXPECT_EQ(GlyphCharacter(-9999), '0');
    EXPECT_EQ(GlyphCharacter(-46), '.');
    EXPECT_EQ(GlyphCharacter(-(256 + 'x')), 'x');
}

TEST(ParseNumber, KeepsDigitsAndRefusesValuesBeyond32Bits)
{
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {".", 0},
        {"12.5", 125},
        {"-7", -7},
        {"7-", 7},
        {"0", 0},
        {"007", 7},
        {"1.234.567", 1234567},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"0000000000000042", 42},
    };
    // Characters that are not digits are skipped, except that a leading '-' negates while a
    // trailing one is ignored. Leading zeros do not count toward the length. Any value outside the
    // 32-bit range, even 20 digits long, gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberText(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
