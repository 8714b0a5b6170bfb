// Board reading: each of the 64 cells is decided by counting reference colours in a small box
// around its centre in the pass's snapshot.
#include "gamescreen/GameScreen.h"

#include "gamescreen/CellReading.h"
#include "gamescreen/SnapshotReads.h"

void GameScreen::ReadBoard()
{
    g_newestBoard.clear();
    for (int row = 0; row < kBoardSide; ++row) {
        for (int column = 0; column < kBoardSide; ++column) {
            crystals cell;
            const POINT centre = CellCentre(anchorX, anchorY, row, column);
            const RECT box = CellBox(centre);
            DecideCell(cell, [&](COLORREF colour, int32_t tolerance) {
                return CountInSnapshot(hwnd, colour, box, tolerance);
            });
            cell.x = centre.x;
            cell.y = centre.y;
            g_newestBoard.push_back(cell);
        }
    }
}
