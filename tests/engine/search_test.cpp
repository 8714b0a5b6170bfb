// The three two-ply searches: which line each one returns and the score it stores.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

// Picks which of the engine's three searches RunSearch calls, so one table of cases can run every
// board through each search.
enum class Search { kStar, kHypercube, kRunOfFour };

const char* Name(Search s)
{
    // Gives the label used only in failure messages, so a failing row says which search it ran.
    return s == Search::kStar ? "star" : (s == Search::kHypercube ? "hypercube" : "run of four");
}

// Passes the board by reference and the score by pointer to the chosen engine search. The caller
// checks afterwards that the board is unchanged and whether the score was written.
std::vector<int> RunSearch(Engine& engine, Search s, Board& board, int* score)
{
    switch (s) {
    case Search::kStar:
        return engine.SearchStarMove(board, score);
    case Search::kHypercube:
        return engine.SearchHypercubeMove(board, score);
    case Search::kRunOfFour:
        return engine.SearchRunOfFourMove(board, score);
    }
    // This is reached only if s holds a value outside the three enumerators, and then the result
    // is an empty line.
    return {};
}

// The score is set to this sentinel before every search. A case that expects kUntouched asserts
// that a search finding no line never writes through the score pointer.
constexpr int kUntouched = 777;

// Two rows of five, one made by 2 and 10, the other by 50 and 58.
const std::string kTwoRowsOfFive =
    "BB.BB..."
    "..B....."
    "........"
    "........"
    "........"
    "........"
    "..Y....."
    "YY.YY...";

// 52 and 53 make three reds; when they go, the blue above falls to 50, next to the gap of a
// blue row that 50 and 58 then fill to five.
const std::string kRowOfFiveNext =
    "........"
    "........"
    "........"
    "........"
    "........"
    "..B....."
    "..RR.R.."
    "BB.BB...";

// The only legal swap, 58 and 59, makes three greens and nothing else follows.
const std::string kOnlyThree =
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "GG.G....";

// 50 and 58 complete a straight row of six greens: six in one line counts as much as a crossing.
const std::string kRowOfSix =
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "..G....."
    "GG.GGG..";

// Each path lists cell indices in pairs, one swapped pair per ply. For example, {52, 53, 50, 58}
// is the swap 52-53 followed by 50-58.
struct SearchCase {
    const char* name;
    std::string board;
    Search search;
    std::vector<int> path;
    int score;
};

TEST(Search, ReturnsTheBestLineAndStoresItsScore)
{
    // The scores come in three levels: 50000 for a crossing, 5000 for a row of five and 500 for a
    // run of four. A line that reaches its goal on the second swap scores one less (49999, 4999,
    // 499), so a goal one move later ranks just below the same goal now. An empty path always
    // pairs with kUntouched.
    const SearchCase cases[] = {
        {"empty board", "", Search::kStar, {}, kUntouched},
        {"empty board", "", Search::kHypercube, {}, kUntouched},
        {"empty board", "", Search::kRunOfFour, {}, kUntouched},
        {"no legal swap", kNoLegalSwap, Search::kStar, {}, kUntouched},
        {"no legal swap", kNoLegalSwap, Search::kHypercube, {}, kUntouched},
        {"no legal swap", kNoLegalSwap, Search::kRunOfFour, {}, kUntouched},
        {"only a run of three", kOnlyThree, Search::kStar, {}, kUntouched},
        {"only a run of three", kOnlyThree, Search::kHypercube, {}, kUntouched},
        {"only a run of three", kOnlyThree, Search::kRunOfFour, {}, kUntouched},
        {"crossing at once", kCrossingNow, Search::kStar, {58, 59}, 50000},
        {"crossing at once has no row of five", kCrossingNow, Search::kHypercube, {}, kUntouched},
        {"row of four beside a crossing", kCrossingNow, Search::kRunOfFour, {50, 58}, 500},
        {"crossing next beats a row of five now", kCrossingNext, Search::kStar, {62, 63, 62, 63},
            49999},
        {"row of five now", kCrossingNext, Search::kHypercube, {2, 10}, 5000},
        {"row of five counts as four", kCrossingNext, Search::kRunOfFour, {2, 10}, 500},
        {"later of two rows of five", kTwoRowsOfFive, Search::kHypercube, {50, 58}, 5000},
        {"later of two rows of five", kTwoRowsOfFive, Search::kStar, {50, 58}, 5000},
        {"later of two rows of five", kTwoRowsOfFive, Search::kRunOfFour, {50, 58}, 500},
        {"row of six scores as a crossing", kRowOfSix, Search::kStar, {50, 58}, 50000},
        {"row of six", kRowOfSix, Search::kHypercube, {50, 58}, 5000},
        {"row of five one move later", kRowOfFiveNext, Search::kHypercube, {52, 53, 50, 58}, 4999},
        {"row of five one move later", kRowOfFiveNext, Search::kRunOfFour, {52, 53, 50, 58}, 499},
    };
    // One engine serves every case and both rounds. A search whose result changed between calls on
    // the same engine would fail the second round.
    Engine engine;
    for (const SearchCase& c : cases) {
        Board board = MakeBoard(c.board);
        // This copy is what SameCells compares against after each search, to prove the search put
        // every cell back.
        const Board before = board;
        // The second round repeats the search on the board the first round left behind. It must
        // return the same line and score and leave the cells as they were.
        for (int round = 0; round < 2; ++round) {
            // The score is reset every round, so a score written in round one cannot hide a
            // missing write in round two.
            int score = kUntouched;
            EXPECT_EQ(RunSearch(engine, c.search, board, &score), c.path) << c.name << ", " << Name(c.search);
            EXPECT_EQ(score, c.score) << c.name << ", " << Name(c.search);
            EXPECT_TRUE(SameCells(board, before)) << c.name << ": the board must not change";
        }
    }
}

TEST(Search, BoardsThatAreNotFullBoardsHaveNoLine)
{
    Engine engine;
    Board shortBoard = MakeBoard(kCrossingNow);
    // Cutting the board to 60 cells, and below padding it to 72, gives boards that are not full
    // boards. Every search must return no line for them and leave the score unwritten.
    shortBoard.resize(60);
    Board longBoard = MakeBoard(kCrossingNow);
    longBoard.resize(72);
    for (Board* board : {&shortBoard, &longBoard}) {
        for (Search s : {Search::kStar, Search::kHypercube, Search::kRunOfFour}) {
            int score = kUntouched;
            EXPECT_TRUE(RunSearch(engine, s, *board, &score).empty()) << board->size();
            EXPECT_EQ(score, kUntouched);
        }
    }
}

} // namespace
