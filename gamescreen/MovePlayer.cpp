// The move player: presses the screen's button or plays the found swap as two single clicks,
// first on the from gem, then on the to gem, with a pause that keeps the user interface alive
// between actions.
#include "gamescreen/MovePlayer.h"

#include "autoplay/AutomationFlags.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/InputRoutines.h"
#include "gamescreen/WindowDiscovery.h"
#include "ui/Settings.h"

#include <cstdlib>

namespace {

constexpr int32_t kGemClickHalfSide = 3;
constexpr uint32_t kRestoreWaitMs = 20;
constexpr uint32_t kMoveWaitMs = 0;
constexpr uint32_t kDoubleClickGapMs = 10;
constexpr int kHoldMinimumMs = 8;
constexpr int kHoldSpreadMs = 8;
constexpr ActionCode kEndOfGameButton = 4;

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void PressAndRelease(MouseButtonFlags flags)
{
    SendMouse(flags.down);
    Sleep(static_cast<DWORD>(kHoldMinimumMs + std::rand() % kHoldSpreadMs));
    SendMouse(flags.up);
}

// Both corners of the box lie in the window (far edges included), so every point a click can
// pick, up to right - 1 and bottom - 1, lies on the window.
bool BoxInWindow(HWND window, RECT box)
{
    return PointInWindow(window, box.left, box.top) && PointInWindow(window, box.right, box.bottom);
}

// The screen point that a click at the window point lands on; false when the window's rectangle
// cannot be read or another window stands over that point and would take the click.
bool ScreenPointOnWindow(HWND window, POINT point, POINT& screen)
{
    screen = point;
    if (!TryWindowToScreen(window, screen)) return false;
    return TopLevelAncestor(WindowFromPoint(screen)) == window;
}

POINT RandomPointIn(RECT box) { return RandomPointInBox(box, [] { return std::rand(); }); }

}  // namespace

void MoveMouseAbsolute(int32_t x, int32_t y)
{
    SendMouse(kMouseMoveAbsolute, AbsoluteMouseCoordinate(x, GetSystemMetrics(SM_CXSCREEN)),
              AbsoluteMouseCoordinate(y, GetSystemMetrics(SM_CYSCREEN)));
}

bool ClickInRect(HWND window, RECT box, int button, bool restoreCursor, bool doubleClick, uint32_t waitBeforeRestoreMs,
                 uint32_t waitAfterMoveMs)
{
    // A box without width or height has no point to pick.
    if (!BoxIsClickable(box)) return false;
    return ClickAtPoint(window, RandomPointIn(box), button, restoreCursor, doubleClick, waitBeforeRestoreMs,
                        waitAfterMoveMs);
}

bool ClickAtPoint(HWND window, POINT point, int button, bool restoreCursor, bool doubleClick,
                  uint32_t waitBeforeRestoreMs, uint32_t waitAfterMoveMs)
{
    const int physical = PhysicalButton(button, GetSystemMetrics(SM_SWAPBUTTON) != 0);
    if (!IsWindow(window)) return false;
    // The click goes to whatever window is under the pointer: a window over the game (always on
    // top, as a video or a chat is, or one of our own dialogs) would take it.
    POINT target{};
    if (!ScreenPointOnWindow(window, point, target)) return false;
    POINT saved{};
    if (restoreCursor) GetCursorPos(&saved);
    MoveMouseAbsolute(target.x, target.y);
    Sleep(waitAfterMoveMs);
    const MouseButtonFlags flags = ButtonFlags(physical);
    PressAndRelease(flags);
    if (doubleClick) {
        Sleep(kDoubleClickGapMs);
        PressAndRelease(flags);
    }
    if (restoreCursor) {
        Sleep(waitBeforeRestoreMs);
        MoveMouseAbsolute(saved.x, saved.y);
    }
    return true;
}

bool PointReachesWindow(HWND window, POINT point)
{
    POINT screen{};
    return IsWindow(window) && ScreenPointOnWindow(window, point, screen);
}

bool ClickInRectOnce(HWND window, RECT box, int button, bool restoreCursor, uint32_t waitBeforeRestoreMs,
                     uint32_t waitAfterMoveMs)
{
    return ClickInRect(window, box, button, restoreCursor, false, waitBeforeRestoreMs, waitAfterMoveMs);
}

bool GameScreen::PlayActions(const ActionList& actions)
{
    if (!IsLocated() || IsMouseButtonDown(kPrimaryButton)) return true;
    const size_t n = actions.size();
    for (size_t i = 0; i < n; ++i) {
        const ActionCode code = actions[i];
        if (!g_autoPlay) return true;
        if (!g_alwaysPlayAgain && code == kEndOfGameButton && !g_playHintMode) return true;
        if (!IsForeground()) return true;
        if (code == kActionPlayMove) {
            // Both points are picked and tested before either is clicked: half a swap would leave a
            // gem selected, and the next click would complete a swap nobody chose.
            const GemPoint gems[2] = {g_hintMove.from.Load(), g_hintMove.to.Load()};
            POINT points[2]{};
            bool picked[2] = {false, false};
            bool covered = false;
            for (int k = 0; k < 2; ++k) {
                const GemPoint& p = gems[k];
                if (p.x == -1 && p.y == -1) continue;
                const RECT box{p.x - kGemClickHalfSide, p.y - kGemClickHalfSide, p.x + kGemClickHalfSide,
                               p.y + kGemClickHalfSide};
                // A box reaching outside the window skips its own point only.
                if (!BoxInWindow(hwnd, box)) continue;
                points[k] = RandomPointIn(box);
                picked[k] = true;
                if (!PointReachesWindow(hwnd, points[k])) covered = true;
            }
            for (int k = 0; k < 2 && !covered; ++k)
                if (picked[k]) ClickAtPoint(hwnd, points[k], kPrimaryButton, true, false, kRestoreWaitMs, kMoveWaitMs);
        } else if (code >= 0 && code < kButtonRectCount) {
            // Codes without a rectangle of their own click nothing.
            if (BoxInWindow(hwnd, buttonRect[code]))
                ClickInRectOnce(hwnd, buttonRect[code], kPrimaryButton, true, kRestoreWaitMs, kMoveWaitMs);
        }
        if (i + 1 < n) WaitPumping(static_cast<uint32_t>(g_playSpeed * kPauseStepMs));
    }
    return true;
}
