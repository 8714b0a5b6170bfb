// A board as one line of 64 characters, row 0 first, for tests, the benchmark and the stand-in
// game: '.' colour 0, G green, O orange, P purple, W white, R red, Y yellow, B blue, the
// lower-case letter for a special gem of that colour, H a hypercube.
#pragma once

#include <string>

#include "engine/Board.h"

// Where parsed cells are placed: cell (column, row) gets its centre at
// (left + column x pitch, top + row x pitch).
struct BoardLayout {
    int32_t left = 0;
    int32_t top = 0;
    int32_t pitch = 1;
};

// Fills board with 64 cells from text; false (board untouched) when text is not exactly 64
// characters of the alphabet above, or when a cell's centre would not fit in 32 bits.
bool ParseBoardText(const std::string& text, Board& board, BoardLayout layout = BoardLayout{});

// The line for a board; a cell the alphabet cannot show (a colour above 7, or a hypercube with
// a colour) is written '?'. An empty board gives an empty line.
std::string FormatBoardText(const Board& board);

// The index of the first cell whose centre is the point; -1 when there is none.
int CellIndexAt(const Board& board, GemPoint point);
