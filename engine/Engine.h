// The move engine: run counting, cascades, the look-ahead searches, the move choice and the hint
// request with its one search thread. Plain C++; the only platform call is the thread start.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/SearchThread.h"

// Seven characters, 'X' or '.'; position k (0..4) is 'X' when the screen with button k shows.
using ScreenState = std::string;

// What a hint request asks the caller to do: empty = nothing yet, a single 0..4 = press that
// button of the screen showing, a single kActionPlayMove = play the move in g_hintMove.
using ActionCode = int;
using ActionList = std::vector<ActionCode>;
constexpr ActionCode kActionPlayMove = 6;
constexpr int kScreenButtons = 5;

// One end of the hint move, shared between the search thread and the user-interface thread.
// Each coordinate is one whole 32-bit atomic; y is written last with release order and read
// first with acquire order, so a reader that sees a valid y also sees the x and everything the
// writer stored before it.
struct HintPoint {
    std::atomic<int32_t> x{-1};
    std::atomic<int32_t> y{-1};

    GemPoint Load() const
    {
        GemPoint p;
        p.y = y.load(std::memory_order_acquire);
        p.x = x.load(std::memory_order_acquire);
        return p;
    }
    void Store(GemPoint p)
    {
        x.store(p.x, std::memory_order_relaxed);
        y.store(p.y, std::memory_order_release);
    }
    bool IsValid() const { return Load().IsValid(); }
};

struct HintMove {
    HintPoint from;
    HintPoint to;
};

// Written by the board reader; copied by the engine only while no search runs.
extern Board g_newestBoard;
// The board the search thread works on; its cells' positions are the reported points.
extern Board g_currentBoard;
// The board of the last search started, for change detection.
extern Board g_lastSearchedBoard;
// The screen state of the last request made while idle, and the one of the last search started.
extern std::string g_searchScreenState;
extern std::string g_lastSearchScreenState;
// The static initialiser of g_searchScreenState: an empty state before the program starts.
std::string InitSearchScreenState();
// The move: the search thread stores the to point while it searches, then the from point; a
// valid from point marks a finished move.
extern HintMove g_hintMove;
// 1 while a search runs. Stored by the search thread with release order after the points; read
// with acquire order before them.
extern std::atomic<uint8_t> g_searchBusy;

class Engine {
public:
    Engine();
    Engine(const Engine&) = default;
    Engine& operator=(const Engine&) = default;
    virtual ~Engine() = default;

    // Answers at once; may start the one search thread. User-interface thread only.
    ActionList GetHint(ScreenState screenState);
    void ResetHint();

    // The move for g_currentBoard and the two options: returns the from point and stores the to
    // point in g_hintMove; (-1, -1) and the to point untouched when there is no move.
    GemPoint FindBestMove();

    // Two-ply searches for a swap that makes a star gem, a hypercube or a run of four. They
    // return the best line as cell indices, two per swap, and store its score in *score; an
    // empty path and *score untouched when nothing scores.
    std::vector<int> SearchStarMove(Board& board, int* score);
    std::vector<int> SearchHypercubeMove(Board& board, int* score);
    std::vector<int> SearchRunOfFourMove(Board& board, int* score);

    // Run counters; each keeps its own working state for the life of the process, so they are
    // not re-entrant across threads. With mark set, every counted cell is marked.
    int CountRow(Board& board, int index, bool mark);
    int CountColumn(Board& board, int index, bool mark);
    int CountRun(Board& board, int index, bool mark, bool vertical, bool* specialSeen);
    bool IsVisited(const std::vector<int>& visited, int index);

    void ApplyGravity(Board& board);
    int CountColour(CellColour colour, const Board& board);
    // Removes every run of three or more, lets the columns fall and repeats until none is left.
    void SimulateCascade(Board& board);

    void CopyBoard(const Board& source, Board& destination);
    bool BoardsDiffer(const Board& a, const Board& b);
};

// The search thread: finds the move, publishes the from point, then clears g_searchBusy.
unsigned VANTRIK_THREAD_CALL HintThreadProc(void* engine);
