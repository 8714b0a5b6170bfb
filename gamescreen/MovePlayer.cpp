// The move player: presses the screen's button or plays the found swap as two single clicks,
// first on the from gem, then on the to gem, with a pause that keeps the user interface alive
// between actions.
#include "gamescreen/MovePlayer.h"

#include "autoplay/AutomationFlags.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/InputRoutines.h"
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

}  // namespace

void MoveMouseAbsolute(int32_t x, int32_t y)
{
    SendMouse(kMouseMoveAbsolute, AbsoluteMouseCoordinate(x, GetSystemMetrics(SM_CXSCREEN)),
              AbsoluteMouseCoordinate(y, GetSystemMetrics(SM_CYSCREEN)));
}

bool ClickInRect(HWND window, RECT box, int button, bool restoreCursor, bool doubleClick, uint32_t waitBeforeRestoreMs,
                 uint32_t waitAfterMoveMs)
{
    const int physical = PhysicalButton(button, GetSystemMetrics(SM_SWAPBUTTON) != 0);
    // A box without width or height has no point to pick.
    if (!BoxIsClickable(box)) return false;
    POINT target = RandomPointInBox(box, [] { return std::rand(); });
    if (!IsWindow(window)) return false;
    POINT saved{};
    if (restoreCursor) GetCursorPos(&saved);
    // A window that went away since the test above gives no screen position to click at.
    if (!TryWindowToScreen(window, target)) return false;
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
            const GemPoint points[2] = {g_hintMove.from.Load(), g_hintMove.to.Load()};
            for (const GemPoint& p : points) {
                if (p.x == -1 && p.y == -1) continue;
                const RECT box{p.x - kGemClickHalfSide, p.y - kGemClickHalfSide, p.x + kGemClickHalfSide,
                               p.y + kGemClickHalfSide};
                if (BoxInWindow(hwnd, box))
                    ClickInRectOnce(hwnd, box, kPrimaryButton, true, kRestoreWaitMs, kMoveWaitMs);
            }
        } else if (code >= 0 && code < kButtonRectCount) {
            // Codes without a rectangle of their own click nothing.
            if (BoxInWindow(hwnd, buttonRect[code]))
                ClickInRectOnce(hwnd, buttonRect[code], kPrimaryButton, true, kRestoreWaitMs, kMoveWaitMs);
        }
        if (i + 1 < n) WaitPumping(static_cast<uint32_t>(g_playSpeed * kPauseStepMs));
    }
    return true;
}
