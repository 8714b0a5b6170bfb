// The stand-in game's rules: an 8 x 8 board of gems, swaps that must make a run of three or
// involve a hypercube, run removal, falling gems, cascades, special gems and a seeded generator.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Gem colours by the numbers the assistant uses: 0 none, then green, orange, purple, white,
// red, yellow, blue.
enum Colour : int { kNoColour = 0, kGreen, kOrange, kPurple, kWhite, kRed, kYellow, kBlue };
constexpr int kColourCount = 7;

struct Gem {
    int colour = kNoColour;
    bool special = false;  // made by a run of four; clears its 3 x 3 square when it goes
    bool hypercube = false;    // made by a run of five; colour 0
    bool Empty() const { return colour == kNoColour && !hypercube; }
    friend bool operator==(const Gem& a, const Gem& b)
    {
        return a.colour == b.colour && a.special == b.special && a.hypercube == b.hypercube;
    }
};

struct Cell {
    int row = 0, col = 0;
    friend bool operator==(Cell a, Cell b) { return a.row == b.row && a.col == b.col; }
};

// A small seeded generator (SplitMix64): the same seed gives the same gems on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_state(seed) {}
    std::uint64_t Next();
    int Below(int n);  // 0 <= value < n, n > 0

private:
    std::uint64_t m_state;
};

class Board {
public:
    static constexpr int kSide = 8;
    Gem& At(int row, int col) { return m_cells[row * kSide + col]; }
    const Gem& At(int row, int col) const { return m_cells[row * kSide + col]; }
    Gem& At(Cell c) { return At(c.row, c.col); }
    const Gem& At(Cell c) const { return At(c.row, c.col); }
    static bool Inside(Cell c) { return c.row >= 0 && c.row < kSide && c.col >= 0 && c.col < kSide; }

    // The board text: 64 characters, row 0 first; '.' empty, G O P W R Y B a plain gem of that
    // colour, the lower-case letter a special gem, H a hypercube. White space is skipped.
    // Anything else, or a count other than 64, is refused.
    static bool Parse(const std::string& text, Board* out);
    std::string ToText() const;

    friend bool operator==(const Board& a, const Board& b) { return a.m_cells == b.m_cells; }

private:
    std::array<Gem, kSide * kSide> m_cells{};
};

char GemLetter(const Gem& g);

struct MoveResult {
    bool legal = false;
    int points = 0;       // score gained by the move and its cascades
    int removed = 0;      // gems removed in all
    int cascades = 0;     // removal rounds
    int specialsMade = 0;
    int hypercubesMade = 0;
    bool reshuffled = false;  // no move was left, so a new board was dealt
};

namespace rules {

bool AreNeighbours(Cell a, Cell b);
// The length of the run of `colour` through `c` along one axis, counting c itself.
int RunThrough(const Board& b, Cell c, int colour, bool horizontal);
bool IsLegalSwap(const Board& b, Cell from, Cell to);
bool HasLegalMove(const Board& b);
// A board without runs that has at least one legal move.
Board Deal(Random& rng);
// Swaps two cells when legal and resolves everything that follows; an illegal swap changes
// nothing.
MoveResult Swap(Board& b, Cell from, Cell to, Random& rng);
// Lets gems fall into empty cells and fills the tops from the generator.
void Settle(Board& b, Random& rng);
// Removes runs round after round (gems falling in between) until none is left.
MoveResult Resolve(Board& b, Random& rng, const std::vector<Cell>& swapped, int* level);

}  // namespace rules

}  // namespace standin
