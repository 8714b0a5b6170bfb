// Synthesised mouse input: one click, or a double click, at a random point of a box of window
// coordinates, with the pointer put back where the user left it, and the absolute pointer move
// beneath it. GameScreen::PlayActions plays action lists with them.
#pragma once

#include <windows.h>

#include <cstdint>

// False, sending nothing, when the window no longer exists or the box has no width or height.
// button: 0 primary, 1 secondary, 2 middle (0 and 1 follow the system's button swap).
bool ClickInRect(HWND window, RECT box, int button, bool restoreCursor, bool doubleClick, uint32_t waitBeforeRestoreMs,
                 uint32_t waitAfterMoveMs);
bool ClickInRectOnce(HWND window, RECT box, int button, bool restoreCursor, uint32_t waitBeforeRestoreMs,
                     uint32_t waitAfterMoveMs);

// Moves the pointer to the screen point with one absolute move scaled over the primary display.
void MoveMouseAbsolute(int32_t x, int32_t y);
