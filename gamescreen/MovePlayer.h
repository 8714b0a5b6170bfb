// Synthesised mouse input: one click, or a double click, at a random point of a box of window
// coordinates or at a chosen window point, with the pointer put back where the user left it, and
// the absolute pointer move beneath it. GameScreen::PlayActions plays action lists with them.
// A click lands only on its own window: a point that another window covers is never clicked.
#pragma once

#include <windows.h>

#include <cstdint>

// The window is a top-level window; the box and the point are in its window coordinates.
// button: 0 primary, 1 secondary, 2 middle (0 and 1 follow the system's button swap).

// Picks a random point of the box (x first, then y) and clicks there. False, sending nothing and
// leaving the pointer where it is, when the box has no width or height or when ClickAtPoint
// refuses the point.
bool ClickInRect(HWND window, RECT box, int button, bool restoreCursor, bool doubleClick, uint32_t waitBeforeRestoreMs,
                 uint32_t waitAfterMoveMs);
bool ClickInRectOnce(HWND window, RECT box, int button, bool restoreCursor, uint32_t waitBeforeRestoreMs,
                     uint32_t waitAfterMoveMs);
// One click, or a double click, at the window point. False, sending nothing and leaving the
// pointer where it is, when the window no longer exists or another window covers the point
// (PointReachesWindow).
bool ClickAtPoint(HWND window, POINT point, int button, bool restoreCursor, bool doubleClick,
                  uint32_t waitBeforeRestoreMs, uint32_t waitAfterMoveMs);
// True when a click at the window point would reach the window: the window under the point's
// screen position is the window itself or lies inside it (its top-level ancestor is the window).
bool PointReachesWindow(HWND window, POINT point);

// Moves the pointer to the screen point with one absolute move scaled over the primary display.
void MoveMouseAbsolute(int32_t x, int32_t y);
