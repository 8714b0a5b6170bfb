// Helpers shared by the engine tests, and the step-by-step model of the searches.
#include "EngineTestSupport.h"

#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "ui/Settings.h"

// An empty text skips the parser and gives the default Board; a line the parser rejects records a
// non-fatal failure, and the test goes on with whatever the board then holds.
Board MakeBoard(const std::string& text)
{
    Board board;
    if (!text.empty() && !ParseBoardText(text, board, kTestLayout)) {
        ADD_FAILURE() << "not a board line: \"" << text << "\"";
    }
    return board;
}

void MarkCells(Board& board, const std::string& marks)
{
    // Stops at the shorter of marks and board, so a short marks line leaves the later cells alone;
    // cells under any other character keep their flag, so marks are only ever added.
    for (size_t i = 0; i < marks.size() && i < board.size(); ++i) {
        if (marks[i] == 'x') {
            board[i].matched = 1;
        }
    }
}

std::string MarkedCells(const Board& board)
{
    std::string marks;
    for (const crystals& cell : board) {
        marks += cell.matched ? 'x' : '.';
    }
    return marks;
}

bool SameCells(const Board& a, const Board& b)
{
    // Boards of different sizes differ; otherwise hyper, matched, special, colour and both
    // coordinates must match cell by cell.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].hyper != b[i].hyper || a[i].matched != b[i].matched ||
            a[i].special != b[i].special || a[i].colour != b[i].colour || a[i].x != b[i].x ||
            a[i].y != b[i].y) {
            return false;
        }
    }
    return true;
}

Board RandomBoard(TestRandom& random, const RandomBoardKind& kind)
{
    // With wideColours set, c % 6 picks one of these codes, so any colours count stays in range.
    static const CellColour kWide[] = {1000, 70000, 5, 0xFFFFFFFFu, 256, 123456789};
    Board board(kBoardCells);
    for (int i = 0; i < kBoardCells; ++i) {
        crystals& cell = board[i];
        // Positions follow kTestLayout as parsed boards do: cell 1 sits at (140, 200).
        cell.x = kTestLayout.left + (i % kBoardSide) * kTestLayout.pitch;
        cell.y = kTestLayout.top + (i / kBoardSide) * kTestLayout.pitch;
        // The hypercube draw comes first, so a hypercube keeps its default colour and special
        // flag; emptyPercent then applies only to the cells that are not hypercubes, through a
        // second draw. The number of draws per cell varies, so the whole board depends on kind as
        // well as the seed.
        if (random.Below(100) < kind.hyperPercent) {
            cell.hyper = 1;
        } else if (random.Below(100) >= kind.emptyPercent) {
            const int c = random.Below(kind.colours);
            cell.colour = kind.wideColours ? kWide[c % 6] : static_cast<CellColour>(c + 1);
            cell.special = random.Below(100) < kind.specialPercent ? 1 : 0;
        }
        // Drawn for every cell, hypercubes and empty cells included.
        cell.matched = random.Below(100) < kind.markedPercent ? 1 : 0;
    }
    return board;
}

ChosenMove FindBestMoveOn(const Board& board, bool forHypercubes, bool forStarGems,
    GemPoint untouchedTo)
{
    // The engine reads the board and options from these globals; they are reset afterwards so the
    // next test starts from an empty board with both options off.
    g_currentBoard = board;
    g_playForHypercubes = forHypercubes ? 1 : 0;
    g_playForStarGems = forStarGems ? 1 : 0;
    Engine engine;
    // After the constructor, which resets the hint.
    g_hintMove.to.Store(untouchedTo);
    ChosenMove chosen;
    chosen.from = engine.FindBestMove();
    chosen.to = g_hintMove.to.Load();
    g_currentBoard.clear();
    g_playForHypercubes = 0;
    g_playForStarGems = 0;
    return chosen;
}

bool WaitForIdle(int timeoutMs)
{
    // Returns true at once when the flag is already clear, and false only once the deadline passes
    // while the flag is still set, checking about every millisecond.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (g_searchBusy.load(std::memory_order_acquire) != 0) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {

// One state per search kind: ply is -1 between searches, 0 at the top swap and 1 in the single
// nested call.
struct ReferenceState {
    int ply = -1;
    int bestScore = -5000;
    std::vector<int> bestPath;
    std::vector<int> currentPath;
};

ReferenceState g_referenceStates[3];
Engine* g_referenceEngine = new Engine;  // never destroyed: no reset of the hint at exit

// Runs shorter than three add nothing to a star sum: a row of 3 and a column of 2 sum to 3.
int RunIfThree(int run)
{
    return run >= 3 ? run : 0;
}

} // namespace

