/*
 * Holds a match-three board, its text form and its rules: dealing, legal swaps, and turning a move
 * into removals, new special gems, cascades and points. Swap is the entry point. It checks
 * IsLegalSwap and applies either the hypercube clearing or the plain exchange. Resolve then
 * repeats FindRuns, marking with Remove, ClearMarked and Settle until no run is left. If
 * HasLegalMove then finds no move, Deal redeals the board. Every new gem comes from Random, so a
 * board's course follows from the generator's state and the moves. Removal marks index cells as
 * row * 8 + col.
 */
#include "standin/core/Board.h"

#include <cctype>
#include <cstdlib>

namespace standin {

// Advances the state by a fixed increment, then scrambles the result with xor-shifts and
// multiplies, so successive calls differ even for a zero state.
std::uint64_t Random::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs n > 0 and gives a value in [0, n) by remainder. For example, Next() = 17 with n = 7 gives
// 3.
int Random::Below(int n)
{
    return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

namespace {

// Index 0 stands for no colour; colour i is written as kLetters[i].
constexpr char kLetters[] = ".GOPWRYB";

}  // namespace

// Hypercubes print as 'H' whatever their colour. A colour outside 1..kColourCount prints as empty,
// and a special gem prints its letter in lower case, e.g. colour 1 special gives 'g'.
char GemLetter(const Gem& g)
{
    if (g.hypercube) return 'H';
    if (g.colour <= kNoColour || g.colour > kColourCount) return '.';
    const char c = kLetters[g.colour];
    return g.special ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
}

// Whitespace is ignored, so the text may be laid out in rows. The board is built in a local copy,
// and *out is written only when exactly kSide * kSide cells were read.
bool Board::Parse(const std::string& text, Board* out)
{
    Board b;
    int n = 0;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) continue;
        // Stops at the first cell beyond the board rather than counting the rest.
        if (n >= kSide * kSide) return false;
        Gem g;
        if (ch == 'H') {
            g.hypercube = true;
        } else if (ch != '.') {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            int colour = 0;
            for (int i = 1; i <= kColourCount; ++i)
                if (kLetters[i] == upper) colour = i;
            // 'h' upper-cases to 'H', so this rejects a lower-case hypercube, which would
            // otherwise be read as a special gem.
            if (colour == 0 || upper == 'H') return false;
            g.colour = colour;
            g.special = ch != upper;
        }
        b.m_cells[n++] = g;
    }
    if (n != kSide * kSide) return false;
    *out = b;
    return true;
}

// Gives one character per cell, row by row, with no separators; Parse reads this text back into
// the same cells.
std::string Board::ToText() const
{
    std::string s;
    for (const Gem& g : m_cells) s += GemLetter(g);
    return s;
}

