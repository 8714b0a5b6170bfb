// The search's own compact board: one byte of colour per cell and bit masks for the marks and
// special gems, so that the searches copy 80 bytes instead of 64 cells and never allocate.
// Every step here gives the same result as its counterpart on Board in Engine.cpp.
#pragma once

#include <cstdint>

#include "engine/Board.h"

namespace engine_detail {

struct FastBoard {
    // 0 = no colour; otherwise a code that is equal for two cells exactly when their
    // CellColour values are equal.
    uint8_t colour[kBoardCells];
    uint64_t matched;  // bit i: cell i is marked
    uint64_t special;  // bit i: cell i holds a special gem
};

// Fills fast from a 64-cell board; false for any other size.
bool LoadFastBoard(const Board& board, FastBoard& fast);

inline uint64_t CellBit(int i)
{
    return uint64_t{1} << i;
}

// The length of the unbroken stretch of cell i's colour along its row or column; 0 when the
// cell has no colour.
int RowRun(const uint8_t* colour, int i);
int ColumnRun(const uint8_t* colour, int i);

// Calls fn(cells, length) for every row run, then every column run, of three or more cells of
// one colour; cells is the run's mask.
template <typename Fn>
void ForEachRun(const uint8_t* colour, Fn&& fn)
{
    for (int row = 0; row < kBoardSide; ++row) {
        for (int x = 0; x < kBoardSide;) {
            const int start = row * kBoardSide + x;
            int length = 1;
            while (x + length < kBoardSide && colour[start + length] == colour[start]) {
                ++length;
            }
            if (colour[start] != 0 && length >= 3) {
                fn(((uint64_t{1} << length) - 1) << start, length);
            }
            x += length;
        }
    }
    for (int column = 0; column < kBoardSide; ++column) {
        for (int y = 0; y < kBoardSide;) {
            const int start = y * kBoardSide + column;
            uint64_t cells = CellBit(start);
            int length = 1;
            while (y + length < kBoardSide && colour[start + length * kBoardSide] == colour[start]) {
                cells |= CellBit(start + length * kBoardSide);
                ++length;
            }
            if (colour[start] != 0 && length >= 3) {
                fn(cells, length);
            }
            y += length;
        }
    }
}

// The cells of every row and column run of three or more.
uint64_t RunCells(const uint8_t* colour);

// Settles the board after a swap: removes all runs of three or more (and the cells already
// marked), lets the columns fall, and repeats until a pass finds no run.
void Settle(FastBoard& board);

// The cascade's gravity: removes the cells in the mask, drops the rest and empties the top.
void DropCells(FastBoard& board, uint64_t removed);

enum SearchKind { kStarSearch = 0, kHypercubeSearch = 1, kRunOfFourSearch = 2 };

// The best line of one search: up to two swaps, two cell indices each.
struct SearchPath {
    int cells[4];
    int length;
};

// The two-ply search on a fast board (unchanged on return).
SearchPath RunSearch(SearchKind kind, FastBoard& board, int* score);

} // namespace engine_detail