std::vector<int> ReferenceSearchMove(ReferenceSearch kind, Board& board, int* score)
{
    Engine& engine = *g_referenceEngine;
    ReferenceState& s = g_referenceStates[static_cast<int>(kind)];
    // Only the top level clears the best, so the nested call competes against the best found so
    // far.
    ++s.ply;
    if (s.ply == 0) {
        s.bestScore = -5000;
        s.bestPath.clear();
        s.currentPath.clear();
    }
    const int n = static_cast<int>(board.size());
    // On an empty board the result is the best path as it stands, which at ply 0 has just been
    // cleared.
    if (n == 0) {
        --s.ply;
        return s.bestPath;
    }
    for (int a = 0; a < n; ++a) {
        for (int vertical = 0; vertical < 2; ++vertical) {
            // b is the right neighbour within the same row of eight, or the cell below: for a = 7,
            // b = 8 opens the next row and is skipped.
            const int b = vertical ? a + 8 : a + 1;
            if (vertical ? !(b < n) : !(b < n && b / 8 == a / 8)) {
                continue;
            }
            // One working board per ply, so that copying reuses its storage.
            static Board working[2];
            Board& w = working[s.ply];
            w = board;
            std::swap(w[a], w[b]);
            const int rowA = engine.CountRow(w, a, false);
            const int columnA = engine.CountColumn(w, a, false);
            const int rowB = engine.CountRow(w, b, false);
            const int columnB = engine.CountColumn(w, b, false);
            int metric = 0;
            int swapScore = 0;
            const int ply = s.ply;
            // A row of 3 and a column of 3 at one cell give 6, worth 50000 - ply; a single run of
            // five gives 5, worth 5000 - ply. Subtracting ply makes a first-swap result outscore
            // the same result one swap later.
            if (kind == ReferenceSearch::kStar) {
                const int sumA = RunIfThree(rowA) + RunIfThree(columnA);
                const int sumB = RunIfThree(rowB) + RunIfThree(columnB);
                metric = sumA > sumB ? sumA : sumB;
                if (metric >= 6) {
                    swapScore = 50000 - ply;
                } else if (metric == 5) {
                    swapScore = 5000 - ply;
                }
            } else {
                // The longest run at either cell: five or more scores for hypercubes, four or more
                // for runs of four.
                metric = columnA;
                metric = columnB > metric ? columnB : metric;
                metric = rowA > metric ? rowA : metric;
                metric = rowB > metric ? rowB : metric;
                if (kind == ReferenceSearch::kHypercube && metric >= 5) {
                    swapScore = 5000 - ply;
                }
                if (kind == ReferenceSearch::kRunOfFour && metric >= 4) {
                    swapScore = 500 - ply;
                }
            }
            // A swap with no run of three is neither recorded nor followed by a second swap.
            if (metric < 3) {
                continue;
            }
            s.currentPath.push_back(a);
            s.currentPath.push_back(b);
            // With >=, a later swap of equal score replaces the earlier one; score is written only
            // then, so it keeps its old value when nothing scores. A winning second-ply swap
            // leaves four cells in the path.
            if (swapScore != 0 && swapScore >= s.bestScore) {
                s.bestScore = swapScore;
                s.bestPath = s.currentPath;
                *score = swapScore;
            }
            // The cascade runs before looking one swap further, so the second swap is judged on
            // the board left after the first one's matches clear.
            if (s.ply == 0) {
                engine.SimulateCascade(w);
                ReferenceSearchMove(kind, w, score);
            }
            s.currentPath.pop_back();
            s.currentPath.pop_back();
        }
    }
    --s.ply;
    return s.bestPath;
}

// The searches are pure functions of the board's colours, special flags and marks, so the move
// choice under the four options may share their results.
static std::vector<int> CachedSearch(ReferenceSearch kind, Board& board)
{
    // The key is the kind byte, then each cell's colour bytes and one byte holding special * 2 +
    // matched; positions and hyper are not part of it. The whole cache is dropped once it passes
    // 2000 entries.
    static std::map<std::string, std::vector<int>> cache;
    std::string key(1, static_cast<char>(kind));
    for (const crystals& cell : board) {
        key.append(reinterpret_cast<const char*>(&cell.colour), sizeof cell.colour);
        key += static_cast<char>(cell.special * 2 + cell.matched);
    }
    auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    if (cache.size() > 2000) {
        cache.clear();
    }
    int score = 0;
    return cache[key] = ReferenceSearchMove(kind, board, &score);
}

