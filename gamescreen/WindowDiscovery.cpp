// The game window: the top-most window that could show the game, confirmed once the game area
// has been found in it through the window under the anchor, and then kept.
#include "gamescreen/WindowDiscovery.h"

#include "gamescreen/GameScreen.h"
#include "gamescreen/InputRoutines.h"
#include "gamescreen/WindowRules.h"

#include <shlwapi.h>

#include <cstring>

// The program's own window, which the candidate loop in FindGameWindow never picks as the game
// window.
HWND g_mainWindow = nullptr;
// Set only in FindGameWindow, once the window under the anchor is confirmed to belong to the top
// candidate, and cleared there when a later pass picks a different window.
HWND g_cachedGameWindow = nullptr;

namespace {

constexpr int kTitleBuffer = 250;
constexpr int kClassBuffer = 100;
constexpr int kChildTextBuffer = 16768;

std::string WindowTitle(HWND window)
{
    // A title longer than the buffer comes back cut to 249 characters; a window without a title
    // gives an empty string, which EnumCandidateWindowsProc skips.
    char title[kTitleBuffer] = {};
    GetWindowTextA(window, title, kTitleBuffer);
    return title;
}

bool ContainsPart(const char* text, const std::string& part, bool caseSensitive)
{
    // StrStrIA ignores letter case and strstr does not; both are plain substring tests.
    return caseSensitive ? std::strstr(text, part.c_str()) != nullptr : StrStrIA(text, part.c_str()) != nullptr;
}

bool Passes(const char* text, const ChildSearch& search)
{
    // Every include part must appear and no exclude part may; with both lists empty any text
    // passes, so the first child with non-empty text is taken.
    for (const std::string& part : search.include)
        if (!ContainsPart(text, part, search.caseSensitive)) return false;
    for (const std::string& part : search.exclude)
        if (ContainsPart(text, part, search.caseSensitive)) return false;
    return true;
}

// One descendant against the search, by its class name or its title.
BOOL CheckChild(HWND window, LPARAM lp, bool byClass)
{
    auto* search = reinterpret_cast<ChildSearch*>(lp);
    // A class name or a title of any length the platform gives; too big for the stack.
    std::vector<char> text(kChildTextBuffer, '\0');
    const int length = byClass ? GetClassNameA(window, text.data(), kChildTextBuffer)
                               : GetWindowTextA(window, text.data(), kChildTextBuffer);
    // A child with no readable text is skipped without touching the result, and enumeration goes
    // on.
    if (length <= 0 || text[0] == '\0') return TRUE;
    if (Passes(text.data(), *search)) {
        // Returning FALSE stops EnumChildWindows, so the first passing descendant in enumeration
        // order is the result.
        search->result = window;
        return FALSE;
    }
    // Reset on each failing child, so a search that ends without a pass leaves the result null.
    search->result = nullptr;
    return TRUE;
}

HWND FindChild(HWND parent, const std::vector<std::string>& include, const std::vector<std::string>& exclude,
               bool caseSensitive, WNDENUMPROC proc)
{
    ChildSearch search;
    search.include = include;
    search.exclude = exclude;
    search.caseSensitive = caseSensitive;
    EnumChildWindows(parent, proc, reinterpret_cast<LPARAM>(&search));
    return search.result;
}

}  // namespace

std::string WindowClassName(HWND window)
{
    char name[kClassBuffer] = {};
    GetClassNameA(window, name, kClassBuffer);
    return name;
}

BOOL CALLBACK EnumCandidateWindowsProc(HWND window, LPARAM lp)
{
    // Returning TRUE for every window, rejected or not, keeps EnumWindows walking all top-level
    // windows; the list keeps the platform's top-first order.
    if (!IsWindowVisible(window) || (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZE)) return TRUE;
    const std::string title = WindowTitle(window);
    if (title.empty()) return TRUE;
    if (!IsCandidateText(title, WindowClassName(window))) return TRUE;
    RECT r;
    if (!GetWindowRect(window, &r) || !IsCandidateSize(r.right - r.left, r.bottom - r.top)) return TRUE;
    reinterpret_cast<CandidateList*>(lp)->push_back(window);
    return TRUE;
}

