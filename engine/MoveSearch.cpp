// The two-ply special-gem searches and the move choice, on the compact board of FastBoard.h.
// Ties and orders follow the plain algorithms exactly: every candidate is met in the same order
// and kept or dropped by the same comparison; work that can no longer change the outcome is
// skipped.
#include "engine/FastBoard.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "ui/Settings.h"

namespace engine_detail {

namespace {

// Every swap of neighbours in the search order: for a = 0..63, (a, a+1) within the row, then
// (a, a+8).
struct PairTable {
    int8_t a[112];
    int8_t b[112];
    int count;
};

constexpr PairTable MakePairTable()
{
    PairTable t{};
    for (int a = 0; a < kBoardCells; ++a) {
        if (a % kBoardSide != kBoardSide - 1) {
            t.a[t.count] = static_cast<int8_t>(a);
            t.b[t.count] = static_cast<int8_t>(a + 1);
            ++t.count;
        }
        if (a + kBoardSide < kBoardCells) {
            t.a[t.count] = static_cast<int8_t>(a);
            t.b[t.count] = static_cast<int8_t>(a + kBoardSide);
            ++t.count;
        }
    }
    return t;
}

constexpr PairTable kPairs = MakePairTable();
static_assert(kPairs.count == 112, "a full board has 56 horizontal and 56 vertical swaps");

// Working state of one search, shared by its two plies.
struct SearchState {
    int ply = -1;
    int bestScore = -5000;
    int bestPath[4] = {};
    int bestLength = 0;
    int currentPath[4] = {};
    int currentLength = 0;
};

SearchState g_searchStates[3];

inline int RunIfThree(int run)
{
    return run >= 3 ? run : 0;
}

template <SearchKind K>
inline int SwapMetric(const uint8_t* colour, int a, int b)
{
    const int rowA = RowRun(colour, a);
    const int columnA = ColumnRun(colour, a);
    const int rowB = RowRun(colour, b);
    const int columnB = ColumnRun(colour, b);
    if (K == kStarSearch) {
        return std::max(RunIfThree(rowA) + RunIfThree(columnA),
            RunIfThree(rowB) + RunIfThree(columnB));
    }
    return std::max(std::max(rowA, columnA), std::max(rowB, columnB));
}

// The score of a legal swap at the given ply; 0 when it does not score.
template <SearchKind K>
inline int SwapScore(int metric, int ply)
{
    if (K == kStarSearch) {
        if (metric >= 6) {
            return 50000 - ply;
        }
        return metric == 5 ? 5000 - ply : 0;
    }
    if (K == kHypercubeSearch) {
        return metric >= 5 ? 5000 - ply : 0;
    }
    return metric >= 4 ? 500 - ply : 0;
}

template <SearchKind K>
constexpr int TopScore()
{
    return K == kStarSearch ? 50000 : (K == kHypercubeSearch ? 5000 : 500);
}

inline uint64_t SwapBits(uint64_t bits, int a, int b)
{
    if (((bits >> a) ^ (bits >> b)) & 1) {
        bits ^= CellBit(a) | CellBit(b);
    }
    return bits;
}

template <SearchKind K>
void SearchPly(FastBoard& board, int* score)
{
    SearchState& s = g_searchStates[K];
    if (++s.ply == 0) {
        s.bestScore = -5000;
        s.bestLength = 0;
        s.currentLength = 0;
    }
    uint8_t* colour = board.colour;
    for (int p = 0; p < kPairs.count; ++p) {
        const int a = kPairs.a[p];
        const int b = kPairs.b[p];
        std::swap(colour[a], colour[b]);
        const int metric = SwapMetric<K>(colour, a, b);
        if (metric >= 3) {
            s.currentPath[s.currentLength++] = a;
            s.currentPath[s.currentLength++] = b;
            const int swapScore = SwapScore<K>(metric, s.ply);
            // An equal score replaces the best: the later candidate wins.
            if (swapScore > 0 && swapScore >= s.bestScore) {
                s.bestScore = swapScore;
                std::copy(s.currentPath, s.currentPath + s.currentLength, s.bestPath);
                s.bestLength = s.currentLength;
                if (score) {
                    *score = swapScore;
                }
            }
            // The second ply scores at most one less than the top score, so once the top score
            // is reached it can no longer change the result.
            if (s.ply == 0 && s.bestScore < TopScore<K>()) {
                FastBoard settled = board;
                settled.matched = SwapBits(board.matched, a, b);
                settled.special = SwapBits(board.special, a, b);
                Settle(settled);
                SearchPly<K>(settled, score);
            }
            s.currentLength -= 2;
        }
        std::swap(colour[a], colour[b]);
    }
    --s.ply;
}

// The value of a board for the plain swap: its longest run of three or more, plus 2 when that
// run holds a special gem; 0 when there is no such run.
int PlainValue(const uint8_t* colour, uint64_t special)
{
    int best = 0;
    ForEachRun(colour, [&](uint64_t cells, int length) {
        best = std::max(best, length + ((special & cells) ? 2 : 0));
    });
    return best;
}

} // namespace

bool LoadFastBoard(const Board& board, FastBoard& fast)
{
    if (board.size() != static_cast<size_t>(kBoardCells)) {
        return false;
    }
    fast.matched = 0;
    fast.special = 0;
    bool small = true;
    for (int i = 0; i < kBoardCells; ++i) {
        const crystals& cell = board[i];
        small = small && cell.colour <= 255;
        fast.colour[i] = static_cast<uint8_t>(cell.colour);
        if (cell.matched) {
            fast.matched |= CellBit(i);
        }
        if (cell.special) {
            fast.special |= CellBit(i);
        }
    }
    if (!small) {
        // Codes beyond a byte: number the distinct colours instead (at most 64 of them).
        CellColour seen[kBoardCells];
        int seenCount = 0;
        for (int i = 0; i < kBoardCells; ++i) {
            const CellColour c = board[i].colour;
            if (c == kColourNone) {
                fast.colour[i] = 0;
                continue;
            }
            int code = 0;
            while (code < seenCount && seen[code] != c) {
                ++code;
            }
            if (code == seenCount) {
                seen[seenCount++] = c;
            }
            fast.colour[i] = static_cast<uint8_t>(code + 1);
        }
    }
    return true;
}

int RowRun(const uint8_t* colour, int i)
{
    const uint8_t c = colour[i];
    if (c == 0) {
        return 0;
    }
    int run = 1;
    for (int k = i + 1; k % kBoardSide != 0 && colour[k] == c; ++k) {
        ++run;
    }
    for (int k = i - 1; k >= 0 && k % kBoardSide != kBoardSide - 1 && colour[k] == c; --k) {
        ++run;
    }
    return run;
}

int ColumnRun(const uint8_t* colour, int i)
{
    const uint8_t c = colour[i];
    if (c == 0) {
        return 0;
    }
    int run = 1;
    for (int k = i + kBoardSide; k < kBoardCells && colour[k] == c; k += kBoardSide) {
        ++run;
    }
    for (int k = i - kBoardSide; k >= 0 && colour[k] == c; k -= kBoardSide) {
        ++run;
    }
    return run;
}

uint64_t RunCells(const uint8_t* colour)
{
    uint64_t cells = 0;
    ForEachRun(colour, [&](uint64_t run, int) { cells |= run; });
    return cells;
}

void DropCells(FastBoard& board, uint64_t removed)
{
    for (int column = 0; column < kBoardSide; ++column) {
        int write = kBoardSide - 1;
        for (int row = kBoardSide - 1; row >= 0; --row) {
            const int from = row * kBoardSide + column;
            if (removed & CellBit(from)) {
                continue;
            }
            const int to = write * kBoardSide + column;
            if (to != from) {
                board.colour[to] = board.colour[from];
                board.special = (board.special & ~CellBit(to)) |
                    (((board.special >> from) & 1) << to);
            }
            --write;
        }
        for (; write >= 0; --write) {
            const int to = write * kBoardSide + column;
            board.colour[to] = 0;
            board.special &= ~CellBit(to);
        }
    }
    board.matched = 0;
}

void Settle(FastBoard& board)
{
    for (;;) {
        const uint64_t runs = RunCells(board.colour);
        // A pass that meets no unmarked cell of a run changes nothing and ends the cascade.
        if ((runs & ~board.matched) == 0) {
            return;
        }
        DropCells(board, runs | board.matched);
    }
}

SearchPath RunSearch(SearchKind kind, FastBoard& board, int* score)
{
    switch (kind) {
    case kStarSearch:
        SearchPly<kStarSearch>(board, score);
        break;
    case kHypercubeSearch:
        SearchPly<kHypercubeSearch>(board, score);
        break;
    case kRunOfFourSearch:
        SearchPly<kRunOfFourSearch>(board, score);
        break;
    }
    const SearchState& s = g_searchStates[kind];
    SearchPath path{};
    std::copy(s.bestPath, s.bestPath + s.bestLength, path.cells);
    path.length = s.bestLength;
    return path;
}

} // namespace engine_detail

