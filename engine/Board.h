// The board cell and the 8 x 8 board: what the screen reader fills and every engine step works on.
#pragma once

#include <cstdint>
#include <vector>

// On Windows, rpcndr.h (through <windows.h>) defines `hyper` as a type name for its own
// declarations; the cell has a field of that name. Files that use both include the platform's
// headers first, and the macro goes here.
#ifdef hyper
#undef hyper
#endif

// 0 is no colour (empty, unrecognised or a hypercube) and never takes part in a run.
using CellColour = uint32_t;

constexpr CellColour kColourNone = 0;
constexpr CellColour kColourGreen = 1;
constexpr CellColour kColourOrange = 2;
constexpr CellColour kColourPurple = 3;
constexpr CellColour kColourWhite = 4;
constexpr CellColour kColourRed = 5;
constexpr CellColour kColourYellow = 6;
constexpr CellColour kColourBlue = 7;

constexpr int kBoardSide = 8;
constexpr int kBoardCells = kBoardSide * kBoardSide;

// A point in window coordinates; -1 means none.
struct GemPoint {
    int32_t x = -1;
    int32_t y = -1;

    bool IsValid() const { return x > -1 && y > -1; }
    bool operator==(const GemPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const GemPoint& other) const { return !(*this == other); }
};

// One board cell. Copies are member-wise, so a gem that moves in a simulation carries its
// flags and the screen position of the place it was read from.
class crystals {
public:
    crystals() = default;
    crystals(const crystals&) = default;
    crystals& operator=(const crystals&) = default;
    virtual ~crystals() = default;

    // Empties the cell; hyper, x and y stay, and a cell of colour 0 never counts in a run.
    void Clear()
    {
        colour = kColourNone;
        matched = 0;
        special = 0;
    }

    uint8_t hyper = 0;    // holds a hypercube (its colour is then 0)
    uint8_t matched = 0;  // transient mark of the cascade simulation
    uint8_t special = 0;  // colour found only within the wider tolerance: a special gem
    CellColour colour = kColourNone;
    // Whoever fills a cell sets its centre; zero keeps a fresh cell's copy well defined.
    int32_t x = 0;
    int32_t y = 0;
};

// Row-major (index = row x 8 + column, row 0 at the top); empty, or exactly 64 cells.
using Board = std::vector<crystals>;
