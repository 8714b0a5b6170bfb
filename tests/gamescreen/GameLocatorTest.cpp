// The locator on the stand-in game: each screen from the sub-areas that hold it and from the
// tracking square, a window moved or resized between beats, the end-of-game button in the left
// third, the zoom reset, the Chrome and Edge resizes, the held button and bad windows.
#include "GameScreenTestSupport.h"

#include "gamescreen/InputRoutines.h"
#include "gamescreen/SnapshotReads.h"
#include "gamescreen/WindowDiscovery.h"
#include "imaging/Capture.h"
#include "standin/core/Templates.h"

#include <gtest/gtest.h>

#include <string>

using namespace gstest;

namespace {

class GameLocator : public ::testing::Test {
protected:
    void SetUp() override { ResetScreenReader(); }
    void TearDown() override { ResetScreenReader(); }
};

// The window point where the stand-in draws the centre of a template's match.
POINT TemplateCentre(int id, standin::Point offset)
{
    const standin::TemplateCut* cut = standin::FindTemplateCut(id);
    return cut ? WindowPointOf(cut->centre, offset) : POINT{-1, -1};
}

bool SameRect(RECT a, RECT b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(RECT r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

struct ScreenCase {
    const char* screen;
    standin::Point offset;
    int area;          // the sub-area that holds the screen's template
    int templateId;    // the template that locates it
    ScreenMode mode;
    int position;      // its screen-state position; -1 for the board
    int buttonId;      // the template its button finder finds; 0 for none
};

const ScreenCase kScreenCases[] = {
    {"level", {0, 0}, 1, 994, kModeScreen1, 1, 995},
    {"level", {460, 0}, 2, 994, kModeScreen1, 1, 995},
    {"message", {200, 0}, 5, 177, kModeScreen2, 2, 178},
    {"board", {0, 0}, 4, 157, kModeBoard, -1, 0},
    {"board", {0, 0}, 3, 182, kModeBoard, -1, 0},
    {"end", {0, 0}, 4, 998, kModeEndOfGame, 4, 998},
    {"end", {0, -80}, 6, 998, kModeEndOfGame, 4, 998},
    {"title", {0, 0}, 3, 171, kModeScreen5, 0, 172},
    {"title", {0, -110}, 6, 171, kModeScreen5, 0, 172},
    {"reward", {0, 0}, 3, 174, kModeScreen6, 3, 175},
};

// The stand-in showing a screen; the end screen is reached by a one-second game.
std::string ArgsFor(const ScreenCase& c)
{
    std::string args = "--pos 20,20 ";
    args += std::string(c.screen) == "end" ? "--screens board --seconds 1" : std::string("--screens ") + c.screen;
    if (c.offset.x || c.offset.y) args += " --offset " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
    return args;
}

// Every template the reader searches is built in by its id, at the size of its cut.
TEST_F(GameLocator, EveryTemplateIsBuiltInAtItsSize)
{
    ASSERT_EQ(standin::TemplateCuts().size(), 18u);
    for (const standin::TemplateCut& cut : standin::TemplateCuts()) {
        SCOPED_TRACE(cut.id);
        const OwnedBitmap bitmap = LoadBitmapResource(static_cast<uint16_t>(cut.id));
        ASSERT_TRUE(bitmap);
        const BitmapSize size = GetBitmapSize(bitmap.Get());
        EXPECT_EQ(size.width, cut.width);
        EXPECT_EQ(size.height, cut.height);
    }
}

TEST_F(GameLocator, EachScreenIsFoundFromItsSubAreaAndThenTracked)
{
    for (const ScreenCase& c : kScreenCases) {
        SCOPED_TRACE(std::string(c.screen) + " in area " + std::to_string(c.area));
        ResetScreenReader();
        GameProcess game(ArgsFor(c), "locator-screens.jsonl");
        ASSERT_TRUE(game.Started());
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.ShowInFront(c.screen, c.offset));

        GameScreen screen;
        POINT expected = TemplateCentre(c.templateId, c.offset);
        if (c.templateId == 182) expected = POINT{expected.x + 86, expected.y + 109};
        // The area before it finds nothing; the pass that searches it finds the screen.
        g_searchArea = c.area - 1;
        ASSERT_TRUE(screen.LocateGame());
        EXPECT_EQ(g_searchArea, c.area);
        EXPECT_EQ(g_screenMode, c.mode);
        EXPECT_EQ(screen.anchorX, expected.x);
        EXPECT_EQ(screen.anchorY, expected.y);
        EXPECT_TRUE(screen.IsLocated());
        RECT laid[kButtonRectCount];
        LayoutButtonRectsFrom(expected.x, expected.y, laid);
        for (int k = 0; k < kButtonRectCount; ++k) EXPECT_TRUE(SameRect(screen.buttonRect[k], laid[k])) << k;

        // The next pass tracks the last hit, and the reading marks the screen's button.
        ASSERT_TRUE(screen.LocateGame());
        EXPECT_EQ(g_searchArea, kTrackingArea);
        const ScreenState state = screen.AnalyseScreen();
        EXPECT_EQ(g_searchArea, kTrackingArea);
        EXPECT_EQ(g_screenMode, c.mode);
        EXPECT_EQ(screen.anchorX, expected.x);
        EXPECT_EQ(screen.anchorY, expected.y);
        std::string marked = kSevenDots;
        if (c.position >= 0) marked[c.position] = kScreenShowing;
        EXPECT_EQ(state, marked);
        EXPECT_EQ(g_newestBoard.size(), c.mode == kModeBoard ? 64u : 0u);

        const POINT b = TemplateCentre(c.buttonId, c.offset);
        RECT button{};
        switch (c.mode) {
        case kModeScreen5: button = RECT{b.x + 3, b.y - 61, b.x + 91, b.y + 15}; break;
        case kModeScreen1: button = RECT{b.x - 20, b.y - 13, b.x + 101, b.y + 12}; break;
        case kModeScreen2: button = laid[2]; break;
        case kModeScreen6: button = RECT{b.x - 10, b.y - 10, b.x + 82, b.y + 11}; break;
        case kModeEndOfGame: button = RECT{b.x + 30, b.y - 12, b.x + 152, b.y + 15}; break;
        default: break;
        }
        if (c.position >= 0) {
            EXPECT_TRUE(SameRect(screen.buttonRect[c.position], button)) << Describe(screen.buttonRect[c.position]);
        }
        if (c.mode == kModeScreen1) {
            EXPECT_TRUE(SameRect(screen.buttonRect[0], screen.buttonRect[1]));
        }
        if (c.mode == kModeBoard) {
            EXPECT_TRUE(SameRect(g_boardRect, BoardPictureRect(expected.x, expected.y)));
        }
        EXPECT_TRUE(SameRect(screen.buttonRect[5], kUnusedButtonRect));
        EXPECT_TRUE(SameRect(screen.buttonRect[6], kUnusedButtonRect));
    }
}

TEST_F(GameLocator, AWindowMovedOrResizedBetweenBeatsIsFoundAgain)
{
    // Not a browser, so that the locator leaves its size alone.
    GameProcess game("--pos 20,20 --class StandinBrowser --screens board --seconds 0", "locator-moved.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("board"));
    GameScreen screen;
    // The first pass of a run searches area 1.
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_EQ(g_searchArea, 1);
    ASSERT_TRUE(LocateWithin(screen));
    const POINT anchor{screen.anchorX, screen.anchorY};
    ASSERT_TRUE(screen.LocateGame());
    ASSERT_EQ(g_searchArea, kTrackingArea);

    // Moved: the window coordinates stay, so tracking goes on.
    SetWindowPos(window, nullptr, 57, 43, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitScreenShown(window, "board"));
    ASSERT_TRUE(screen.LocateGame());
    EXPECT_EQ(g_searchArea, kTrackingArea);
    EXPECT_EQ(screen.anchorX, anchor.x);
    EXPECT_EQ(screen.anchorY, anchor.y);

    // One pixel wider: the next pass starts the rotation over at area 1, and it finds the game
    // again within the six areas.
    RECT wr;
    GetWindowRect(window, &wr);
    SetWindowPos(window, nullptr, 0, 0, wr.right - wr.left + 1, wr.bottom - wr.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(game.WaitFor("\"event\":\"resize\""));
    ASSERT_TRUE(WaitScreenShown(window, "board"));
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_EQ(g_searchArea, 1);
    EXPECT_TRUE(LocateWithin(screen, 6));
    EXPECT_EQ(screen.anchorX, anchor.x);
    EXPECT_EQ(screen.anchorY, anchor.y);
}

// The end-of-game button edge at x = w/3 - 1 lies in the left third; at w/3 it does not. The
// window is 856 wide: its third is 285, and the button edge stands at 560 + the offset.
TEST_F(GameLocator, TheEndButtonInTheLeftThird)
{
    const struct {
        int offset;
        uint8_t atLeft;
    } cases[] = {{-276, 1}, {-275, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        ResetScreenReader();
        GameProcess game("--pos 20,20 --screens board --seconds 1 --offset " + std::to_string(c.offset) + ",0",
                         "locator-left.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.ShowInFront("end", {c.offset, 0}));
        GameScreen screen;
        ASSERT_TRUE(LocateWithin(screen));
        EXPECT_EQ(g_screenMode, kModeEndOfGame);
        EXPECT_EQ(screen.anchorX, 560 + c.offset);
        EXPECT_EQ(g_endButtonAtLeft, c.atLeft);
    }
}

// The end-of-game button at the window's right edge: its label strip lies beyond the window.
// Pixels that no screen showed must not pass for that strip, so the screen is not taken for
// the end of a game (and nothing else is found there).
TEST_F(GameLocator, AnEndScreenCutAtTheWindowEdgeIsNotTheEndOfAGame)
{
    GameProcess game("--pos 20,20 --screens board --seconds 1 --offset 256,0", "locator-cut.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("end", {256, 0}));
    GameScreen screen;
    g_searchArea = 3;  // the next pass searches area 4, which holds the button edge
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_EQ(g_searchArea, 4);
    EXPECT_EQ(g_screenMode, kModeNone);
    EXPECT_EQ(g_lastFoundPoint.x, 816);
    EXPECT_EQ(g_lastFoundPoint.y, 420);
    EXPECT_FALSE(screen.IsLocated());
}

// Ctrl+0 goes to a new game window once, on the first pass at least 3 s after the change in
// which the game is in front; never while another window is in front.
TEST_F(GameLocator, TheZoomResetIsSentOncePerWindowChangeWithTheGameInFront)
{
    TestWindowOptions frontOptions;
    frontOptions.title = "In front";
    frontOptions.rect = RECT{1100, 850, 100, 100};  // too small to be a candidate
    TestWindow front(frontOptions);
    for (const char* args : {"--pos 20,20 --screens title", "--pos 30,30 --screens level"}) {
        SCOPED_TRACE(args);
        ResetScreenReader();
        GameProcess game(args, "locator-zoom.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.WaitFor("\"event\":\"screen\""));
        ASSERT_TRUE(Foreground(window));
        GameScreen screen;
        screen.LocateGame();
        EXPECT_EQ(g_zoomResetPending, 1);
        // In front, but the window changed just now.
        screen.LocateGame();
        EXPECT_EQ(g_zoomResetPending, 1);

        // Long after the change, with another window in front.
        ASSERT_TRUE(Foreground(front.Get()));
        g_windowChangeTick = GetTickCount() - 60000;
        for (int pass = 0; pass < 3; ++pass) {
            screen.LocateGame();
            EXPECT_EQ(g_zoomResetPending, 1);
        }
        // The game comes to the front: one reset.
        ASSERT_TRUE(Foreground(window));
        screen.LocateGame();
        EXPECT_EQ(g_zoomResetPending, 0);
        ASSERT_TRUE(game.WaitFor("\"event\":\"zoom_reset\""));
        for (int pass = 0; pass < 3; ++pass) screen.LocateGame();

        // A right click on the page comes after any key sent before it: once it is logged,
        // every reset that was sent has been logged.
        RECT wr;
        GetWindowRect(window, &wr);
        PointerTo(wr.left + 300, wr.top + 300);
        PressRight(true);
        PressRight(false);
        ASSERT_TRUE(game.WaitFor("\"button\":\"right\""));
        EXPECT_EQ(game.Count("\"event\":\"zoom_reset\""), 1);
    }
}

// Only browsers get the key: an Edge-hosted page does, a window of another class does not.
TEST_F(GameLocator, TheZoomResetKeyGoesOnlyToBrowsers)
{
    const struct {
        const char* args;
        int resets;
    } cases[] = {{"--host edge --screens title", 1}, {"--class StandinBrowser --screens title", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ResetScreenReader();
        GameProcess game(std::string("--pos 20,20 ") + c.args, "locator-zoom-class.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));
        ASSERT_TRUE(Foreground(window));
        GameScreen screen;
        screen.LocateGame();
        g_windowChangeTick = GetTickCount() - 3000;
        screen.LocateGame();
        EXPECT_EQ(g_zoomResetPending, 0);
        RECT wr;
        GetWindowRect(window, &wr);
        PointerTo(wr.left + 300, wr.top + 300);
        PressRight(true);
        PressRight(false);
        ASSERT_TRUE(game.WaitFor("\"button\":\"right\""));
        EXPECT_EQ(game.Count("\"event\":\"zoom_reset\""), c.resets);
    }
}

// Chrome and Edge pages are brought to 848 pixels wide (600 high in Chrome, 520 rows below the
// page marker in Edge), one step per pass after a pass that saw the marker; a page already at
// its size, or a browser that is not resized, is left alone; the window keeps its place.
TEST_F(GameLocator, BrowserPagesAreResizedToTheirTarget)
{
    const struct {
        const char* args;
        std::vector<std::string> pages;  // the page sizes the resizes log, in order
    } cases[] = {
        {"--page 700x500", {"[853,600]", "[848,600]"}},
        {"--page 848x500", {"[853,600]", "[848,600]"}},
        {"--page 900x600", {"[848,600]"}},
        {"--page 848x600", {}},
        // The marker's first match within the fuzzy allowance stands one row above where it is
        // drawn (centre 20 rows into the page), so the target is 540 rows.
        {"--host edge --page 700x500", {"[853,540]", "[848,540]"}},
        {"--host edge --page 848x540", {}},
        {"--class ApplicationFrameWindow --page 700x500", {}},
        {"--class MozillaWindowClass --page 700x500", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ResetScreenReader();
        GameProcess game(std::string("--pos 40,30 --screens title ") + c.args, "locator-resize.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));
        ASSERT_TRUE(Foreground(window));
        GameScreen screen;
        for (int pass = 0; pass < 12; ++pass) {
            // Each pass reads the page as painted at the window's present size.
            ASSERT_TRUE(PumpUntil([&] { return ShowsPageMarker(window); }));
            screen.LocateGame();
        }
        // SetWindowPos waits for the window to take the size, so the log is complete by now.
        const std::string log = game.Log();
        EXPECT_EQ(CountOf(log, "\"event\":\"resize\""), static_cast<int>(c.pages.size())) << log;
        size_t at = 0;
        for (const std::string& page : c.pages) {
            at = log.find("\"page\":" + page, at);
            EXPECT_NE(at, std::string::npos) << page;
            if (at == std::string::npos) break;
            ++at;
        }
        RECT wr;
        GetWindowRect(window, &wr);
        EXPECT_EQ(wr.left, 40);
        EXPECT_EQ(wr.top, 30);
        if (std::string(c.args).find("edge") != std::string::npos) {
            EXPECT_EQ(g_pageMarkerPoint.y - standin::kTopBarHeight, 20);
        }
    }
}

// The resize step measures the page child, and only a page that holds the point where the last
// pass saw the page marker is the game's. A window minimised since that pass, or a page child
// shrunk to 1 x 1 (as the stand-in's is while minimised, and for a moment after a restore), is
// left alone; the page proper is resized exactly as before.
TEST_F(GameLocator, TheResizeStepTrustsOnlyThePageThatHoldsTheMarker)
{
    enum class Change { None, PageShrunk, Minimised };
    const struct {
        const char* what;
        const char* args;
        Change change;
        const char* page;  // the page size the resize logs; null for no resize
    } cases[] = {
        {"chrome page proper", "--page 848x500", Change::None, "[853,600]"},
        {"edge page proper", "--host edge --page 700x500", Change::None, "[853,540]"},
        {"chrome page shrunk", "--page 848x500", Change::PageShrunk, nullptr},
        {"edge page shrunk", "--host edge --page 700x500", Change::PageShrunk, nullptr},
        {"chrome window minimised", "--page 848x500", Change::Minimised, nullptr},
        {"edge window minimised", "--host edge --page 700x500", Change::Minimised, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreenReader();
        GameProcess game(std::string("--pos 40,30 --screens title ") + c.args, "locator-resize-step.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));
        ASSERT_TRUE(Foreground(window));
        ASSERT_TRUE(PumpUntil([&] { return ShowsPageMarker(window); }));
        GameScreen screen;
        screen.LocateGame();
        ASSERT_EQ(g_pageMarkerSeen, 1);
        HWND page = game.Page();
        ASSERT_NE(page, nullptr);
        RECT before;
        GetWindowRect(window, &before);
        if (c.change == Change::PageShrunk) {
            SetWindowPos(page, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (c.change != Change::None) {
            PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ASSERT_TRUE(PumpUntil([&] { return IsIconic(window) != 0; }));
            ASSERT_TRUE(game.WaitFor("\"page\":[1,1]"));
        }
        const int resizes = game.Count("\"event\":\"resize\"");
        RECT untouched;
        GetWindowRect(window, &untouched);
        ResizeBrowserPage(window);
        // SetWindowPos waits for the window to take the size, so the log is complete by now.
        const std::string log = game.Log();
        EXPECT_EQ(CountOf(log, "\"event\":\"resize\""), resizes + (c.page ? 1 : 0)) << log;
        if (c.page) {
            EXPECT_NE(log.find(std::string("\"page\":") + c.page, log.rfind("\"event\":\"resize\"")),
                      std::string::npos)
                << log;
            continue;
        }
        // The window's rectangle (minimised: its icon's) is untouched; restored, it has the size
        // it had.
        RECT now;
        GetWindowRect(window, &now);
        EXPECT_TRUE(SameRect(now, untouched)) << Describe(now);
        if (IsIconic(window)) {
            PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
            ASSERT_TRUE(PumpUntil([&] { return !IsIconic(window); }));
        }
        RECT after;
        GetWindowRect(window, &after);
        EXPECT_TRUE(SameRect(after, before)) << Describe(after);
    }
}

// While the primary button is held, a pass answers the previous result and touches nothing.
TEST_F(GameLocator, AHeldPrimaryButtonFreezesThePass)
{
    GameProcess game("--pos 20,20 --screens level", "locator-held.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("level"));
    TestWindowOptions padOptions;
    padOptions.title = "";
    padOptions.rect = RECT{1000, 800, 120, 120};
    TestWindow pad(padOptions);
    GameScreen screen;
    ASSERT_TRUE(LocateWithin(screen));
    const ScreenState before = screen.AnalyseScreen();
    ASSERT_EQ(before, ".X.....");
    const HBITMAP snapshot = g_windowSnapshot.Get();
    const int32_t area = g_searchArea;

    PointerTo(1060, 860);
    PressLeft(true);
    ASSERT_TRUE(PumpUntil([] { return IsMouseButtonDown(kPrimaryButton); }));
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(screen.LocateGame());
        EXPECT_EQ(g_screenMode, kModeNone);
        EXPECT_EQ(g_searchArea, area);
        EXPECT_EQ(g_windowSnapshot.Get(), snapshot);
        EXPECT_TRUE(screen.IsLocated());
    }
    g_lastScreenState = "....X..";
    EXPECT_EQ(screen.AnalyseScreen(), "....X..");
    PressLeft(false);
    ASSERT_TRUE(PumpUntil([] { return !IsMouseButtonDown(kPrimaryButton); }));
    EXPECT_EQ(screen.AnalyseScreen(), ".X.....");
}

// Windows that cannot show the game: smaller than the templates, of no size at all, and one
// that goes away between its discovery and the snapshot. None is located; nothing is clicked.
TEST_F(GameLocator, BadWindowsAreNotLocated)
{
    for (const RECT rect : {RECT{1000, 700, 8, 8}, RECT{1000, 700, 0, 0}}) {
        SCOPED_TRACE(rect.right);
        ResetScreenReader();
        TestWindowOptions o;
        o.title = "Tiny";
        o.rect = rect;
        TestWindow tiny(o);
        g_cachedGameWindow = tiny.Get();
        GameScreen screen;
        for (int pass = 0; pass < 7; ++pass) {
            EXPECT_FALSE(screen.LocateGame());
            EXPECT_EQ(screen.hwnd, tiny.Get());
            EXPECT_FALSE(screen.IsLocated());
            EXPECT_EQ(g_screenMode, kModeNone);
        }
        EXPECT_EQ(screen.AnalyseScreen(), kSevenDots);
        g_hintMove.from.Store(GemPoint{2, 2});
        g_hintMove.to.Store(GemPoint{4, 4});
        const POINT cursor = CursorNow();
        EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        EXPECT_TRUE(tiny.buttons.empty());
        EXPECT_EQ(CursorNow().x, cursor.x);
        EXPECT_EQ(CursorNow().y, cursor.y);
    }

    // The resize of the second pass closes the window; without that cue the same pass finds the
    // board (area 4 holds its frame rivet).
    for (const bool vanish : {false, true}) {
        SCOPED_TRACE(vanish);
        ResetScreenReader();
        GameProcess game(std::string("--pos 20,20 --page 700x500 --screens board --seconds 0") +
                             (vanish ? " --close-on resize" : ""),
                         "locator-vanish.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.ShowInFront("board"));
        GameScreen screen;
        EXPECT_FALSE(screen.LocateGame());
        ASSERT_EQ(g_pageMarkerSeen, 1);
        g_searchArea = 3;
        g_endButtonAtLeft = 1;
        EXPECT_EQ(screen.LocateGame(), !vanish);
        EXPECT_EQ(screen.IsLocated(), !vanish);
        if (!vanish) continue;
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(g_screenMode, kModeNone);
        // Nothing was seen in the pass that lost the window: the next pass resizes nothing.
        EXPECT_EQ(g_pageMarkerSeen, 0);
        EXPECT_EQ(g_endButtonAtLeft, 0);
        EXPECT_EQ(screen.anchorX, 0);
        EXPECT_EQ(screen.anchorY, 0);
        EXPECT_TRUE(game.WaitForExit());
        EXPECT_EQ(game.Count("\"event\":\"close\",\"cue\":\"resize\""), 1);
        g_hintMove.from.Store(GemPoint{100, 100});
        g_hintMove.to.Store(GemPoint{140, 100});
        const POINT cursor = CursorNow();
        EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        EXPECT_EQ(CursorNow().x, cursor.x);
        EXPECT_EQ(CursorNow().y, cursor.y);
    }
}

void FillBitmap(HBITMAP bitmap, COLORREF colour)
{
    BITMAP size{};
    GetObject(bitmap, sizeof size, &size);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, size.bmWidth, size.bmHeight};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// The reads see the snapshot through a picture known by the snapshot's handle. A game screen that
// goes takes its picture with it: a later snapshot given the same handle value (here the same
// bitmap, painted anew) is read afresh, never as the old picture.
TEST_F(GameLocator, ASnapshotHandleUsedAgainIsReadAfresh)
{
    const COLORREF red = RGB(200, 30, 30), green = RGB(30, 200, 30);
    const RECT all{0, 0, 39, 29};
    const HWND game = nullptr;  // any window but the desktop reads the snapshot
    HBITMAP bitmap = nullptr;
    {
        GameScreen screen;
        InstallSnapshot(standin::Image(40, 30, standin::MakeRgb(200, 30, 30)));
        ASSERT_EQ(CountInSnapshot(game, red, all, 0), 40 * 30);
        bitmap = g_windowSnapshot.Detach();
    }
    FillBitmap(bitmap, green);
    g_windowSnapshot.Reset(bitmap);
    EXPECT_EQ(CountInSnapshot(game, green, all, 0), 40 * 30);
    EXPECT_EQ(CountInSnapshot(game, red, all, 0), 0);
}

}  // namespace
