// The board line format: parsing and printing.
#include "engine/BoardText.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Index = colour code.
const char kColourLetters[] = ".GOPWRYB";

// True when the 64-bit value lies in the int32_t range.
bool FitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

} // namespace

bool ParseBoardText(const std::string& text, Board& board, BoardLayout layout)
{
    // Any length other than 64 fails before the board is touched.
    if (text.size() != static_cast<size_t>(kBoardCells)) {
        return false;
    }
    // The corner cells span every centre of the layout; in 64 bits none of them can wrap.
    const int64_t span = int64_t{kBoardSide - 1} * layout.pitch;
    for (const int64_t origin : {int64_t{layout.left}, int64_t{layout.top}}) {
        if (!FitsInt32(origin + span)) {
            return false;
        }
    }
    // The cells are built in a separate board and swapped in only on success, so a bad character
    // leaves the caller's board as it was.
    Board parsed(kBoardCells);
    for (int i = 0; i < kBoardCells; ++i) {
        crystals& cell = parsed[i];
        const char ch = text[i];
        // Column i % 8, row i / 8; for example, i = 10 is column 2, row 1.
        cell.x = static_cast<int32_t>(layout.left + int64_t{i % kBoardSide} * layout.pitch);
        cell.y = static_cast<int32_t>(layout.top + int64_t{i / kBoardSide} * layout.pitch);
        // Only an upper-case 'H' is a hypercube. A lower-case 'h' becomes 'H' further down, is not
        // in the table and fails.
        if (ch == 'H') {
            cell.hyper = 1;
            continue;
        }
        if (ch == '.') {
            continue;
        }
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const char* found = std::strchr(kColourLetters + 1, upper);
        // strchr also finds the terminating NUL, so a NUL character has to be rejected explicitly.
        if (upper == '\0' || found == nullptr) {
            return false;
        }
        // The offset in the table is the code; for example, 'R' at index 5 gives kColourRed.
        cell.colour = static_cast<CellColour>(found - kColourLetters);
        cell.special = ch != upper ? 1 : 0;
    }
    board.swap(parsed);
    return true;
}

std::string FormatBoardText(const Board& board)
{
    std::string text;
    text.reserve(board.size());
    for (const crystals& cell : board) {
        char ch = '?';
        if (cell.hyper) {
            if (cell.colour == kColourNone) {
                ch = 'H';
            }
        } else if (cell.colour < sizeof kColourLetters - 1) {
            ch = kColourLetters[cell.colour];
            if (cell.special && cell.colour != kColourNone) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
        }
        text += ch;
    }
    return text;
}

// A linear scan that returns the first match. With a pitch of 0 every centre coincides, so it
// returns 0.
int CellIndexAt(const Board& board, GemPoint point)
{
    for (size_t i = 0; i < board.size(); ++i) {
        if (board[i].x == point.x && board[i].y == point.y) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
