// The game locator: once per beat it finds the game window, resets the browser's zoom after a
// window change, brings a Chrome or Edge page to 848 pixels wide, takes the one snapshot of the
// beat and searches one sub-area of it for the screen templates. The first template found fixes
// the anchor and the screen mode.
#include "gamescreen/GameScreen.h"

#include "gamescreen/InputRoutines.h"
#include "gamescreen/SnapshotReads.h"
#include "gamescreen/WindowDiscovery.h"
#include "gamescreen/WindowRules.h"
#include "imaging/Capture.h"
#include "imaging/ImageOps.h"
#include "resources/TemplateIds.h"

ScreenMode g_screenMode = kModeNone;
uint8_t g_gameFound = 0;
int32_t g_searchArea = 0;
uint8_t g_zoomResetPending = 0;
uint8_t g_endButtonAtLeft = 0;
POINT g_lastFoundPoint{0, 0};
uint8_t g_pageMarkerSeen = 0;
POINT g_pageMarkerPoint{0, 0};
HWND g_prevGameWindow = nullptr;
uint32_t g_windowChangeTick = 0;
RECT g_windowRect{0, 0, 0, 0};
RECT g_prevWindowRect{0, 0, 0, 0};

namespace {

constexpr uint32_t kZoomResetDelayMs = 3000;
constexpr int32_t kPageMarkerTolerance = 25;
constexpr int32_t kPageMarkerFuzzyPercent = 15;
constexpr int32_t kEndOfGameTolerance = 50;
constexpr int32_t kScreenTolerance = 25;
constexpr int32_t kMode6Tolerance = 35;
// Template 182 lies this far up and left of the board's anchor.
constexpr POINT kBoardSideOffset{86, 109};
constexpr UINT kVirtualKeyControl = 0x11;
constexpr UINT kVirtualKeyZero = 0x30;

// Set once the first pass of the run has read the game window's rectangle.
bool changeTickStarted = false;

int32_t Width(RECT r) { return r.right - r.left; }
int32_t Height(RECT r) { return r.bottom - r.top; }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// An application frame is Edge only with a child titled so.
bool HasEdgeChild(HWND window, const std::string& className)
{
    return Contains(className, kClassAppFrame) && FindChildWindowByTitle(window, kTitleEdge, false) != nullptr;
}

void SendKey(WORD virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Ctrl+0, the browsers' reset-zoom key, to the foreground window: four inputs, one call each.
void SendZoomReset()
{
    SendKey(kVirtualKeyControl, false);
    SendKey(kVirtualKeyZero, false);
    SendKey(kVirtualKeyZero, true);
    SendKey(kVirtualKeyControl, true);
}

void ResizeWindow(HWND window, WindowSize size)
{
    // SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER: the window keeps its place and its stacking.
    SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

// The page child's screen rectangle, when it can be read and holds the point where the page
// marker was seen. A page that does not (one shrunk while minimised and not yet grown back) is
// not the page the game is in: the resize formula applied to it would blow the window up past
// the screen.
bool MeasureGamePage(HWND page, RECT& rect)
{
    return GetWindowRect(page, &rect) && PageHoldsMarker(rect, g_pageMarkerPoint, g_windowRect);
}

}  // namespace

void ResizeBrowserPage(HWND window)
{
    // A minimised window has no page to measure.
    if (IsIconic(window)) return;
    const std::string className = WindowClassName(window);
    if (!IsResizedBrowser(className, HasEdgeChild(window, className))) return;
    RECT page{}, frame{};
    WindowSize size{};
    if (HWND chromePage = FindChildWindowByClass(window, kClassChromePage, false)) {
        if (MeasureGamePage(chromePage, page) && GetWindowRect(window, &frame) &&
            PageResizeTarget(frame, page, kChromePageHeight, size))
            ResizeWindow(window, size);
        return;
    }
    HWND corePage = FindChildWindowByClass(window, kClassCoreWindow, false);
    if (!corePage || !MeasureGamePage(corePage, page)) return;
    const int32_t target = EdgeTargetPageHeight(g_pageMarkerPoint.y, g_windowRect.top, page.top);
    if (MeasureGamePage(corePage, page) && GetWindowRect(window, &frame) && PageResizeTarget(frame, page, target, size))
        ResizeWindow(window, size);
}

namespace {

struct ScreenTemplate {
    uint16_t id;
    ScreenMode mode;
    POINT anchorOffset;
    int32_t tolerance;
};

// The screens other than the end of a game, in the order they are searched.
const ScreenTemplate kScreenTemplates[] = {
    {IDB_TEMPLATE_MODE1_SCREEN, kModeScreen1, {0, 0}, kScreenTolerance},
    {IDB_TEMPLATE_MODE2_SCREEN, kModeScreen2, {0, 0}, kScreenTolerance},
    {IDB_TEMPLATE_BOARD_FRAME, kModeBoard, {0, 0}, kScreenTolerance},
    {IDB_TEMPLATE_BOARD_SIDE, kModeBoard, kBoardSideOffset, kScreenTolerance},
    {IDB_TEMPLATE_MODE5_SCREEN, kModeScreen5, {0, 0}, kScreenTolerance},
    {IDB_TEMPLATE_MODE6_SCREEN, kModeScreen6, {0, 0}, kMode6Tolerance},
};

}  // namespace

GameScreen::GameScreen()
{
    for (RECT& r : buttonRect) r = kUnusedButtonRect;
}

GameScreen::~GameScreen() { ReplaceSnapshot(); }

bool GameScreen::HasWindow() const { return hwnd != nullptr; }

bool GameScreen::IsLocated() const { return hwnd && anchorX != 0 && anchorY != 0; }

bool GameScreen::IsForeground() const { return IsLocated() && GetForegroundWindow() == hwnd; }

void GameScreen::BringToFront()
{
    if (hwnd != GetDesktopWindow()) SetForegroundWindow(hwnd);
}

void GameScreen::LayoutButtonRects() { LayoutButtonRectsFrom(anchorX, anchorY, buttonRect); }

bool SnapshotWindow(HWND window, OwnedBitmap& bitmap)
{
    RECT r;
    const bool known = GetWindowRect(window, &r) != 0;
    bitmap.Reset();
    ForgetSnapshotPicture();
    // A window that has gone gives no rectangle: capturing the screen where it was would read
    // whatever lies there now.
    if (!known) return false;
    if (CaptureRegion(GetDesktopWindow(), r, bitmap, false)) return true;
    bitmap.Reset();
    return false;
}

bool GameScreen::LocateGame()
{
    g_screenMode = kModeNone;
    if (IsMouseButtonDown(kPrimaryButton)) return g_gameFound != 0;

    auto notLocated = [this] {
        anchorX = 0;
        anchorY = 0;
        g_gameFound = 0;
        g_matchTolerance = 0;
        return false;
    };
    if (!FindGameWindow()) return notLocated();

    if (!GetWindowRect(hwnd, &g_windowRect)) g_windowRect = RECT{0, 0, 0, 0};
    if (Width(g_windowRect) != Width(g_prevWindowRect)) g_gameFound = 0;
    if (Height(g_windowRect) != Height(g_prevWindowRect)) g_gameFound = 0;
    g_prevWindowRect = g_windowRect;

    const uint32_t now = GetTickCount();
    if (!changeTickStarted) {
        changeTickStarted = true;
        g_windowChangeTick = now;
    }
    if (hwnd != g_prevGameWindow) {
        g_gameFound = 0;
        if (hwnd) {
            g_zoomResetPending = 1;
            g_windowChangeTick = now;
        }
    }

    // The zoom reset waits until the new window has been in place for 3 s and is in front, so
    // that the keys reach the browser and nothing else. The tick difference is unsigned, so a
    // wrap of the counter is harmless.
    bool zoomReset = false;
    if (g_zoomResetPending && GetForegroundWindow() == hwnd && now - g_windowChangeTick >= kZoomResetDelayMs) {
        zoomReset = true;
        g_zoomResetPending = 0;
        const std::string className = WindowClassName(hwnd);
        if (IsZoomResetBrowser(className, HasEdgeChild(hwnd, className))) SendZoomReset();
    }
    if (!zoomReset && g_pageMarkerSeen && IsWindow(hwnd)) ResizeBrowserPage(hwnd);

    g_prevGameWindow = hwnd;
    g_searchArea = NextSearchArea(g_searchArea, g_gameFound != 0);
    const int32_t w = Width(g_windowRect), h = Height(g_windowRect);
    const RECT area = SearchAreaRect(g_searchArea, w, h, g_lastFoundPoint);

    if (!SnapshotWindow(hwnd, g_windowSnapshot)) {
        // Nothing to search: the marker and the end-of-game button are not seen in this pass
        // either, so the next pass does not resize on a marker that is no longer there.
        g_pageMarkerSeen = 0;
        g_endButtonAtLeft = 0;
        return notLocated();
    }

    g_matchTolerance = kPageMarkerTolerance;
    POINT marker = g_pageMarkerPoint;
    g_pageMarkerSeen =
        FindTemplateInSnapshot(hwnd, IDB_TEMPLATE_PAGE_MARKER, PageMarkerStrip(w), marker, kPageMarkerFuzzyPercent);
    g_pageMarkerPoint = marker;

    g_matchTolerance = kEndOfGameTolerance;
    g_endButtonAtLeft = 0;
    POINT hit{};
    bool found = false;
    for (uint16_t id : {IDB_TEMPLATE_END_EDGE_1, IDB_TEMPLATE_END_EDGE_2, IDB_TEMPLATE_END_EDGE_3})
        if ((found = FindTemplateInSnapshot(hwnd, id, area, hit))) break;
    if (found) {
        g_lastFoundPoint = hit;
        if (EndOfGameChecks(hwnd, hit, g_matchTolerance)) {
            g_endButtonAtLeft = EndButtonAtLeft(hit.x, w) ? 1 : 0;
            anchorX = hit.x;
            anchorY = hit.y;
            LayoutButtonRects();
            g_screenMode = kModeEndOfGame;
            g_gameFound = 1;
            g_matchTolerance = 0;
            return true;
        }
    }

    for (const ScreenTemplate& screen : kScreenTemplates) {
        g_matchTolerance = screen.tolerance;
        if (!FindTemplateInSnapshot(hwnd, screen.id, area, hit)) continue;
        g_lastFoundPoint = hit;
        anchorX = hit.x + screen.anchorOffset.x;
        anchorY = hit.y + screen.anchorOffset.y;
        LayoutButtonRects();
        g_screenMode = screen.mode;
        g_gameFound = 1;
        g_matchTolerance = 0;
        return true;
    }
    return notLocated();
}
