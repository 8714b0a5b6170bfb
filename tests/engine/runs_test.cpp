// Run counting, colour census, gravity and the cascade simulation on Board values, and the
// search's compact board giving the same cascades.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/FastBoard.h"

namespace {

// Row 0 mixes green pairs, a lone red and an empty cell 5; cell 8 is a green under cell 0. Cells
// 26 to 28 are purples, with 27 special. Cells 47, 55 and 63 are a blue column, and cell 56 is a
// lone yellow.
const std::string kCountBoard =
    "GGRGG.GG"
    "G......."
    "........"
    "..PpP..."
    "........"
    ".......B"
    ".......B"
    "Y......B";

enum class Counter { kRow, kColumn, kRunAlongRow, kRunAlongColumn };

// The cell to count from, the expected length, the cells expected to be marked when marking is on,
// and the special flag before and after.
struct CountCase {
    const char* name;
    Counter counter;
    int index;
    int count;
    std::vector<int> counted;
    bool flagBefore = false;
    bool flagAfter = false;
};

// CountRun gets false to count along the row and true to count along the column. Only CountRun
// sees the flag, so the row and column counters leave it as it was.
int Count(Engine& engine, Board& board, const CountCase& c, bool mark, bool* flag)
{
    switch (c.counter) {
    case Counter::kRow:
        return engine.CountRow(board, c.index, mark);
    case Counter::kColumn:
        return engine.CountColumn(board, c.index, mark);
    case Counter::kRunAlongRow:
        return engine.CountRun(board, c.index, mark, false, flag);
    case Counter::kRunAlongColumn:
        return engine.CountRun(board, c.index, mark, true, flag);
    }
    // Never reached for the four enum values; the return only satisfies the compiler.
    return -1;
}

TEST(RunCount, CountsTheUnbrokenStretchThroughTheCell)
{
    const CountCase cases[] = {
        {"red between greens", Counter::kRow, 2, 1, {2}},
        {"first green of two", Counter::kRow, 0, 2, {0, 1}},
        {"green pair after the red", Counter::kRow, 3, 2, {3, 4}},
        {"end of row 0 stops before cell 8", Counter::kRow, 7, 2, {6, 7}},
        {"start of row 1 stops before cell 7", Counter::kRow, 8, 1, {8}},
        {"column crosses rows", Counter::kColumn, 0, 2, {0, 8}},
        {"last cell counts upward", Counter::kColumn, 63, 3, {47, 55, 63}},
        {"top of a column run", Counter::kColumn, 47, 3, {47, 55, 63}},
        {"lone gem", Counter::kColumn, 56, 1, {56}},
        {"colour 0 in a row", Counter::kRow, 5, 0, {}},
        {"colour 0 in a column", Counter::kColumn, 21, 0, {}},
        {"special inside the run", Counter::kRunAlongRow, 27, 3, {26, 27, 28}, false, true},
        {"special reached from a plain gem", Counter::kRunAlongRow, 26, 3, {26, 27, 28}, false,
            true},
        {"crossing line without a special", Counter::kRunAlongColumn, 26, 1, {26}, false, false},
        {"crossing line keeps a set flag", Counter::kRunAlongColumn, 28, 1, {28}, true, true},
        {"a special gem on its own", Counter::kRunAlongColumn, 27, 1, {27}, false, true},
        {"colour 0 leaves a clear flag", Counter::kRunAlongRow, 5, 0, {}, false, false},
        {"colour 0 leaves a set flag", Counter::kRunAlongColumn, 5, 0, {}, true, true},
        {"plain run leaves a set flag", Counter::kRunAlongRow, 0, 2, {0, 1}, true, true},
    };
    Engine engine;
    for (const CountCase& c : cases) {
        // Each case runs twice on a fresh board: without marking, no cell may end up marked; with
        // marking, exactly the counted cells are.
        for (bool mark : {false, true}) {
            Board board = MakeBoard(kCountBoard);
            bool flag = c.flagBefore;
            EXPECT_EQ(Count(engine, board, c, mark, &flag), c.count) << c.name;
            EXPECT_EQ(flag, c.flagAfter) << c.name;
            std::string expected(64, '.');
            if (mark) {
                for (int i : c.counted) {
                    expected[i] = 'x';
                }
            }
            EXPECT_EQ(MarkedCells(board), expected) << c.name << (mark ? " (marking)" : "");
        }
    }
}

TEST(RunCount, VisitedListIsSearchedForTheIndex)
{
    Engine engine;
    // Plain membership test: a repeated entry is fine and an empty list never matches.
    EXPECT_TRUE(engine.IsVisited({3, 9, 3}, 9));
    EXPECT_FALSE(engine.IsVisited({3, 9, 3}, 4));
    EXPECT_FALSE(engine.IsVisited({}, 0));
}

TEST(RunCount, ColourCensusCountsColourZeroCellsToo)
{
    Engine engine;
    // The two hypercubes and three dots make 5 colour-0 cells. The special 'g' counts as green.
    // Rows 1 to 7 hold 56 cells less the red, so 55 blues.
    const Board board = MakeBoard(
        "HHGgG..."
        "BBBBBBBB"
        "BBBBBBBB"
        "BBBBBBBB"
        "BBBBBBBB"
        "BBBBBBBB"
        "BBBBBBBB"
        "BBBBBBBR");
    EXPECT_EQ(engine.CountColour(kColourGreen, board), 3);
    EXPECT_EQ(engine.CountColour(kColourNone, board), 5);
    EXPECT_EQ(engine.CountColour(kColourRed, board), 1);
    EXPECT_EQ(engine.CountColour(kColourBlue, board), 55);
    EXPECT_EQ(engine.CountColour(kColourYellow, board), 0);
    EXPECT_EQ(engine.CountColour(kColourGreen, Board{}), 0);
}

// Input board, a 64-character mark string where 'x' marks a cell, and the expected board
// afterwards.
struct SettleCase {
    const char* name;
    std::string before;
    std::string marks;
    std::string after;
};

TEST(Gravity, RemovesMarkedCellsAndDropsTheColumnAboveThem)
{
    // In the second case, column 2 loses W (row 3) and Y (row 5). From the bottom, the G, B, R, P,
    // O and G that remain settle into rows 7, 6, 5, 4, 3 and 2, leaving rows 0 and 1 empty. Column
    // 1 keeps its colours.
    const SettleCase cases[] = {
        {"only mark in the top row",
            "GOPWRYBG" "........" "........" "........" "........" "........" "........" "BBB.....",
            "...x...." "........" "........" "........" "........" "........" "........" "........",
            "GOP.RYBG" "........" "........" "........" "........" "........" "........" "BBB....."},
        {"two marks apart in one column",
            "OGG....." "OOO....." "OPP....." "OWW....." "ORR....." "OYY....." "OBB....." "OGG.....",
            "........" "........" "........" "..x....." "........" "..x....." "........" "........",
            "OG......" "OO......" "OPG....." "OWO....." "ORP....." "OYR....." "OBB....." "OGG....."},
        {"two marks one above the other",
            ".....G.." ".....O.." ".....P.." ".....W.." ".....R.." ".....Y.." ".....B.." ".....G..",
            "........" "........" "........" "........" "........" "........" ".....x.." ".....x..",
            "........" "........" ".....G.." ".....O.." ".....P.." ".....W.." ".....R.." ".....Y.."},
        {"no marks",
            "GOPWRYBG" "........" "........" "........" "........" "........" "........" "BBB.....",
            std::string(64, '.'),
            "GOPWRYBG" "........" "........" "........" "........" "........" "........" "BBB....."},
    };
    Engine engine;
    for (const SettleCase& c : cases) {
        Board board = MakeBoard(c.before);
        MarkCells(board, c.marks);
        engine.ApplyGravity(board);
        EXPECT_EQ(FormatBoardText(board), c.after) << c.name;
        // Gravity also clears every mark it consumed.
        EXPECT_EQ(MarkedCells(board), std::string(64, '.')) << c.name;
    }

    // A dropped gem keeps the position of the place it was read from.
    Board board = MakeBoard(cases[1].before);
    const Board original = board;
    MarkCells(board, cases[1].marks);
    engine.ApplyGravity(board);
    // The purple dropped from cell 18 into cell 34 and carries cell 18's y with it; cell 63 stays
    // where it was.
    EXPECT_EQ(board[34].y, original[18].y);
    EXPECT_EQ(board[63].y, original[63].y);
}

// In the second case, reds at 45, 53 and 61 go first; the green at 34 then falls to 58, beside the
// greens at 56 and 57. That second run clears, leaving the blue fallen to 56. The last case shows
// a marked lone gem removed along with the first run found.
const SettleCase kCascadeCases[] = {
    {"no runs at all",
        "GOPWRYBG" "OPWRYBGO" "PWRYBGOP" "WRYBGOPW" "RYBGOPWR" "YBGOPWRY" "BGOPWRYB" "GOPWRYBG",
        "",
        "GOPWRYBG" "OPWRYBGO" "PWRYBGOP" "WRYBGOPW" "RYBGOPWR" "YBGOPWRY" "BGOPWRYB" "GOPWRYBG"},
    {"a fall lines up a second run",
        "........" "........" "........" "........" "..G....." "..R....." "B.R....." "GGR.....",
        "",
        "........" "........" "........" "........" "........" "........" "........" "B......."},
    {"an L of five goes in one pass",
        "........" "........" "........" "........" "O......." "Y......." "YP......" "YYY.....",
        "",
        "........" "........" "........" "........" "........" "........" "........" "OP......"},
    {"several runs at once, then a column that falls into a run",
        "...B...." "RRRRB..." "...B...." "...B...." "GGGGG..." "..Y....." "..Y....." "..Y.....",
        "",
        "........" "........" "....B..." "........" "........" "........" "........" "........"},
    {"marks kept when no run is found",
        "GOPWRYBG" "OPWRYBGO" "PWRYBGOP" "WRYBGOPW" "RYBGOPWR" "YBGOPWRY" "BGOPWRYB" "GOPWRYBG",
        "x......." "........" "........" "........" "........" "........" "........" "........",
        "GOPWRYBG" "OPWRYBGO" "PWRYBGOP" "WRYBGOPW" "RYBGOPWR" "YBGOPWRY" "BGOPWRYB" "GOPWRYBG"},
    {"a run marked throughout already is not found again",
        "G......." "........" "........" "........" "........" "........" "........" "RRRO....",
        "........" "........" "........" "........" "........" "........" "........" "xxx.....",
        "G......." "........" "........" "........" "........" "........" "........" "RRRO...."},
    {"marked cells go with the first run",
        "G......." "........" "........" "........" "........" "........" "........" "RRRO....",
        "x......." "........" "........" "........" "........" "........" "........" "........",
        "........" "........" "........" "........" "........" "........" "........" "...O...."},
};

TEST(Cascade, RemovesEveryRunAndSettlesUntilNoneIsLeft)
{
    Engine engine;
    for (const SettleCase& c : kCascadeCases) {
        Board board = MakeBoard(c.before);
        MarkCells(board, c.marks);
        const Board marked = board;
        engine.SimulateCascade(board);
        EXPECT_EQ(FormatBoardText(board), c.after) << c.name;
        // When nothing should change, the board must match the marked input cell for cell, marks
        // included.
        if (c.before == c.after) {
            EXPECT_TRUE(SameCells(board, marked)) << c.name << ": nothing may move";
        }
    }
    Board empty;
    // An empty board is left empty.
    engine.SimulateCascade(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Cascade, CompactBoardSettlesLikeTheCellBoard)
{
    Engine engine;
    // Compact colour codes need not match cell colours, so colours are compared only by emptiness
    // and by which cells share a colour. Matched and special bits are compared with a fresh load
    // of the settled cell board.
    auto check = [&](Board board, const std::string& name) {
        engine_detail::FastBoard fast;
        ASSERT_TRUE(engine_detail::LoadFastBoard(board, fast));
        engine.SimulateCascade(board);
        engine_detail::Settle(fast);
        engine_detail::FastBoard expected;
        ASSERT_TRUE(engine_detail::LoadFastBoard(board, expected));
        for (int i = 0; i < kBoardCells; ++i) {
            ASSERT_EQ(fast.colour[i] == 0, board[i].colour == kColourNone) << name << " cell " << i;
            for (int k = 0; k < i; ++k) {
                ASSERT_EQ(fast.colour[i] == fast.colour[k], board[i].colour == board[k].colour)
                    << name << " cells " << k << ", " << i;
            }
        }
        EXPECT_EQ(fast.matched, expected.matched) << name;
        EXPECT_EQ(fast.special, expected.special) << name;
    };
    for (const SettleCase& c : kCascadeCases) {
        Board board = MakeBoard(c.before);
        MarkCells(board, c.marks);
        check(board, c.name);
    }
    TestRandom random(7);
    const RandomBoardKind kinds[] = {
        {3, 0, 20, 0, 0, false},
        {5, 20, 20, 5, 0, false},
        {4, 10, 10, 0, 5, false},
        {4, 0, 10, 0, 0, true},
    };
    // Four hundred random boards, cycling through the four kinds above.
    for (int round = 0; round < 400; ++round) {
        check(RandomBoard(random, kinds[round % 4]), "random board " + std::to_string(round));
    }
}

TEST(Cascade, CompactRunLengthsMatchTheRunCounters)
{
    Engine engine;
    TestRandom random(11);
    for (int round = 0; round < 100; ++round) {
        // Odd rounds use wide colour codes. For every cell, the compact run lengths must equal the
        // non-marking row and column counts.
        Board board = RandomBoard(random, {3, 15, 0, 5, 0, round % 2 == 1});
        engine_detail::FastBoard fast;
        ASSERT_TRUE(engine_detail::LoadFastBoard(board, fast));
        for (int i = 0; i < kBoardCells; ++i) {
            ASSERT_EQ(engine_detail::RowRun(fast.colour, i), engine.CountRow(board, i, false));
            ASSERT_EQ(engine_detail::ColumnRun(fast.colour, i), engine.CountColumn(board, i, false));
        }
    }
}

} // namespace