using namespace engine_detail;

static std::vector<int> SearchBoard(SearchKind kind, Board& board, int* score)
{
    FastBoard fast;
    // A board that is not a full board of 64 cells has no move.
    if (!LoadFastBoard(board, fast)) {
        return {};
    }
    const SearchPath path = RunSearch(kind, fast, score);
    return std::vector<int>(path.cells, path.cells + path.length);
}

std::vector<int> Engine::SearchStarMove(Board& board, int* score)
{
    return SearchBoard(kStarSearch, board, score);
}

std::vector<int> Engine::SearchHypercubeMove(Board& board, int* score)
{
    return SearchBoard(kHypercubeSearch, board, score);
}

std::vector<int> Engine::SearchRunOfFourMove(Board& board, int* score)
{
    return SearchBoard(kRunOfFourSearch, board, score);
}

GemPoint Engine::FindBestMove()
{
    GemPoint from;
    // Everything the search needs is taken from g_currentBoard here, at its start.
    FastBoard fast;
    if (!LoadFastBoard(g_currentBoard, fast)) {
        return from;
    }
    GemPoint points[kBoardCells];
    uint64_t hyper = 0;
    for (int i = 0; i < kBoardCells; ++i) {
        points[i] = GemPoint{g_currentBoard[i].x, g_currentBoard[i].y};
        if (g_currentBoard[i].hyper) {
            hyper |= CellBit(i);
        }
    }
    const bool forHypercubes = g_playForHypercubes != 0;
    const bool forStarGems = g_playForStarGems != 0;

    int score = 0;
    SearchPath path{};
    if (forHypercubes) {
        path = RunSearch(kHypercubeSearch, fast, &score);
    } else if (forStarGems) {
        path = RunSearch(kStarSearch, fast, &score);
    } else {
        path = RunSearch(kHypercubeSearch, fast, &score);
        if (path.length < 2) {
            score = 0;
            path = RunSearch(kStarSearch, fast, &score);
        }
        if (path.length < 2) {
            score = 0;
            path = RunSearch(kRunOfFourSearch, fast, &score);
        }
    }
    if (path.length >= 2) {
        g_hintMove.to.Store(points[path.cells[1]]);
        return points[path.cells[0]];
    }

    // Plain swaps, bottom row first and right to left, then the vertical ones; ties keep the
    // first found, so the from point is always the lower index.
    int best = 0;
    auto tryPlainSwap = [&](int i, int p) {
        std::swap(fast.colour[i], fast.colour[p]);
        const uint64_t special = SwapBits(fast.special, i, p);
        const int value = PlainValue(fast.colour, special);
        std::swap(fast.colour[i], fast.colour[p]);
        if (value >= 3 && value > best) {
            best = value;
            from = points[i];
            g_hintMove.to.Store(points[p]);
        }
    };
    for (int i = kBoardCells - 1; i >= 0; --i) {
        if (i % kBoardSide != kBoardSide - 1) {
            tryPlainSwap(i, i + 1);
        }
    }
    for (int i = kBoardCells - 1; i >= 0; --i) {
        if (i + kBoardSide < kBoardCells) {
            tryPlainSwap(i, i + kBoardSide);
        }
    }

    // A hypercube swapped with the neighbour whose colour is most frequent on the board.
    int colourCount[256] = {};
    for (int i = 0; i < kBoardCells; ++i) {
        ++colourCount[fast.colour[i]];
    }
    int hyperBest = 0;
    for (int i = kBoardCells - 1; i >= 0; --i) {
        if (!(hyper & CellBit(i))) {
            continue;
        }
        int neighbours[4];
        int count = 0;
        if (i % kBoardSide != kBoardSide - 1) {
            neighbours[count++] = i + 1;
        }
        if (i % kBoardSide != 0) {
            neighbours[count++] = i - 1;
        }
        if (i - kBoardSide >= 0) {
            neighbours[count++] = i - kBoardSide;
        }
        if (i + kBoardSide < kBoardCells) {
            neighbours[count++] = i + kBoardSide;
        }
        for (int k = 0; k < count; ++k) {
            const int neighbour = neighbours[k];
            if (hyper & CellBit(neighbour)) {
                continue;
            }
            const int c = colourCount[fast.colour[neighbour]];
            if (c > hyperBest) {
                hyperBest = c;
                from = points[i];
                g_hintMove.to.Store(points[neighbour]);
            }
        }
    }

    // Two hypercubes side by side; the last find wins, so a vertical pair beats everything.
    for (int i = kBoardCells - 1; i >= 0; --i) {
        if (i % kBoardSide != kBoardSide - 1 && (hyper & CellBit(i)) && (hyper & CellBit(i + 1))) {
            from = points[i];
            g_hintMove.to.Store(points[i + 1]);
        }
    }
    for (int i = kBoardCells - 1; i >= 0; --i) {
        if (i + kBoardSide < kBoardCells && (hyper & CellBit(i)) &&
            (hyper & CellBit(i + kBoardSide))) {
            from = points[i];
            g_hintMove.to.Store(points[i + kBoardSide]);
        }
    }
    return from;
}