namespace rules {

bool AreNeighbours(Cell a, Cell b)
{
    // Two cells are neighbours when both are on the board and their row and column distances add
    // up to exactly 1, so diagonal cells do not count.
    return Board::Inside(a) && Board::Inside(b) && std::abs(a.row - b.row) + std::abs(a.col - b.col) == 1;
}

// Counts cell c itself plus the matching cells on both sides of it, without reading c's own gem.
// This lets a caller ask what c would form after a swap. Hypercubes and other colours end the
// count.
int RunThrough(const Board& b, Cell c, int colour, bool horizontal)
{
    if (colour == kNoColour) return 0;
    const int dr = horizontal ? 0 : 1;
    const int dc = horizontal ? 1 : 0;
    int n = 1;
    for (Cell p{c.row - dr, c.col - dc}; Board::Inside(p) && !b.At(p).hypercube && b.At(p).colour == colour;
         p = Cell{p.row - dr, p.col - dc})
        ++n;
    for (Cell p{c.row + dr, c.col + dc}; Board::Inside(p) && !b.At(p).hypercube && b.At(p).colour == colour;
         p = Cell{p.row + dr, p.col + dc})
        ++n;
    return n;
}

namespace {

bool MakesRunAt(const Board& b, Cell c)
{
    const Gem& g = b.At(c);
    if (g.hypercube || g.colour == kNoColour) return false;
    return RunThrough(b, c, g.colour, true) >= 3 || RunThrough(b, c, g.colour, false) >= 3;
}

struct Run {
    std::vector<Cell> cells;
    int colour;
};

// Scans every row, then every column, for maximal stretches of three or more gems of one colour.
// Empty cells and hypercubes break a stretch. A cell in both a row run and a column run appears in
// both runs.
std::vector<Run> FindRuns(const Board& b)
{
    std::vector<Run> runs;
    for (int pass = 0; pass < 2; ++pass) {
        const bool horizontal = pass == 0;
        for (int line = 0; line < Board::kSide; ++line) {
            int i = 0;
            while (i < Board::kSide) {
                const Cell start = horizontal ? Cell{line, i} : Cell{i, line};
                const Gem& g = b.At(start);
                int j = i + 1;
                if (!g.hypercube && g.colour != kNoColour) {
                    while (j < Board::kSide) {
                        const Gem& h = horizontal ? b.At(line, j) : b.At(j, line);
                        if (h.hypercube || h.colour != g.colour) break;
                        ++j;
                    }
                    if (j - i >= 3) {
                        Run run{{}, g.colour};
                        for (int k = i; k < j; ++k) run.cells.push_back(horizontal ? Cell{line, k} : Cell{k, line});
                        runs.push_back(run);
                    }
                }
                // Jumping to j skips the stretch just read, so each maximal run is recorded once.
                i = j;
            }
        }
    }
    return runs;
}

bool Contains(const std::vector<Cell>& cells, Cell c)
{
    for (Cell x : cells)
        if (x == c) return true;
    return false;
}

// Marks the cell and, for a special gem, its 3 x 3 square, following chains of specials.
void Remove(const Board& b, Cell c, std::array<bool, 64>& removed)
{
    // The mark doubles as a visited flag, so chains of specials that cover each other end after
    // each cell is handled once.
    if (!Board::Inside(c) || removed[c.row * 8 + c.col]) return;
    removed[c.row * 8 + c.col] = true;
    if (b.At(c).special)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) Remove(b, Cell{c.row + dr, c.col + dc}, removed);
}

// Empties the marked cells; returns how many there were.
int ClearMarked(Board& b, const std::array<bool, 64>& marked)
{
    int count = 0;
    for (int i = 0; i < 64; ++i)
        if (marked[i]) {
            b.At(i / 8, i % 8) = Gem{};
            ++count;
        }
    return count;
}

Gem RandomGem(Random& rng)
{
    Gem g;
    // New gems are always plain, with a colour in 1..kColourCount.
    g.colour = 1 + rng.Below(kColourCount);
    return g;
}

}  // namespace

bool IsLegalSwap(const Board& b, Cell from, Cell to)
{
    if (!AreNeighbours(from, to)) return false;
    const Gem& a = b.At(from);
    const Gem& c = b.At(to);
    if (a.Empty() || c.Empty()) return false;
    // A hypercube may be swapped with any non-empty neighbour without forming a run.
    if (a.hypercube || c.hypercube) return true;
    // The trial swap is made on a copy, so the caller's board is left unchanged.
    Board t = b;
    std::swap(t.At(from), t.At(to));
    return MakesRunAt(t, from) || MakesRunAt(t, to);
}

bool HasLegalMove(const Board& b)
{
    for (int r = 0; r < Board::kSide; ++r)
        for (int c = 0; c < Board::kSide; ++c) {
            // Trying only the right and lower neighbour of each cell covers every adjacent pair
            // once.
            if (c + 1 < Board::kSide && IsLegalSwap(b, Cell{r, c}, Cell{r, c + 1})) return true;
            if (r + 1 < Board::kSide && IsLegalSwap(b, Cell{r, c}, Cell{r + 1, c})) return true;
        }
    return false;
}

Board Deal(Random& rng)
{
    for (;;) {
        Board b;
        for (int r = 0; r < Board::kSide; ++r)
            for (int c = 0; c < Board::kSide; ++c) {
                Gem g;
                // Draws again whenever the gem would complete three in a row with the two cells to
                // its left or above. The dealt board therefore starts without runs.
                do {
                    g = RandomGem(rng);
                } while ((c >= 2 && b.At(r, c - 1).colour == g.colour && b.At(r, c - 2).colour == g.colour) ||
                         (r >= 2 && b.At(r - 1, c).colour == g.colour && b.At(r - 2, c).colour == g.colour));
                b.At(r, c) = g;
            }
        // A board with no legal move is thrown away and dealt again from scratch.
        if (HasLegalMove(b)) return b;
    }
}

