// Screen state: one reading of the game as seven characters. On the board screen the board is
// read and pictured; on every other screen that screen's button is looked for near the anchor,
// its position marked and its click rectangle narrowed to the button found.
#include "gamescreen/GameScreen.h"

#include "gamescreen/InputRoutines.h"
#include "gamescreen/SnapshotReads.h"
#include "imaging/Capture.h"
#include "imaging/ImageOps.h"
#include "resources/TemplateIds.h"

// These define the screen reader's globals that GameScreen.h declares.
std::string g_blankScreenState;
ScreenState g_lastScreenState;
RECT g_boardRect{0, 0, 0, 0};
CTransBmp g_boardImage;

// Every picture starts empty. CaptureButtonImages fills each entry.
std::array<CTransBmp, kButtonImageCount> InitButtonImages() { return {}; }
std::array<CTransBmp, kButtonImageCount> g_buttonImages = InitButtonImages();

namespace {

// Each screen's button has its own tolerance, and the end-of-game edge is the loosest at 50.
constexpr int32_t kMode5ButtonTolerance = 30;
constexpr int32_t kMode1ButtonTolerance = 25;
constexpr int32_t kMode2ButtonTolerance = 25;
constexpr int32_t kMode6ButtonTolerance = 35;
constexpr int32_t kEndButtonTolerance = 50;

// Screen-state positions of the screens' buttons.
constexpr int kMode5Position = 0;
// State position k, buttonRect[k] and g_buttonImages[k] share one index, because
// CaptureButtonImages reads all three with the same k.
constexpr int kMode1Position = 1;
constexpr int kMode2Position = 2;
constexpr int kMode6Position = 3;
constexpr int kEndOfGamePosition = 4;

// The dialog's seven dots, or seven of our own until it has made them.
const std::string& BlankScreenState()
{
    static const std::string sevenDots = kSevenDots;
    // A dialog string shorter than kScreenStateLength is not used.
    return g_blankScreenState.size() >= static_cast<size_t>(kScreenStateLength) ? g_blankScreenState : sevenDots;
}

}  // namespace

ScreenState GameScreen::AnalyseScreen()
{
    // When the game is not located, a blank state is returned and g_lastScreenState keeps its old
    // reading.
    if (!LocateGame()) return BlankScreenState();
    if (g_lastScreenState.empty()) g_lastScreenState = BlankScreenState();
    // While the primary button is held, the previous reading is returned, and neither the board
    // nor the buttons are read again.
    if (IsMouseButtonDown(kPrimaryButton)) return g_lastScreenState;
    // Each reading starts from dots, so only the current screen's position can hold 'X'.
    g_lastScreenState = BlankScreenState();

    if (g_screenMode == kModeBoard) {
        ReadBoard();
        CaptureBoardImage(BoardPictureRect(anchorX, anchorY));
    } else {
        // Off the board screen the board is emptied, so a board from an earlier pass does not
        // stand in this reading.
        g_newestBoard.clear();
    }
    // The board screen and kModeNone set no position.
    switch (g_screenMode) {
    case kModeScreen1: g_lastScreenState[kMode1Position] = FindButtonMode1(); break;
    case kModeScreen2: g_lastScreenState[kMode2Position] = FindButtonMode2(); break;
    case kModeEndOfGame: g_lastScreenState[kEndOfGamePosition] = FindButtonMode4(); break;
    case kModeScreen5: g_lastScreenState[kMode5Position] = FindButtonMode5(); break;
    case kModeScreen6: g_lastScreenState[kMode6Position] = FindButtonMode6(); break;
    default: break;
    }
    CaptureButtonImages(g_lastScreenState);
    return g_lastScreenState;
}

