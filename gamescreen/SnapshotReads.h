// The screen reader's reads of the pass's snapshot: template searches and colour counts, each
// first cut to the snapshot's size so that no read sees pixels beyond it. The snapshot is
// converted into an in-memory picture once per pass and the templates once per run, so the
// dozens of small reads of a beat cost no GDI crop each; the pixels read are the same.
#pragma once

#include "imaging/DibImage.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>

// Cuts the rectangle to the snapshot's size; false when there is no snapshot or nothing of the
// rectangle lies on it.
bool ClipToSnapshot(RECT& rect);

// Drops the picture of the snapshot. The picture is known by the snapshot's handle, which a later
// bitmap may be given again: whatever replaces or deletes g_windowSnapshot calls this.
void ForgetSnapshotPicture();
// Puts the bitmap in g_windowSnapshot (null: deletes the snapshot) and drops the old picture.
void ReplaceSnapshot(HBITMAP bitmap = nullptr);

// The first template of the list found in the area, searched with the tolerance, which is put
// back to 0 afterwards; out = its centre in window coordinates (untouched when none is found).
bool FindFirstTemplate(HWND window, std::initializer_list<uint16_t> ids, RECT area, int32_t tolerance, POINT& out);
// One search with g_matchTolerance as it stands; a percent of 0 or more searches fuzzily.
bool FindTemplateInSnapshot(HWND window, uint16_t id, RECT area, POINT& out, int32_t fuzzyPercent = -1);
// Pixels of the rectangle within the tolerance of the colour.
int32_t CountInSnapshot(HWND window, COLORREF colour, RECT rect, int32_t tolerance);

// The end-of-game colour checks around a button-edge hit: a dark label strip to its right, and
// the orange border below or above it within the given tolerance.
bool EndOfGameChecks(HWND window, POINT hit, int32_t orangeTolerance);
