// Helpers shared by the engine tests: boards from text, marks, random boards, waiting for the
// search thread, and a plain step-by-step model of the searches and the move choice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/BoardText.h"
#include "engine/Engine.h"

// Cells of parsed test boards sit 40 px apart from (100, 200), so that a point is never
// mistaken for an index.
constexpr BoardLayout kTestLayout{100, 200, 40};

// Boards several tests share.
// A row and a column of three meet at 58 when 58 and 59 swap; 50 and 58 make a row of four
// instead, the best plain swap.
inline const std::string kCrossingNow =
    "........"
    "........"
    "........"
    "........"
    "........"
    "..G....."
    "..G....."
    "GG.G....";

// 2 and 10 make a row of five at once. Moving the red at 62 to 63 removes the reds of column
// 7, the green above them falls to 63, and then 62 and 63 make a crossing.
inline const std::string kCrossingNext =
    "BB.BB..."
    "..B....."
    "........"
    "........"
    ".......G"
    "......GR"
    "......GR"
    "....GGR.";

// No swap of neighbours makes a run of three.
inline const std::string kNoLegalSwap =
    "G.R.G.R."
    ".B.B.B.B"
    "R.G.R.G."
    ".Y.Y.Y.Y"
    "G.R.G.R."
    ".B.B.B.B"
    "R.G.R.G."
    ".Y.Y.Y.Y";

// The board for a 64-character line (an empty board for ""); a bad line fails the test.
Board MakeBoard(const std::string& text);

// Sets matched on every cell whose character in marks is 'x'.
void MarkCells(Board& board, const std::string& marks);

// The cells whose matched flag is set, as a 64-character line of 'x' and '.'.
std::string MarkedCells(const Board& board);

// Every field of every cell equal.
bool SameCells(const Board& a, const Board& b);

// A small deterministic generator, the same on every platform.
class TestRandom {
public:
    explicit TestRandom(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t m_state;
};

struct RandomBoardKind {
    int colours;         // colours 1..colours
    int emptyPercent;    // cells left at colour 0
    int specialPercent;  // gems that are special
    int hyperPercent;    // cells that hold a hypercube
    int markedPercent;   // cells that come already marked
    bool wideColours;    // colour codes far beyond 7
};

Board RandomBoard(TestRandom& random, const RandomBoardKind& kind);

// What Engine::FindBestMove gives for board under the two options: the from point it returns and
// the to point it leaves in g_hintMove, which holds untouchedTo as the search starts. Leaves
// g_currentBoard empty and both options off.
struct ChosenMove {
    GemPoint from;
    GemPoint to;
};
ChosenMove FindBestMoveOn(const Board& board, bool forHypercubes, bool forStarGems,
    GemPoint untouchedTo = GemPoint{});

// Polls g_searchBusy the way the user-interface thread does; false after the timeout.
bool WaitForIdle(int timeoutMs = 20000);

// The searches and the move choice done step by step on Board copies with the engine's own
// run counters, gravity and cascade, exactly as written, with no shortcut. Slow; used to check
// the engine's fast paths.
enum class ReferenceSearch { kStar, kHypercube, kRunOfFour };
std::vector<int> ReferenceSearchMove(ReferenceSearch kind, Board& board, int* score);

struct ReferenceMove {
    GemPoint from;
    GemPoint to;
    bool toWritten = false;
};
ReferenceMove ReferenceFindBestMove(const Board& board, bool forHypercubes, bool forStarGems);
