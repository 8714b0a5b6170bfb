// Dialog keys for the support windows whatever message loop the caller runs: while one of them
// exists, a message hook on its thread hands each keyboard message meant for it to the dialog
// manager, so Esc, Enter and Tab work as in a dialog although the caller's loop knows nothing of it.
#pragma once

#include <windows.h>

// Runs when a support window is made: its keys go through the dialog manager from now on.
void AddDialogKeysWindow(HWND window);
// Runs when a support window goes; the hook goes with the last window of its thread.
void RemoveDialogKeysWindow(HWND window);
