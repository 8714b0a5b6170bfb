// The engine's board operations, run counters, gravity and cascade on Board values, and the hint
// request protocol. The searches and the move choice live in MoveSearch.cpp.
#include "engine/Engine.h"

#include <cstddef>

#include "ui/Settings.h"

std::string InitSearchScreenState()
{
    return std::string();
}

Board g_newestBoard;
Board g_currentBoard;
Board g_lastSearchedBoard;
std::string g_searchScreenState = InitSearchScreenState();
std::string g_lastSearchScreenState;
HintMove g_hintMove;
std::atomic<uint8_t> g_searchBusy{0};

namespace {

// Working state of one run counter, kept between calls: the recursion shares it, and the
// visited list keeps its storage so that counting does not allocate once it has grown.
struct RunCounter {
    std::vector<int> visited;
    CellColour target = kColourNone;
    int depth = -1;
};

RunCounter g_rowCounter;
RunCounter g_columnCounter;
RunCounter g_eitherCounter;

} // namespace

Engine::Engine()
{
    ResetHint();
}

void Engine::ResetHint()
{
    g_hintMove.from.Store(GemPoint{});
    g_hintMove.to.Store(GemPoint{});
}

void Engine::CopyBoard(const Board& source, Board& destination)
{
    destination = source;
}

bool Engine::BoardsDiffer(const Board& a, const Board& b)
{
    if (a.size() != b.size()) {
        return true;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].colour != b[i].colour || a[i].special != b[i].special) {
            return true;
        }
    }
    return false;
}

bool Engine::IsVisited(const std::vector<int>& visited, int index)
{
    for (int v : visited) {
        if (v == index) {
            return true;
        }
    }
    return false;
}

// One step of a run count: counts cell i and walks on to its two neighbours along the line.
// Neighbours are bounded by the board's own size, so a short board is never read past its end.
static int CountLine(Engine& engine, RunCounter& counter, Board& board, int i, bool mark,
    bool vertical, bool* specialSeen)
{
    const int n = static_cast<int>(board.size());
    if (i < 0 || i >= n) {
        return 0;
    }
    if (++counter.depth == 0) {
        counter.visited.clear();
        counter.target = board[i].colour;
    }
    counter.visited.push_back(i);

    int result = 0;
    if (board[i].colour == counter.target && counter.target != kColourNone) {
        result = 1;
        if (mark) {
            board[i].matched = 1;
        }
        if (specialSeen && board[i].special) {
            *specialSeen = true;
        }
        const int next = vertical ? i + kBoardSide : i + 1;
        const bool hasNext = next < n && (vertical || next / kBoardSide == i / kBoardSide);
        if (hasNext && !engine.IsVisited(counter.visited, next)) {
            result = 1 + CountLine(engine, counter, board, next, mark, vertical, specialSeen);
        }
        const int previous = vertical ? i - kBoardSide : i - 1;
        const bool hasPrevious =
            previous >= 0 && (vertical || previous / kBoardSide == i / kBoardSide);
        if (hasPrevious && !engine.IsVisited(counter.visited, previous)) {
            result += CountLine(engine, counter, board, previous, mark, vertical, specialSeen);
        }
    }
    --counter.depth;
    return result;
}

int Engine::CountRow(Board& board, int index, bool mark)
{
    return CountLine(*this, g_rowCounter, board, index, mark, false, nullptr);
}

int Engine::CountColumn(Board& board, int index, bool mark)
{
    return CountLine(*this, g_columnCounter, board, index, mark, true, nullptr);
}

int Engine::CountRun(Board& board, int index, bool mark, bool vertical, bool* specialSeen)
{
    return CountLine(*this, g_eitherCounter, board, index, mark, vertical, specialSeen);
}

void Engine::ApplyGravity(Board& board)
{
    int i = static_cast<int>(board.size()) - 1;
    while (i >= 0) {
        if (!board[i].matched) {
            --i;
            continue;
        }
        // The cell that drops into i may be marked too, so i is examined again.
        int j = i;
        while (j > kBoardSide - 1) {
            board[j] = board[j - kBoardSide];
            j -= kBoardSide;
        }
        board[j].Clear();
    }
}

int Engine::CountColour(CellColour colour, const Board& board)
{
    int count = 0;
    for (const crystals& cell : board) {
        if (cell.colour == colour) {
            ++count;
        }
    }
    return count;
}

void Engine::SimulateCascade(Board& board)
{
    for (;;) {
        bool changed = false;
        if (board.empty()) {
            return;
        }
        for (size_t j = 0; j < board.size(); ++j) {
            if (board[j].matched) {
                continue;
            }
            // A count ignores the marks, so a line is marked only once it is known to be a run
            // of three or more; a shorter one leaves no mark behind.
            const int i = static_cast<int>(j);
            const int h = CountRow(board, i, false);
            const int v = CountColumn(board, i, false);
            if (h < 3 && v < 3) {
                continue;
            }
            changed = true;
            if (h >= 3) {
                CountRow(board, i, true);
            }
            if (v >= 3) {
                CountColumn(board, i, true);
            }
        }
        if (!changed) {
            return;
        }
        ApplyGravity(board);
    }
}

ActionList Engine::GetHint(ScreenState screenState)
{
    // While a search runs its board and screen state stay as they were taken.
    if (g_searchBusy.load(std::memory_order_acquire) == 0) {
        CopyBoard(g_newestBoard, g_currentBoard);
        g_searchScreenState = screenState;
    }

    bool changed = false;
    if (g_lastSearchScreenState != g_searchScreenState) {
        changed = true;
    }
    if (BoardsDiffer(g_currentBoard, g_lastSearchedBoard)) {
        changed = true;
    }
    if (g_optionsChanged) {
        changed = true;
    }
    g_optionsChanged = 0;

    // A state shorter than five characters has no 'X' where it ends.
    for (int k = 0; k < kScreenButtons; ++k) {
        if (static_cast<size_t>(k) < screenState.size() && screenState[k] == 'X') {
            g_lastSearchScreenState.clear();
            ResetHint();
            return ActionList{k};
        }
    }

    if (g_searchBusy.load(std::memory_order_acquire) == 0 && changed) {
        g_lastSearchScreenState = g_searchScreenState;
        CopyBoard(g_currentBoard, g_lastSearchedBoard);
        ResetHint();
        g_searchBusy.store(1, std::memory_order_relaxed);
        if (!g_startSearchThread(HintThreadProc, this)) {
            // Idle again; the copies above keep a failed start from being retried until
            // something changes.
            g_searchBusy.store(0, std::memory_order_relaxed);
        }
    }

    if (g_hintMove.from.IsValid()) {
        return ActionList{kActionPlayMove};
    }
    return ActionList{};
}

unsigned VANTRIK_THREAD_CALL HintThreadProc(void* engine)
{
    GemPoint from;
    try {
        from = static_cast<Engine*>(engine)->FindBestMove();
    } catch (...) {
        // Nothing may cross the thread procedure; the search then simply found no move.
        from = GemPoint{};
    }
    g_hintMove.from.Store(from);
    g_searchBusy.store(0, std::memory_order_release);
    return 0;
}
