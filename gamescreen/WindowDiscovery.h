// Finding the game's window among the top-level windows, and the child-window searches by
// class name and by title that recognise browsers and find their page area.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The confirmed game window (0 = none): kept while it stays a visible, non-minimised window.
extern HWND g_cachedGameWindow;

// The top-level windows that could show the game, in the platform's order (top first).
using CandidateList = std::vector<HWND>;
BOOL CALLBACK EnumCandidateWindowsProc(HWND window, LPARAM candidates);
int CollectCandidateWindows(CandidateList& candidates);

// What a child search looks for: every include string and none of the exclude strings in the
// class name (or title), case-sensitive or not.
struct ChildSearch {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool caseSensitive = false;
    HWND result = nullptr;
};
BOOL CALLBACK EnumChildByClassProc(HWND window, LPARAM search);
BOOL CALLBACK EnumChildByTitleProc(HWND window, LPARAM search);

// The first descendant of the parent that passes; null when none does.
HWND FindChildWindowByClassLists(HWND parent, const std::vector<std::string>& include,
                                 const std::vector<std::string>& exclude, bool caseSensitive);
HWND FindChildWindowByTitleLists(HWND parent, const std::vector<std::string>& include,
                                 const std::vector<std::string>& exclude, bool caseSensitive);
HWND FindChildWindowByClass(HWND parent, const std::string& part, bool caseSensitive);
HWND FindChildWindowByTitle(HWND parent, const std::string& part, bool caseSensitive);

// The last window below the desktop on the window's parent chain (itself when it has none).
HWND TopLevelAncestor(HWND window);

// The window's class name ("" when it cannot be read).
std::string WindowClassName(HWND window);
