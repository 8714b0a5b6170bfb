// Board cells, board copy and comparison, and the board line format.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "EngineTestSupport.h"

namespace {

// Sixty-four characters read as eight rows of eight, cell index row x 8 + column. Row 0 has one
// upper-case gem of each colour, row 1 the same letters in lower case (the special versions),
// cells 16 and 17 are hypercubes, and cells 62 and 63 a green and a red.
const std::string kMixedBoard =
    "GOPWRYB."
    "gopwryb."
    "HH......"
    "........"
    "........"
    "........"
    "........"
    "......GR";

TEST(Cell, NewCellHasNoFlagsAndNoColour)
{
    // A default-constructed cell starts with every flag at zero and no colour.
    crystals cell;
    EXPECT_EQ(cell.hyper, 0);
    EXPECT_EQ(cell.matched, 0);
    EXPECT_EQ(cell.special, 0);
    EXPECT_EQ(cell.colour, kColourNone);
}

TEST(Cell, ClearEmptiesTheCellButKeepsHypercubeFlagAndPosition)
{
    Engine engine;
    // Cell 0 is a hypercube, cell 1 a special green, and cells 2 and 3 plain greens.
    Board board = MakeBoard(
        "HgGG...."
        "........"
        "........"
        "........"
        "........"
        "........"
        "........"
        "........");
    // Both cells are marked first, so the checks below show that Clear resets the mark as well.
    board[0].matched = 1;
    board[1].matched = 1;
    // The copy is taken before clearing, so the position Clear must keep can be compared
    // afterwards.
    const crystals hypercube = board[0];
    board[0].Clear();
    board[1].Clear();

    EXPECT_EQ(board[0].hyper, 1);
    EXPECT_EQ(board[0].colour, kColourNone);
    EXPECT_EQ(board[0].matched, 0);
    EXPECT_EQ(board[0].x, hypercube.x);
    EXPECT_EQ(board[0].y, hypercube.y);
    EXPECT_EQ(board[1].special, 0);
    EXPECT_EQ(board[1].colour, kColourNone);
    EXPECT_EQ(board[1].matched, 0);
    // Neither cleared cell counts, nor joins the greens beside it.
    EXPECT_EQ(engine.CountRow(board, 0, false), 0);
    EXPECT_EQ(engine.CountRow(board, 1, false), 0);
    // Cell 2 counts itself and cell 3; the emptied cell 1 ends the run on its left, so the count
    // is 2 and does not reach cell 1.
    EXPECT_EQ(engine.CountRow(board, 2, false), 2);
}

TEST(BoardOperations, CopyReplacesTheWholeDestination)
{
    Engine engine;
    const Board full = MakeBoard(kMixedBoard);
    Board destination = full;
    // An empty source empties a 64-cell destination, so CopyBoard replaces the destination rather
    // than merging into it.
    engine.CopyBoard(Board{}, destination);
    EXPECT_TRUE(destination.empty());

    Board source = full;
    // The source is changed in one cell, so it no longer matches the board the destination held
    // before.
    source[5].matched = 1;
    engine.CopyBoard(source, destination);
    EXPECT_TRUE(SameCells(destination, source));

    // Source and destination are the same object here; the board must come through unchanged.
    engine.CopyBoard(destination, destination);
    EXPECT_TRUE(SameCells(destination, source)) << "copying a board onto itself keeps it";
}

TEST(BoardOperations, BoardsDifferOnlyBySizeColourOrSpecial)
{
    Engine engine;
    const Board base = MakeBoard(kMixedBoard);

    // Each case names a change, applies it to a copy of the base board, and gives the expected
    // BoardsDiffer result.
    struct Case {
        const char* name;
        void (*change)(Board&);
        bool differ;
    };
    // Marks, positions and hypercube flags do not make boards differ; the special flag, the colour
    // and the size do. Cell 7 is an empty '.' and cell 16 a hypercube.
    const Case cases[] = {
        {"nothing", [](Board&) {}, false},
        {"matched mark", [](Board& b) { b[3].matched = 1; }, false},
        {"position", [](Board& b) { b[3].x += 7; b[9].y = -1; }, false},
        {"unrecognised cell turns hypercube", [](Board& b) { b[7].hyper = 1; }, false},
        {"hypercube turns unrecognised", [](Board& b) { b[16].hyper = 0; }, false},
        {"special flag", [](Board& b) { b[0].special = 1; }, true},
        {"colour", [](Board& b) { b[63].colour = kColourBlue; }, true},
        {"emptied", [](Board& b) { b.clear(); }, true},
    };
    // Each case is checked in both argument orders, so BoardsDiffer must give the same answer
    // either way.
    for (const Case& c : cases) {
        Board changed = base;
        c.change(changed);
        EXPECT_EQ(engine.BoardsDiffer(base, changed), c.differ) << c.name;
        EXPECT_EQ(engine.BoardsDiffer(changed, base), c.differ) << c.name;
    }
    EXPECT_FALSE(engine.BoardsDiffer(Board{}, Board{}));
}

TEST(BoardText, ParsesEveryLetterAndPrintsItBack)
{
    Board board;
    // Layout left 10, top 20 and pitch 5 puts column c at x = 10 + 5c and row r at y = 20 + 5r, so
    // cell 63 lands at (45, 55).
    ASSERT_TRUE(ParseBoardText(kMixedBoard, board, BoardLayout{10, 20, 5}));
    ASSERT_EQ(board.size(), 64u);
    // These follow the letter order of row 0, with '.' as kColourNone in column 7.
    const CellColour colours[] = {kColourGreen, kColourOrange, kColourPurple, kColourWhite,
        kColourRed, kColourYellow, kColourBlue, kColourNone};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(board[i].colour, colours[i]) << i;
        EXPECT_EQ(board[i].special, 0) << i;
        EXPECT_EQ(board[8 + i].colour, colours[i]) << i;
        // Every lower-case letter of row 1 is special; the '.' in column 7 is not.
        EXPECT_EQ(board[8 + i].special, i < 7 ? 1 : 0) << i;
    }
    EXPECT_EQ(board[16].hyper, 1);
    EXPECT_EQ(board[16].colour, kColourNone);
    EXPECT_EQ(board[18].hyper, 0);
    EXPECT_EQ(board[63].x, 10 + 7 * 5);
    EXPECT_EQ(board[63].y, 20 + 7 * 5);
    // Point (25, 30) is column 3, row 2, which is cell 2 x 8 + 3 = 19.
    EXPECT_EQ(CellIndexAt(board, GemPoint{10 + 3 * 5, 20 + 2 * 5}), 19);
    // A default GemPoint matches no cell of this layout, so the lookup gives -1.
    EXPECT_EQ(CellIndexAt(board, GemPoint{}), -1);
    EXPECT_EQ(FormatBoardText(board), kMixedBoard);
    EXPECT_EQ(FormatBoardText(Board{}), "");
}