int CollectCandidateWindows(CandidateList& candidates)
{
    EnumWindows(EnumCandidateWindowsProc, reinterpret_cast<LPARAM>(&candidates));
    return static_cast<int>(candidates.size());
}

BOOL CALLBACK EnumChildByClassProc(HWND window, LPARAM search) { return CheckChild(window, search, true); }
BOOL CALLBACK EnumChildByTitleProc(HWND window, LPARAM search) { return CheckChild(window, search, false); }

HWND FindChildWindowByClassLists(HWND parent, const std::vector<std::string>& include,
                                 const std::vector<std::string>& exclude, bool caseSensitive)
{
    return FindChild(parent, include, exclude, caseSensitive, EnumChildByClassProc);
}

HWND FindChildWindowByTitleLists(HWND parent, const std::vector<std::string>& include,
                                 const std::vector<std::string>& exclude, bool caseSensitive)
{
    return FindChild(parent, include, exclude, caseSensitive, EnumChildByTitleProc);
}

HWND FindChildWindowByClass(HWND parent, const std::string& part, bool caseSensitive)
{
    return FindChildWindowByClassLists(parent, {part}, {}, caseSensitive);
}

HWND FindChildWindowByTitle(HWND parent, const std::string& part, bool caseSensitive)
{
    return FindChildWindowByTitleLists(parent, {part}, {}, caseSensitive);
}

HWND TopLevelAncestor(HWND window)
{
    if (!window) return nullptr;
    HWND desktop = GetDesktopWindow();
    // Climbs while GetParent yields a window other than the desktop, so a nested child maps to the
    // outermost window on its chain.
    for (HWND parent = GetParent(window); parent && parent != desktop; parent = GetParent(window)) window = parent;
    return window;
}

bool GameScreen::FindGameWindow()
{
    hwnd = nullptr;
    HWND desktop = GetDesktopWindow();
    // A cached window is reused without enumeration while it still exists, is visible and is not
    // minimised.
    if (IsWindow(g_cachedGameWindow) && IsWindowVisible(g_cachedGameWindow) && !IsIconic(g_cachedGameWindow) &&
        g_cachedGameWindow != desktop) {
        hwnd = g_cachedGameWindow;
        return true;
    }
    CandidateList candidates;
    CollectCandidateWindows(candidates);
    // The first candidate in top-first order that is neither the program's window nor the desktop;
    // hwnd stays null when there is none.
    for (HWND candidate : candidates) {
        if (candidate != g_mainWindow && candidate != desktop) {
            hwnd = candidate;
            break;
        }
    }
    // Without an anchor the top candidate is returned unconfirmed and nothing is cached.
    if (anchorX != 0 || anchorY != 0) {
        if (!g_cachedGameWindow && hwnd) {
            // The game was found in the top-most candidate: it is the game window only if the
            // window under the anchor belongs to it (and not to a window lying over it).
            const POINT atAnchor = WindowPointToScreen(hwnd, anchorX, anchorY);
            // WindowFromPoint may return a child window; mapping it to its top-level ancestor lets
            // a hit on any of the candidate's children count as the candidate.
            if (TopLevelAncestor(WindowFromPoint(atAnchor)) == hwnd) g_cachedGameWindow = hwnd;
        }
        // When the pick differs from the cache, whether the pick was unconfirmed or a cached
        // window that failed the checks above was still held, both are cleared and the pass fails;
        // the next pass starts with an empty cache and can confirm afresh.
        if (g_cachedGameWindow != hwnd) {
            g_cachedGameWindow = nullptr;
            hwnd = nullptr;
            return false;
        }
    }
    return hwnd != nullptr;
}