char GameScreen::FindButtonMode5()
{
    POINT p{};
    // The search covers the current rectangle, which is then narrowed to the hit. For example, a
    // match at (400, 300) gives {403, 239, 491, 315} for the next search and click.
    if (!FindFirstTemplate(hwnd, {IDB_TEMPLATE_MODE5_BUTTON_1, IDB_TEMPLATE_MODE5_BUTTON_2, IDB_TEMPLATE_MODE5_BUTTON_3},
                           buttonRect[0], kMode5ButtonTolerance, p))
        return kScreenAbsent;
    buttonRect[0] = RECT{p.x + 3, p.y - 61, p.x + 91, p.y + 15};
    return kScreenShowing;
}

char GameScreen::FindButtonMode1()
{
    POINT p{};
    if (!FindFirstTemplate(hwnd, {IDB_TEMPLATE_MODE1_BUTTON}, buttonRect[1], kMode1ButtonTolerance, p))
        return kScreenAbsent;
    buttonRect[1] = RECT{p.x - 20, p.y - 13, p.x + 101, p.y + 12};
    // Screen 1's rectangle is also copied to entry 0, so the next screen-5 search looks there.
    buttonRect[0] = buttonRect[1];
    return kScreenShowing;
}

char GameScreen::FindButtonMode2()
{
    POINT p{};
    if (!FindFirstTemplate(hwnd, {IDB_TEMPLATE_MODE2_BUTTON_1, IDB_TEMPLATE_MODE2_BUTTON_2}, buttonRect[2],
                           kMode2ButtonTolerance, p))
        return kScreenAbsent;
    // Screen 2's rectangle is not narrowed. The click uses the searched rectangle.
    return kScreenShowing;
}

char GameScreen::FindButtonMode6()
{
    POINT p{};
    if (!FindFirstTemplate(hwnd, {IDB_TEMPLATE_MODE6_BUTTON_1, IDB_TEMPLATE_MODE6_BUTTON_2}, buttonRect[3],
                           kMode6ButtonTolerance, p))
        return kScreenAbsent;
    buttonRect[3] = RECT{p.x - 10, p.y - 10, p.x + 82, p.y + 11};
    return kScreenShowing;
}

char GameScreen::FindButtonMode4()
{
    // The search area is placed around the anchor. For example, an anchor at (500, 400) gives
    // {418, 334, 716, 486}.
    buttonRect[4] = RECT{anchorX - 82, anchorY - 66, anchorX + 216, anchorY + 86};
    // The shared tolerance is raised for these searches and put back to 0 before either return.
    g_matchTolerance = kEndButtonTolerance;
    POINT p{};
    bool found = false;
    // The first edge template found wins, and its centre stays in p.
    for (uint16_t id : {IDB_TEMPLATE_END_EDGE_1, IDB_TEMPLATE_END_EDGE_2, IDB_TEMPLATE_END_EDGE_3})
        if ((found = FindTemplateInSnapshot(hwnd, id, buttonRect[4], p))) break;
    const bool checked = found && EndOfGameChecks(hwnd, p, kEndButtonTolerance);
    g_matchTolerance = 0;
    if (!checked) return kScreenAbsent;
    buttonRect[4] = RECT{p.x + 30, p.y - 12, p.x + 152, p.y + 15};
    return kScreenShowing;
}

void GameScreen::CaptureButtonImages(const ScreenState& state)
{
    for (int k = 0; k < kButtonImageCount && k < static_cast<int>(state.size()); ++k) {
        // Each picture is captured only once, the first time its screen shows with no picture yet.
        if (state[k] != kScreenShowing || g_buttonImages[k].GetSafeHandle()) continue;
        OwnedBitmap capture;
        // A failed capture leaves the entry empty, so the next reading tries again.
        if (CaptureRegion(hwnd, buttonRect[k], capture, false) && capture) g_buttonImages[k].Attach(capture.Detach());
    }
}

void GameScreen::CaptureBoardImage(RECT rect)
{
    // The rectangle is stored even when the capture fails. The old picture is deleted either way,
    // so a failed capture leaves no picture.
    g_boardRect = rect;
    OwnedBitmap capture;
    const bool captured = CaptureRegion(hwnd, rect, capture, false) && capture;
    g_boardImage.DeleteObject();
    if (captured) g_boardImage.Attach(capture.Detach());
}
