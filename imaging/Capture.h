// Captures of the screen or of a window and crops of existing bitmaps, on real GDI. The game
// window is read from the screen once per beat into g_windowSnapshot; every later region capture
// of that window is a crop of it. Rectangles are inclusive on all four sides.
#pragma once

#include "imaging/GdiBitmap.h"

#include <windows.h>

#include <cstdint>

// The one screen copy of the game window of the current locating pass (empty before the first).
// Its pixel (x, y) is the window's pixel (x, y) in window coordinates. Replaced by each pass.
extern OwnedBitmap g_windowSnapshot;

// Frame pens for the debugging frames: green around a searched area, red around a match. Made
// by the static initialisers below and kept for the whole run.
extern HPEN g_penGreen;
extern HPEN g_penRed;
HPEN InitPenGreen();
HPEN InitPenRed();

struct BitmapSize {
    int32_t width;
    int32_t height;
};

// A bitmap resource of the program's own module; empty when the id is not there.
OwnedBitmap LoadBitmapResource(uint16_t id);

// The bitmap's width and height ({0, 0} for no bitmap).
BitmapSize GetBitmapSize(HBITMAP bitmap);

// A one-pixel polyline through the rectangle's four corners; the previous pen stays selected.
void DrawFrame(HDC dc, RECT rect, HPEN pen);

// Copies the inclusive rectangle of the window's whole-window context into a new bitmap of the
// screen's format (stored in out at once, replacing what out held). For the desktop window only
// the part on the screen is copied and the rest of the picture is black; the picture keeps the
// rectangle's size and its pixel (0, 0) stays the rectangle's top-left corner. With the frame
// flag, a green frame is then drawn on the window (never part of the captured pixels). True when
// the copy worked.
bool CaptureWindowArea(HWND window, RECT rect, OwnedBitmap& out, bool frame);

// Copies the inclusive rectangle of the source (not owned, only read) into a new bitmap of the
// source's format. False, with out emptied, when no crop can be made (no source, an empty
// rectangle, a GDI failure); pixels beyond the source are undefined.
bool CropBitmap(HBITMAP source, RECT rect, OwnedBitmap& out);

// The region capture of every reader: a crop of g_windowSnapshot for any window but the desktop
// (window coordinates; the frame flag is ignored), else a screen capture (screen coordinates).
bool CaptureRegion(HWND window, RECT rect, OwnedBitmap& out, bool frame);