TEST(BoardText, RefusesBadLinesAndLeavesTheBoardAlone)
{
    // Empty, 63 and 65 characters are the wrong length. The last four are 64 characters long but
    // end in a lower-case 'h', an unknown letter, a space and a NUL.
    const std::string bad[] = {
        "",
        kMixedBoard.substr(0, 63),
        kMixedBoard + ".",
        std::string(63, '.') + "h",
        std::string(63, '.') + "X",
        std::string(63, '.') + " ",
        std::string(63, '.') + std::string(1, '\0'),
    };
    for (const std::string& line : bad) {
        // The board is refilled for each line. Formatting it after the refused parse shows that
        // nothing was overwritten.
        Board board = MakeBoard(kMixedBoard);
        EXPECT_FALSE(ParseBoardText(line, board)) << line;
        EXPECT_EQ(FormatBoardText(board), kMixedBoard);
    }
}

// A cell's centre is left + column x pitch (top + row x pitch for y), up to column and row 7; a
// layout whose far cells would not fit in 32 bits is refused like a bad line.
TEST(BoardText, RefusesALayoutWhoseCellsDoNotFitAndLeavesTheBoardAlone)
{
    constexpr int32_t kPitch = 306783378;  // 7 x pitch = INT32_MAX - 1
    struct Case {
        BoardLayout layout;
        bool fits;
    };
    // Worked limits: 1 + 7 x kPitch = INT32_MAX fits, but a left of 2 goes one past it. INT32_MIN
    // + 7 with pitch -1 reaches exactly INT32_MIN, while + 6 falls below it. A pitch of 0 keeps
    // every cell at left and top. 7 x 0x40000000 and 7 x INT32_MIN overflow.
    const Case cases[] = {
        {{0, 0, 0x40000000}, false},
        {{1, 0, kPitch}, true},
        {{2, 0, kPitch}, false},
        {{0, 1, kPitch}, true},
        {{0, 2, kPitch}, false},
        {{0, 0, kPitch + 1}, false},
        {{INT32_MIN + 7, INT32_MIN + 7, -1}, true},
        {{INT32_MIN + 6, 0, -1}, false},
        {{0, INT32_MIN + 6, -1}, false},
        {{INT32_MAX, INT32_MIN, 0}, true},
        {{0, 0, INT32_MIN}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layout.left) + ", " + std::to_string(c.layout.top) + ", " +
                     std::to_string(c.layout.pitch));
        Board board = MakeBoard(kMixedBoard);
        // A copy is kept so that, on refusal, every cell's position can be checked against it.
        const Board before = board;
        EXPECT_EQ(ParseBoardText(kMixedBoard, board, c.layout), c.fits);
        if (!c.fits) {
            ASSERT_EQ(board.size(), before.size());
            for (size_t i = 0; i < board.size(); ++i) {
                EXPECT_EQ(board[i].x, before[i].x) << i;
                EXPECT_EQ(board[i].y, before[i].y) << i;
            }
            continue;
        }
        EXPECT_EQ(board[0].x, c.layout.left);
        EXPECT_EQ(board[0].y, c.layout.top);
        // The expected far cell is worked out in 64 bits and then narrowed; this is reached only
        // for layouts that fit.
        EXPECT_EQ(board[63].x, static_cast<int32_t>(c.layout.left + 7 * int64_t{c.layout.pitch}));
        EXPECT_EQ(board[63].y, static_cast<int32_t>(c.layout.top + 7 * int64_t{c.layout.pitch}));
    }
    Board board;
    // Cell 63 sits at 1 + 7 x kPitch = INT32_MAX. Cell 62 at 1 + 6 x kPitch still fits in int
    // arithmetic.
    ASSERT_TRUE(ParseBoardText(kMixedBoard, board, BoardLayout{1, 1, kPitch}));
    EXPECT_EQ(board[63].x, INT32_MAX);
    EXPECT_EQ(board[62].x, 1 + 6 * kPitch);
}

TEST(BoardText, MarksCellsItCannotShow)
{
    Board board = MakeBoard(std::string(64, '.'));
    // Colour 9 is outside the colours that have a letter, so the format shows '?'.
    board[0].colour = 9;
    // A hypercube that also carries a colour has no letter either, and is shown as '?'.
    board[1].hyper = 1;
    board[1].colour = kColourRed;
    board[2].special = 1;  // a special flag on an empty cell is not shown
    EXPECT_EQ(FormatBoardText(board), "??" + std::string(62, '.'));
}

} // namespace