ReferenceMove ReferenceFindBestMove(const Board& current, bool forHypercubes, bool forStarGems)
{
    Engine& engine = *g_referenceEngine;
    Board board = current;
    ReferenceMove move;
    auto point = [&](int i) { return GemPoint{board[i].x, board[i].y}; };
    auto setTo = [&](int i) {
        move.to = point(i);
        move.toWritten = true;
    };

    std::vector<int> path;
    if (forHypercubes) {
        path = CachedSearch(ReferenceSearch::kHypercube, board);
    } else if (forStarGems) {
        path = CachedSearch(ReferenceSearch::kStar, board);
    } else {
        path = CachedSearch(ReferenceSearch::kHypercube, board);
        if (path.size() < 2) {
            path = CachedSearch(ReferenceSearch::kStar, board);
        }
        if (path.size() < 2) {
            path = CachedSearch(ReferenceSearch::kRunOfFour, board);
        }
    }
    // Only the first swap of a path becomes the move, even when a second-ply swap scored.
    if (path.size() >= 2) {
        setTo(path[1]);
        move.from = point(path[0]);
        return move;
    }

    // Fallback: each swap is worth its longest run over the board, plus 2 when the run is at least
    // three and CountRun reports seen. Example: a run of 4 with seen scores 6 and beats a plain
    // run of 5. Only a strictly greater score replaces the move, so among equal swaps the first
    // tried wins: rows from the last cell down, then columns.
    const int n = static_cast<int>(board.size());
    int best = 0;
    auto evaluate = [&](int i, int p) {
        Board copy = board;
        std::swap(copy[i], copy[p]);
        for (int j = 0; j < n; ++j) {
            bool seen = false;
            int h = engine.CountRun(copy, j, false, false, &seen);
            if (h >= 3 && seen) {
                h += 2;
            }
            seen = false;
            int v = engine.CountRun(copy, j, false, true, &seen);
            if (v >= 3 && seen) {
                v += 2;
            }
            const int s = h > v ? h : v;
            if (s >= 3 && s > best) {
                best = s;
                move.from = point(i);
                setTo(p);
            }
        }
    };
    for (int i = n - 1; i >= 0; --i) {
        if (i + 1 < n && (i + 1) / 8 == i / 8) {
            evaluate(i, i + 1);
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        if (i + 8 < n) {
            evaluate(i, i + 8);
        }
    }

    // A hypercube next to a non-hypercube overrides the plain choice when that neighbour's colour
    // count is greater than the best so far; a count of zero never chooses.
    int hyperBest = 0;
    for (int i = n - 1; i >= 0; --i) {
        if (!board[i].hyper) {
            continue;
        }
        std::vector<int> neighbours;
        if (i + 1 < 64 && (i + 1) / 8 == i / 8) {
            neighbours.push_back(i + 1);
        }
        if (i - 1 >= 0 && (i - 1) / 8 == i / 8) {
            neighbours.push_back(i - 1);
        }
        if (i - 8 >= 0) {
            neighbours.push_back(i - 8);
        }
        if (i + 8 < 64) {
            neighbours.push_back(i + 8);
        }
        for (int k : neighbours) {
            if (board[k].hyper) {
                continue;
            }
            const int c = engine.CountColour(board[k].colour, board);
            if (c > hyperBest) {
                hyperBest = c;
                move.from = point(i);
                setTo(k);
            }
        }
    }

    // Any two adjacent hypercubes override everything before. Every pair found overwrites the
    // last, so the lowest-index vertical pair wins, else the lowest horizontal one.
    for (int i = n - 1; i >= 0; --i) {
        if (i + 1 < n && (i + 1) / 8 == i / 8 && board[i].hyper && board[i + 1].hyper) {
            move.from = point(i);
            setTo(i + 1);
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        if (i + 8 < n && board[i].hyper && board[i + 8].hyper) {
            move.from = point(i);
            setTo(i + 8);
        }
    }
    // When no rule chose a move, toWritten stays false and from keeps its default.
    return move;
}
