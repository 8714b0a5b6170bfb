// Template matching on GDI bitmaps and in windows: the first position in reading order where a
// template fits within g_matchTolerance per channel (or, fuzzy, with up to a percentage of its
// pixels outside it). Out points are written only when something is found.
#pragma once

#include "imaging/ImageOps.h"

#include <windows.h>

#include <cstdint>

// Both bitmaps are only read. out = centre of the match in capture coordinates.
bool MatchTemplate(HBITMAP capture, HBITMAP templ, POINT& out);
bool MatchTemplateFuzzy(HBITMAP capture, HBITMAP templ, POINT& out, int32_t percent);

// Searches the inclusive rectangle of the window (a crop of the snapshot for the game window, a
// screen capture for the desktop); out = centre in the window's coordinates. The two flags draw
// debugging frames on the window: red around the match, green around the searched area.
bool FindTemplateInWindow(HWND window, HBITMAP templ, POINT& out, RECT rect, bool frameMatch, bool frameArea);
bool FindTemplateFuzzyInWindow(HWND window, HBITMAP templ, POINT& out, RECT rect, bool frameMatch, bool frameArea,
                               int32_t percent);

// As above with the template loaded from the program's bitmap resources (and freed again).
bool FindResourceTemplate(HWND window, uint16_t id, POINT& out, RECT rect, bool frameMatch, bool frameArea);
bool FindResourceTemplateFuzzy(HWND window, uint16_t id, POINT& out, RECT rect, bool frameMatch, bool frameArea,
                               int32_t percent);
