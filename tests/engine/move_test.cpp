// The move choice: which search decides under which options, plain swaps, hypercube use and
// hypercube pairs, reported as the positions of the current board's cells.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

const GemPoint kUntouchedTo{5, 5};

struct Chosen {
    int from;
    int to;
    GemPoint fromPoint;
    GemPoint toPoint;
};

Chosen ChooseMove(const Board& board, bool forHypercubes, bool forStarGems)
{
    const ChosenMove move = FindBestMoveOn(board, forHypercubes, forStarGems, kUntouchedTo);
    return Chosen{CellIndexAt(board, move.from), CellIndexAt(board, move.to), move.from, move.to};
}

struct MoveCase {
    const char* name;
    std::string board;
    bool forHypercubes;
    bool forStarGems;
    int from;
    int to;
};

template <size_t N>
void ExpectMoves(const MoveCase (&cases)[N])
{
    for (const MoveCase& c : cases) {
        const Chosen chosen = ChooseMove(MakeBoard(c.board), c.forHypercubes, c.forStarGems);
        EXPECT_EQ(chosen.from, c.from) << c.name;
        EXPECT_EQ(chosen.to, c.to) << c.name;
    }
}

// 2 and 3 make three greens holding a special gem (5); 50 and 58 a plain row of four (4).
const std::string kSpecialThreeOrFour =
    "Gg.G...."
    "........"
    "........"
    "........"
    "........"
    "........"
    "..R....."
    "RR.R....";

// Three greens stand on the board already; no swap makes more.
const std::string kStandingThree =
    "GGG....."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";

const std::string kStandingThreeAndFour =
    "GGG.G..."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";

// 10 and 11 fill column 2 to four reds; 45 and 46 do the same in column 5, lower down.
const std::string kTwoFoursAcross =
    "..R....."
    "...R...."
    "..R....."
    "..R....."
    ".....R.."
    "......R."
    ".....R.."
    ".....R..";

// The hypercube at 27 sits between a red (right) and a blue (left); blues are the commonest
// neighbour colour. 42 and 50 make a plain row of four greens.
const std::string kHypercubeBetweenRedAndBlue =
    "B......B"
    "........"
    "...O...."
    "..BHR..."
    "...P...."
    "..G....."
    "GG.G...."
    "B......B";

// The empty cell right of the hypercube counts every colour-0 cell of the board.
const std::string kHypercubeBesideEmpty =
    ".G......"
    "GH.....R"
    ".G......"
    "........"
    "........"
    "........"
    "........"
    "......RR";

const std::string kBothPairs =
    "........"
    "..HH...."
    "........"
    "........"
    "....H..."
    "....H..."
    "........"
    "........";

const std::string kTwoRowPairs =
    "........"
    "..HH...."
    "........"
    "........"
    "........"
    "HH......"
    "........"
    "........";

// A crossing is at hand, and two hypercubes stand one above the other.
const std::string kCrossingAndHypercubes =
    "H......."
    "H......."
    "........"
    "........"
    "........"
    "..G....."
    "..G....."
    "GG.G....";

const std::string kAllHypercubes(64, 'H');

TEST(MoveChoice, OptionsPickTheSearchesAndThePlainStepDecidesWhenTheyFindNothing)
{
    const MoveCase cases[] = {
        {"default order reaches the star search", kCrossingNow, false, false, 58, 59},
        {"star gems", kCrossingNow, false, true, 58, 59},
        {"hypercubes: no row of five, so plain swaps", kCrossingNow, true, false, 50, 58},
        {"both options: only the hypercube search", kCrossingNow, true, true, 50, 58},
        {"default order tries the hypercube search first", kCrossingNext, false, false, 2, 10},
        {"hypercubes", kCrossingNext, true, false, 2, 10},
        {"both options", kCrossingNext, true, true, 2, 10},
        {"star gems: the crossing one move later", kCrossingNext, false, true, 62, 63},
        {"a special gem path ignores hypercubes", kCrossingAndHypercubes, false, false, 58, 59},
    };
    ExpectMoves(cases);
}

TEST(MoveChoice, PlainSwapsScoreTheLongestRunAnywhere)
{
    const MoveCase cases[] = {
        // With both options off the run-of-four search takes the row of four first.
        {"special three against a four, no option", kSpecialThreeOrFour, false, false, 50, 58},
        {"special three beats a plain four", kSpecialThreeOrFour, false, true, 2, 3},
        {"special three beats a plain four", kSpecialThreeOrFour, true, false, 2, 3},
        {"a standing three: the first swap, bottom right", kStandingThree, false, false, 62, 63},
        {"a standing three: the first swap, bottom right", kStandingThree, false, true, 62, 63},
        {"a longer run wins over the standing three", kStandingThreeAndFour, false, true, 3, 4},
        {"two fours: the lower one", kTwoFoursAcross, false, true, 45, 46},
        {"two fours: the lower one", kTwoFoursAcross, false, false, 45, 46},
        {"no legal swap", kNoLegalSwap, false, false, -1, -1},
    };
    ExpectMoves(cases);
}

TEST(MoveChoice, HypercubesTakePrecedenceOverPlainSwaps)
{
    const MoveCase cases[] = {
        {"neighbour of the commonest colour, from the hypercube", kHypercubeBetweenRedAndBlue,
            false, true, 27, 26},
        {"neighbour of the commonest colour, from the hypercube", kHypercubeBetweenRedAndBlue,
            true, false, 27, 26},
        {"an empty neighbour counts the colour-0 cells", kHypercubeBesideEmpty, false, false, 9,
            10},
        {"a vertical pair beats a horizontal pair", kBothPairs, false, false, 36, 44},
        {"the highest horizontal pair", kTwoRowPairs, false, false, 10, 11},
        {"hypercubes among hypercubes only pair up", kAllHypercubes, false, false, 0, 8},
    };
    ExpectMoves(cases);
}

TEST(MoveChoice, NoMoveLeavesTheToPointAlone)
{
    for (const std::string& text : {std::string(), kNoLegalSwap, std::string(64, '.')}) {
        const Chosen chosen = ChooseMove(MakeBoard(text), false, false);
        EXPECT_EQ(chosen.fromPoint, GemPoint{}) << text;
        EXPECT_EQ(chosen.toPoint, kUntouchedTo) << text;
    }
    Board shortBoard = MakeBoard(kCrossingNow);
    shortBoard.resize(40);
    const Chosen chosen = ChooseMove(shortBoard, false, false);
    EXPECT_EQ(chosen.fromPoint, GemPoint{});
    EXPECT_EQ(chosen.toPoint, kUntouchedTo);
}

TEST(MoveChoice, ReportsThePositionsOfTheCurrentBoardsCells)
{
    Board board = MakeBoard(kCrossingNow);
    board[58].x = 1234;
    board[58].y = 0;
    board[59].x = 0;
    board[59].y = 4321;
    const Chosen chosen = ChooseMove(board, false, false);
    EXPECT_EQ(chosen.fromPoint, (GemPoint{1234, 0}));
    EXPECT_EQ(chosen.toPoint, (GemPoint{0, 4321}));
}

} // namespace
