// Where the screen reader looks, as plain arithmetic on window coordinates: the search areas of
// the locator, the click rectangles laid out from the anchor, the board's cells and boxes, the
// end-of-game colour checks and the clipping of a read to the snapshot. No Win32 calls, so the
// host build tests it too. Rectangles are {left, top, right, bottom}, both corners included.
#pragma once

#include "imaging/PlatformTypes.h"
#include "engine/Board.h"

#include <cstdint>

constexpr int kButtonRectCount = 7;
constexpr int kScreenStateLength = 7;
// Rectangles 5 and 6, and every rectangle before the first layout.
constexpr RECT kUnusedButtonRect{0, 10, 0, 10};

// The seven click rectangles laid out from the anchor (x, y).
void LayoutButtonRectsFrom(int32_t x, int32_t y, RECT rects[kButtonRectCount]);

// Sub-areas 1..6 rotate while the game is not found; area 7 tracks the last hit.
constexpr int32_t kFirstSearchArea = 1;
constexpr int32_t kTrackingArea = 7;
constexpr int32_t kTrackingHalfSide = 25;
constexpr int32_t kBandHalfWidth = 30;

// The area of the next pass: one more, wrapping from 7 to 1, and 7 whenever the game was found.
int32_t NextSearchArea(int32_t area, bool gameFound);
// The rectangle of an area in a window of width x height (halves truncated toward zero).
RECT SearchAreaRect(int32_t area, int32_t width, int32_t height, POINT lastFound);
// The strip along the right edge that is searched for the page marker.
RECT PageMarkerStrip(int32_t width);

// The end-of-game checks around a button-edge hit: the dark label strip to its right, and the
// orange border below it or, else, above it.
RECT EndDarkStripRect(POINT hit);
RECT EndOrangeBelowRect(POINT hit);
RECT EndOrangeAboveRect(POINT hit);
// The end-of-game button lies in the left third of the window (the third truncated).
bool EndButtonAtLeft(int32_t hitX, int32_t windowWidth);

// The board: cell (row, column) is centred at anchor + (15 + 40 column, -309 + 40 row); its
// sample box reaches 9 pixels around the centre and 11 below it.
constexpr int32_t kCellPitch = 40;
POINT CellCentre(int32_t anchorX, int32_t anchorY, int row, int column);
RECT CellBox(POINT centre);
// The rectangle that holds every cell's box, and the board picture kept for the display.
RECT BoardCellsRect(int32_t anchorX, int32_t anchorY);
RECT BoardPictureRect(int32_t anchorX, int32_t anchorY);

// Cuts the rectangle down to the pixels of a width x height picture; false when nothing is left
// (the rectangle then is unspecified). A read that reaches past the snapshot would otherwise see
// pixels that no screen showed.
bool ClipRectToSize(RECT& rect, int32_t width, int32_t height);