void Settle(Board& b, Random& rng)
{
    for (int c = 0; c < Board::kSide; ++c) {
        // Compacts the column downwards and keeps the gems' order. For example, with rows 5 and 7
        // empty, the six gems end up in rows 2..7, and rows 0..1 get new random gems.
        int write = Board::kSide - 1;
        for (int r = Board::kSide - 1; r >= 0; --r) {
            if (!b.At(r, c).Empty()) {
                const Gem g = b.At(r, c);
                b.At(r, c) = Gem{};
                b.At(write--, c) = g;
            }
        }
        for (; write >= 0; --write) b.At(write, c) = RandomGem(rng);
    }
}

MoveResult Resolve(Board& b, Random& rng, const std::vector<Cell>& swapped, int* level)
{
    MoveResult result;
    for (;;) {
        const std::vector<Run> runs = FindRuns(b);
        if (runs.empty()) break;
        // The level rises with each cascade, so points scale with depth. A first cascade removing
        // 3 gems scores 30, and a second removing 4 scores 80.
        ++*level;
        ++result.cascades;
        std::array<bool, 64> removed{};
        for (const Run& run : runs)
            for (Cell c : run.cells) Remove(b, c, removed);
        // A run of four leaves a special gem, a run of five or more a hypercube, where the player
        // moved a gem into it or else at its middle.
        std::vector<std::pair<Cell, Gem>> made;
        for (const Run& run : runs) {
            if (run.cells.size() < 4) continue;
            Cell at = run.cells[run.cells.size() / 2];
            for (Cell c : run.cells)
                if (*level == 1 && Contains(swapped, c)) at = c;
            bool taken = false;
            for (const auto& m : made) taken = taken || m.first == at;
            if (taken)
                for (Cell c : run.cells) {
                    bool used = false;
                    for (const auto& m : made) used = used || m.first == c;
                    if (!used) {
                        at = c;
                        taken = false;
                        break;
                    }
                }
            // When every cell of the run already holds a new gem from another run, this run
            // creates nothing.
            if (taken) continue;
            Gem g;
            if (run.cells.size() >= 5) {
                g.hypercube = true;
                ++result.hypercubesMade;
            } else {
                g.colour = run.colour;
                g.special = true;
                ++result.specialsMade;
            }
            made.push_back({at, g});
        }
        const int count = ClearMarked(b, removed);
        // New gems are placed after clearing, so they survive the removal of the run that made
        // them.
        for (const auto& m : made) b.At(m.first) = m.second;
        result.removed += count;
        result.points += count * 10 * *level;
        Settle(b, rng);
    }
    return result;
}

MoveResult Swap(Board& b, Cell from, Cell to, Random& rng)
{
    MoveResult result;
    // An illegal swap returns with legal false and leaves the board untouched.
    if (!IsLegalSwap(b, from, to)) return result;
    result.legal = true;
    int level = 0;
    std::vector<Cell> swapped;
    const Gem a = b.At(from);
    const Gem c = b.At(to);
    if (a.hypercube || c.hypercube) {
        // A hypercube takes every gem of the colour it was swapped with (two take everything).
        const bool all = a.hypercube && c.hypercube;
        const int colour = a.hypercube ? c.colour : a.colour;
        // The two swapped cells and the chosen colour are marked directly, without Remove, so
        // specials among them clear no square. Swapping a hypercube with a red gem when the board
        // holds 9 reds removes 10 cells and scores 200.
        std::array<bool, 64> removed{};
        removed[from.row * 8 + from.col] = true;
        removed[to.row * 8 + to.col] = true;
        for (int r = 0; r < Board::kSide; ++r)
            for (int col = 0; col < Board::kSide; ++col)
                if (all || (!b.At(r, col).hypercube && b.At(r, col).colour == colour)) removed[r * 8 + col] = true;
        const int count = ClearMarked(b, removed);
        // Starting at level 1 makes the first cascade after the clearing count as level 2. It also
        // leaves swapped empty, so no moved cell is preferred for new gems.
        level = 1;
        result.cascades = 1;
        result.removed = count;
        result.points = count * 20;
        Settle(b, rng);
    } else {
        std::swap(b.At(from), b.At(to));
        swapped = {from, to};
    }
    const MoveResult more = Resolve(b, rng, swapped, &level);
    result.points += more.points;
    result.removed += more.removed;
    result.cascades += more.cascades;
    result.specialsMade += more.specialsMade;
    result.hypercubesMade += more.hypercubesMade;
    if (!HasLegalMove(b)) {
        b = Deal(rng);
        result.reshuffled = true;
    }
    return result;
}

}  // namespace rules

}  // namespace standin
