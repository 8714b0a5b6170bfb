// The move player: swaps and button presses on the stand-in land in their targets and the
// pointer comes back; nothing is sent while the primary button is held (swapped buttons too);
// the game closing in the middle of a list ends it without a stray click; the pause serves
// the thread's messages; the click routine and the checks of each action on a recording window,
// and a window standing over part of it taking none of the clicks.
#include "GameScreenTestSupport.h"

#include "autoplay/AutomationFlags.h"
#include "gamescreen/InputRoutines.h"
#include "gamescreen/MovePlayer.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace gstest;

namespace {

const char kBoard[] =
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "GGRGBOPY";

struct LoggedClick {
    int x, y;
    std::string button, target, rest;
};

// Every click line of the log, in order.
std::vector<LoggedClick> Clicks(const std::string& log)
{
    std::vector<LoggedClick> clicks;
    const std::string key = "\"event\":\"click\",\"x\":";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        const size_t end = log.find('\n', at);
        const std::string line = log.substr(at, end - at);
        LoggedClick c;
        c.x = std::atoi(line.c_str() + key.size());
        c.y = std::atoi(line.c_str() + line.find("\"y\":") + 4);
        const size_t b = line.find("\"button\":\"") + 10;
        c.button = line.substr(b, line.find('"', b) - b);
        const size_t t = line.find("\"target\":\"") + 10;
        c.target = line.substr(t, line.find('"', t) - t);
        c.rest = line;
        clicks.push_back(c);
    }
    return clicks;
}

bool InBox(const LoggedClick& c, RECT box) { return c.x >= box.left && c.x < box.right && c.y >= box.top && c.y < box.bottom; }

RECT GemBox(const crystals& cell) { return RECT{cell.x - 3, cell.y - 3, cell.x + 3, cell.y + 3}; }

std::string CellText(int index) { return "[" + std::to_string(index / 8) + "," + std::to_string(index % 8) + "]"; }

class MovePlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScreenReader();
        std::srand(11);
    }
    void TearDown() override { ResetScreenReader(); }
};

// Sets the hint move to a legal swap of the board the stand-in shows, by the cells as read.
bool HintLegalSwap(const GameProcess& game, int* from, int* to)
{
    if (!FindLegalSwap(game.LastBoard(), from, to) || g_newestBoard.size() != 64) return false;
    const crystals& f = g_newestBoard[*from];
    const crystals& t = g_newestBoard[*to];
    g_hintMove.to.Store(GemPoint{t.x, t.y});
    g_hintMove.from.Store(GemPoint{f.x, f.y});
    return true;
}

TEST_F(MovePlayer, ASwapAndTheButtonsLandInTheirTargetsAndThePointerComesBack)
{
    const std::string board = WriteBoardFile("move-player-board.txt", kBoard);
    GameProcess game("--pos 20,20 --board " + board + " --screens board,reward --moves 1 --seconds 0",
                     "move-player-play.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("board"));
    GameScreen screen;
    ASSERT_TRUE(LocateWithin(screen));
    ASSERT_EQ(screen.AnalyseScreen(), kSevenDots);
    int from = 0, to = 0;
    ASSERT_TRUE(HintLegalSwap(game, &from, &to));
    const RECT fromBox = GemBox(g_newestBoard[from]), toBox = GemBox(g_newestBoard[to]);

    PointerTo(1200, 950);
    EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
    EXPECT_EQ(CursorNow().x, 1200);
    EXPECT_EQ(CursorNow().y, 950);
    ASSERT_TRUE(game.WaitFor("\"event\":\"swap\"")) << game.Log();
    std::vector<LoggedClick> clicks = Clicks(game.Log());
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(InBox(clicks[0], fromBox)) << clicks[0].rest;
    EXPECT_TRUE(InBox(clicks[1], toBox)) << clicks[1].rest;
    EXPECT_NE(clicks[0].rest.find("\"cell\":" + CellText(from)), std::string::npos) << clicks[0].rest;
    EXPECT_NE(clicks[1].rest.find("\"cell\":" + CellText(to)), std::string::npos) << clicks[1].rest;
    EXPECT_EQ(game.Count("\"legal\":true"), 1);

    // The end of the game, then the reward screen: their buttons.
    const struct {
        const char* screen;
        const char* state;
        ActionCode code;
    } buttons[] = {{"end", "....X..", 4}, {"reward", "...X...", 3}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.screen);
        ASSERT_TRUE(game.WaitFor(std::string("\"screen\":\"") + b.screen + "\"")) << game.Log();
        ASSERT_TRUE(WaitScreenShown(window, b.screen));
        ASSERT_TRUE(LocateWithin(screen));
        ASSERT_EQ(screen.AnalyseScreen(), b.state);
        const RECT target = screen.buttonRect[b.code];
        const size_t before = Clicks(game.Log()).size();
        EXPECT_TRUE(screen.PlayActions({b.code}));
        EXPECT_EQ(CursorNow().x, 1200);
        EXPECT_EQ(CursorNow().y, 950);
        ASSERT_TRUE(game.WaitFor(std::string("\"event\":\"button\",\"screen\":\"") + b.screen + "\"")) << game.Log();
        clicks = Clicks(game.Log());
        ASSERT_EQ(clicks.size(), before + 1);
        EXPECT_EQ(clicks.back().target, "button");
        EXPECT_TRUE(InBox(clicks.back(), target)) << clicks.back().rest;
    }
}

TEST_F(MovePlayer, NothingIsSentWhileThePrimaryButtonIsHeld)
{
    const std::string board = WriteBoardFile("move-player-held.txt", kBoard);
    GameProcess game("--pos 20,20 --board " + board + " --screens board --seconds 0", "move-player-held.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("board"));
    TestWindowOptions padOptions;
    padOptions.title = "";
    padOptions.rect = RECT{1000, 800, 150, 150};
    TestWindow pad(padOptions);
    GameScreen screen;
    ASSERT_TRUE(LocateWithin(screen));
    screen.AnalyseScreen();
    int from = 0, to = 0;
    ASSERT_TRUE(HintLegalSwap(game, &from, &to));
    ASSERT_TRUE(Foreground(window));

    // The primary button held by the user, with the buttons as they are and swapped.
    PointerTo(1075, 875);
    PressLeft(true);
    ASSERT_TRUE(PumpUntil([] { return IsMouseButtonDown(kPrimaryButton); }));
    EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
    EXPECT_EQ(CursorNow().x, 1075);
    PressLeft(false);
    ASSERT_TRUE(PumpUntil([] { return !IsMouseButtonDown(kPrimaryButton); }));
    {
        SwappedButtons swapped;
        ASSERT_TRUE(Foreground(window));
        PressRight(true);
        ASSERT_TRUE(PumpUntil([] { return IsMouseButtonDown(kPrimaryButton); }));
        EXPECT_FALSE(IsMouseButtonDown(kSecondaryButton));
        EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        EXPECT_EQ(CursorNow().x, 1075);
        PressRight(false);
        ASSERT_TRUE(PumpUntil([] { return !IsMouseButtonDown(kPrimaryButton); }));
        // The physical left button is then the secondary one, and holding it stops nothing.
        PressLeft(true);
        ASSERT_TRUE(PumpUntil([] { return IsMouseButtonDown(kSecondaryButton); }));
        EXPECT_FALSE(IsMouseButtonDown(kPrimaryButton));
        PressLeft(false);
        ASSERT_TRUE(PumpUntil([] { return !IsMouseButtonDown(kSecondaryButton); }));
    }
    // The button released: the swap is played.
    ASSERT_TRUE(Foreground(window));
    EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
    ASSERT_TRUE(game.WaitFor("\"event\":\"swap\"")) << game.Log();
    // Input is handled in order, so the clicks of the held attempts would have come first.
    const std::vector<LoggedClick> clicks = Clicks(game.Log());
    ASSERT_EQ(clicks.size(), 2u) << game.Log();
    EXPECT_EQ(clicks[0].button, "left");
    EXPECT_EQ(clicks[0].target, "cell");
    EXPECT_EQ(clicks[1].target, "cell");
    EXPECT_EQ(game.Count("\"legal\":true"), 1);
}

// The game closes after the second click of a two-code list: the pause between the codes sees
// it go, and the second code sends nothing (a window behind the game would get any click).
TEST_F(MovePlayer, TheGameClosingInTheMiddleOfAListEndsItWithoutAStrayClick)
{
    for (const int closeAfter : {2, 1}) {
        SCOPED_TRACE(closeAfter);
        ResetScreenReader();
        TestWindowOptions behindOptions;
        behindOptions.title = "";
        behindOptions.rect = RECT{20, 20, 856, 684};
        TestWindow behind(behindOptions);
        const std::string board = WriteBoardFile("move-player-close.txt", kBoard);
        GameProcess game("--pos 20,20 --board " + board + " --screens board --seconds 0 --close-on click:" +
                             std::to_string(closeAfter),
                         "move-player-close.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.ShowInFront("board"));
        GameScreen screen;
        ASSERT_TRUE(LocateWithin(screen));
        screen.AnalyseScreen();
        int from = 0, to = 0;
        ASSERT_TRUE(HintLegalSwap(game, &from, &to));
        PointerTo(1200, 950);
        TestWindowOptions tickerOptions;
        tickerOptions.title = "";
        tickerOptions.rect = RECT{1150, 20, 50, 50};
        tickerOptions.exStyle = WS_EX_NOACTIVATE;
        TestWindow ticker(tickerOptions);
        // The first tick inside the pause waits until the game has gone.
        bool waited = false;
        ticker.StartTicks([&] {
            if (!waited) WaitForSingleObject(game.Process(), kEventWaitMs);
            waited = true;
        });
        ASSERT_TRUE(Foreground(window));
        if (closeAfter == 2) {
            EXPECT_TRUE(screen.PlayActions({kActionPlayMove, kActionPlayMove}));
            EXPECT_GT(ticker.ticks, 0);
            EXPECT_TRUE(behind.buttons.empty());
        } else {
            // Closed between the two clicks of one swap: no crash, the pointer restored.
            EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        }
        EXPECT_EQ(CursorNow().x, 1200);
        EXPECT_EQ(CursorNow().y, 950);
        ASSERT_TRUE(game.WaitForExit());
        EXPECT_EQ(game.Count("\"event\":\"close\",\"cue\":\"click\""), 1);
        EXPECT_EQ(static_cast<int>(Clicks(game.Log()).size()), closeAfter);
        // Nothing more: the game is not located any longer, and nothing is played.
        EXPECT_FALSE(screen.LocateGame());
        EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        Pump(50);
        if (closeAfter == 2) {
            EXPECT_TRUE(behind.buttons.empty());
        }
    }
}

// A window of the test's own stands in for the game: it records every button message.
class RecordedGame : public MovePlayer {
protected:
    void SetUp() override
    {
        MovePlayer::SetUp();
        TestWindowOptions o;
        o.title = "Recording game";
        o.rect = RECT{300, 300, 400, 300};
        recorder = std::make_unique<TestWindow>(o);
        ASSERT_TRUE(Foreground(recorder->Get()));
        screen.hwnd = recorder->Get();
        screen.anchorX = 100;
        screen.anchorY = 100;
        for (RECT& r : screen.buttonRect) r = kUnusedButtonRect;
        screen.buttonRect[0] = RECT{10, 20, 60, 50};
        screen.buttonRect[1] = RECT{350, 250, 401, 290};  // reaches past the window's far edge
        screen.buttonRect[4] = RECT{200, 200, 260, 240};
        PointerTo(1200, 950);
    }
    void TearDown() override
    {
        recorder.reset();
        MovePlayer::TearDown();
    }

    // The client points of the button-down messages, once the n expected have arrived.
    std::vector<POINT> Downs(size_t messages)
    {
        PumpUntil([&] { return recorder->buttons.size() >= messages; });
        Pump(30);
        std::vector<POINT> downs;
        for (const ButtonMessage& m : recorder->buttons)
            if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN)
                downs.push_back(m.client);
        return downs;
    }

    std::unique_ptr<TestWindow> recorder;
    GameScreen screen;
};

TEST_F(RecordedGame, TheClickRoutine)
{
    HWND w = recorder->Get();
    // One primary click inside the box (never on its far edges); the pointer comes back.
    EXPECT_TRUE(ClickInRect(w, RECT{10, 20, 16, 26}, kPrimaryButton, true, false, 20, 0));
    EXPECT_EQ(CursorNow().x, 1200);
    EXPECT_EQ(CursorNow().y, 950);
    std::vector<POINT> downs = Downs(2);
    ASSERT_EQ(recorder->buttons.size(), 2u);
    EXPECT_EQ(recorder->buttons[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(recorder->buttons[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_GE(downs[0].x, 10);
    EXPECT_LE(downs[0].x, 15);
    EXPECT_GE(downs[0].y, 20);
    EXPECT_LE(downs[0].y, 25);

    // A double click, and the other buttons.
    const struct {
        int button;
        bool twice;
        UINT down, up;
    } cases[] = {{kPrimaryButton, true, WM_LBUTTONDOWN, WM_LBUTTONUP},
                 {kSecondaryButton, false, WM_RBUTTONDOWN, WM_RBUTTONUP},
                 {kMiddleButton, false, WM_MBUTTONDOWN, WM_MBUTTONUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        recorder->buttons.clear();
        EXPECT_TRUE(ClickInRect(w, RECT{100, 100, 140, 130}, c.button, true, c.twice, 20, 0));
        const size_t n = c.twice ? 4u : 2u;
        downs = Downs(n);
        ASSERT_EQ(recorder->buttons.size(), n);
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(recorder->buttons[i].message, i % 2 ? c.up : c.down);
    }

    // With swapped buttons the primary click is made with the physical right button and the
    // secondary with the left one: the window gets what it gets from those physical buttons.
    {
        SwappedButtons swapped;
        const struct {
            int button;
            void (*press)(bool);
        } physical[] = {{kPrimaryButton, PressRight}, {kSecondaryButton, PressLeft}};
        for (const auto& p : physical) {
            SCOPED_TRACE(p.button);
            recorder->buttons.clear();
            PointerTo(300 + 120, 300 + 115);
            p.press(true);
            p.press(false);
            Downs(2);
            ASSERT_EQ(recorder->buttons.size(), 2u);
            const UINT fromPhysical = recorder->buttons[0].message;
            PointerTo(1200, 950);
            recorder->buttons.clear();
            EXPECT_TRUE(ClickInRect(w, RECT{100, 100, 140, 130}, p.button, true, false, 20, 0));
            Downs(2);
            ASSERT_EQ(recorder->buttons.size(), 2u);
            EXPECT_EQ(recorder->buttons[0].message, fromPhysical);
        }
    }

    // No box to pick from, or no window: nothing is sent and the pointer stays.
    recorder->buttons.clear();
    EXPECT_FALSE(ClickInRect(w, RECT{0, 10, 0, 10}, kPrimaryButton, true, false, 20, 0));
    EXPECT_FALSE(ClickInRect(w, RECT{50, 50, 50, 80}, kPrimaryButton, true, false, 20, 0));
    TestWindowOptions goneOptions;
    goneOptions.rect = RECT{0, 0, 10, 10};
    TestWindow gone(goneOptions);
    HWND goneHandle = gone.Get();
    gone.Destroy();
    EXPECT_FALSE(ClickInRectOnce(goneHandle, RECT{0, 0, 5, 5}, kPrimaryButton, true, 20, 0));
    Pump(50);
    EXPECT_TRUE(recorder->buttons.empty());
    EXPECT_EQ(CursorNow().x, 1200);
}

// The move is scaled over the primary display and truncated; the platform scales it back, so a
// point lands on itself or, near the top-left corner, one pixel short of it.
TEST_F(RecordedGame, AbsoluteMovesLandOnTheScreenPoint)
{
    const struct {
        POINT p;
        bool exact;
    } cases[] = {{{0, 0}, true}, {{1, 1}, false}, {{17, 900}, false}, {{640, 512}, true}, {{1200, 950}, true},
                 {{1279, 1023}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        PointerTo(600, 600);
        MoveMouseAbsolute(c.p.x, c.p.y);
        ASSERT_TRUE(PumpUntil([] { return CursorNow().x != 600 || CursorNow().y != 600; }));
        const POINT at = CursorNow();
        if (c.exact) {
            EXPECT_EQ(at.x, c.p.x);
            EXPECT_EQ(at.y, c.p.y);
        } else {
            EXPECT_LE(std::abs(at.x - c.p.x), 1);
            EXPECT_LE(std::abs(at.y - c.p.y), 1);
        }
    }
}

TEST_F(RecordedGame, EachActionIsCheckedBeforeItIsPlayed)
{
    // Not located, AutoPlay off, another window in front: nothing.
    screen.anchorY = 0;
    EXPECT_TRUE(screen.PlayActions({0}));
    screen.anchorY = 100;
    g_autoPlay = 0;
    EXPECT_TRUE(screen.PlayActions({0}));
    g_autoPlay = 1;
    TestWindowOptions otherOptions;
    otherOptions.rect = RECT{1000, 50, 100, 100};
    TestWindow other(otherOptions);
    ASSERT_TRUE(Foreground(other.Get()));
    EXPECT_TRUE(screen.PlayActions({0}));
    ASSERT_TRUE(Foreground(recorder->Get()));
    Pump(50);
    EXPECT_TRUE(recorder->buttons.empty());

    // The end-of-game button only with "Always play again" on, or in Play Hint mode.
    g_alwaysPlayAgain = 0;
    EXPECT_TRUE(screen.PlayActions({4}));
    Pump(50);
    EXPECT_TRUE(recorder->buttons.empty());
    g_playHintMode = 1;
    EXPECT_TRUE(screen.PlayActions({4}));
    std::vector<POINT> downs = Downs(2);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_GE(downs[0].x, 200);
    EXPECT_LT(downs[0].x, 260);
    g_playHintMode = 0;
    g_alwaysPlayAgain = 1;

    // A rectangle reaching past the window, codes without a rectangle: no click.
    recorder->buttons.clear();
    EXPECT_TRUE(screen.PlayActions({1}));
    EXPECT_TRUE(screen.PlayActions({5}));
    EXPECT_TRUE(screen.PlayActions({9}));
    EXPECT_TRUE(screen.PlayActions({-1}));
    Pump(50);
    EXPECT_TRUE(recorder->buttons.empty());

    // Hint points closer than 3 pixels to the window's edges are not clicked; the other point
    // of the same move is. The window is 400 x 300: x = 397 is the last column clicked.
    const struct {
        GemPoint from, to;
        int clicked;  // which: 1 from, 2 to, 3 both
    } moves[] = {{{2, 50}, {50, 50}, 2}, {{397, 50}, {398, 50}, 1}, {{50, 2}, {50, 297}, 2},
                 {{-1, -1}, {-1, -1}, 0}, {{60, 60}, {-1, -1}, 1}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from.x);
        recorder->buttons.clear();
        g_hintMove.to.Store(m.to);
        g_hintMove.from.Store(m.from);
        EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        const size_t expected = (m.clicked & 1 ? 1u : 0u) + (m.clicked & 2 ? 1u : 0u);
        downs = Downs(2 * expected);
        ASSERT_EQ(downs.size(), expected);
        size_t k = 0;
        const GemPoint points[2] = {m.from, m.to};
        for (int i = 0; i < 2; ++i) {
            const GemPoint& p = points[i];
            if (!(m.clicked & (1 << i))) continue;
            EXPECT_GE(downs[k].x, p.x - 3);
            EXPECT_LT(downs[k].x, p.x + 3);
            EXPECT_GE(downs[k].y, p.y - 3);
            EXPECT_LT(downs[k].y, p.y + 3);
            ++k;
        }
    }
    EXPECT_EQ(CursorNow().x, 1200);
}

// A window standing over part of the game, always on top and never activated (as a video or a
// chat window is), takes no click: a click on a point it covers is not sent and the pointer is not
// moved there; a swap with either point covered is not played at all, since half a swap leaves a
// gem selected for the next click to complete. Clicks beside the window are sent as before.
TEST_F(RecordedGame, AWindowOverTheGameTakesNoClick)
{
    // Over the game's columns 150 to 249, top to bottom.
    TestWindowOptions coverOptions;
    coverOptions.title = "Cover";
    coverOptions.rect = RECT{300 + 150, 300, 100, 300};
    coverOptions.exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    TestWindow cover(coverOptions);
    ASSERT_TRUE(Foreground(recorder->Get()));
    HWND w = recorder->Get();

    // A click known to reach the game, then the button-downs that came before it: input is
    // handled in order, so once the marker's click has arrived every click sent earlier, to the
    // game or to the cover, has arrived too.
    const RECT marker{20, 260, 26, 266};
    auto downsBeforeMarker = [&] {
        EXPECT_TRUE(ClickInRect(w, marker, kPrimaryButton, true, false, 20, 0));
        EXPECT_TRUE(PumpUntil([&] {
            if (recorder->buttons.empty()) return false;
            const ButtonMessage& last = recorder->buttons.back();
            return last.message == WM_LBUTTONUP && last.client.y >= marker.top && last.client.y < marker.bottom;
        }));
        std::vector<POINT> downs;
        for (const ButtonMessage& m : recorder->buttons)
            if (m.message == WM_LBUTTONDOWN) downs.push_back(m.client);
        if (!downs.empty()) downs.pop_back();
        return downs;
    };
    auto startClean = [&] {
        recorder->buttons.clear();
        cover.buttons.clear();
        cover.moves = 0;
        PointerTo(1200, 950);
        ASSERT_TRUE(PumpUntil([] { return CursorNow().x == 1200 && CursorNow().y == 950; }));
    };

    // The click routine, with the pointer left where the click puts it.
    const struct {
        const char* what;
        RECT box;
        bool covered;
    } boxes[] = {{"under the cover", {170, 100, 180, 110}, true},
                 {"just inside the cover's left edge", {152, 200, 155, 203}, true},
                 {"just left of the cover", {140, 200, 147, 210}, false},
                 {"right of the cover", {253, 100, 260, 110}, false}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        startClean();
        EXPECT_EQ(ClickInRect(w, b.box, kPrimaryButton, false, false, 20, 0), !b.covered);
        if (b.covered) {
            EXPECT_EQ(CursorNow().x, 1200);
            EXPECT_EQ(CursorNow().y, 950);
        }
        const std::vector<POINT> downs = downsBeforeMarker();
        ASSERT_EQ(downs.size(), b.covered ? 0u : 1u);
        if (!b.covered) {
            EXPECT_GE(downs[0].x, b.box.left);
            EXPECT_LT(downs[0].x, b.box.right);
        }
        EXPECT_TRUE(cover.buttons.empty());
        EXPECT_EQ(cover.moves, 0);
    }

    // The actions: swaps and buttons beside the cover, under it, and half under it.
    screen.buttonRect[2] = RECT{160, 20, 240, 50};
    const struct {
        const char* what;
        ActionCode code;
        GemPoint from, to;
        int clicked;  // 1 the from point or the button, 2 the to point
    } actions[] = {{"a swap beside the cover", kActionPlayMove, {60, 100}, {100, 100}, 3},
                   {"a swap from under the cover", kActionPlayMove, {200, 100}, {140, 100}, 0},
                   {"a swap to under the cover", kActionPlayMove, {140, 100}, {160, 100}, 0},
                   {"a swap from outside the window to under the cover", kActionPlayMove, {2, 100}, {200, 100}, 0},
                   {"a swap from outside the window to beside the cover", kActionPlayMove, {2, 100}, {60, 100}, 2},
                   {"a button beside the cover", 0, {}, {}, 1},
                   {"a button under the cover", 2, {}, {}, 0}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        startClean();
        g_hintMove.to.Store(a.to);
        g_hintMove.from.Store(a.from);
        EXPECT_TRUE(screen.PlayActions({a.code}));
        EXPECT_EQ(CursorNow().x, 1200);
        const std::vector<POINT> downs = downsBeforeMarker();
        const size_t expected = (a.clicked & 1 ? 1u : 0u) + (a.clicked & 2 ? 1u : 0u);
        EXPECT_EQ(downs.size(), expected);
        EXPECT_TRUE(cover.buttons.empty());
        EXPECT_EQ(cover.moves, 0);
        if (downs.size() != expected) continue;
        std::vector<RECT> targets;
        if (a.code == kActionPlayMove) {
            const GemPoint points[2] = {a.from, a.to};
            for (int i = 0; i < 2; ++i)
                if (a.clicked & (1 << i))
                    targets.push_back(RECT{points[i].x - 3, points[i].y - 3, points[i].x + 3, points[i].y + 3});
        } else if (a.clicked) {
            targets.push_back(screen.buttonRect[a.code]);
        }
        for (size_t k = 0; k < targets.size(); ++k) {
            EXPECT_GE(downs[k].x, targets[k].left);
            EXPECT_LT(downs[k].x, targets[k].right);
            EXPECT_GE(downs[k].y, targets[k].top);
            EXPECT_LT(downs[k].y, targets[k].bottom);
        }
    }
}

// The pause between actions serves the thread's messages; a list of one action never pauses;
// AutoPlay stopped from inside the pause ends the list before its next action.
TEST_F(RecordedGame, ThePauseBetweenActionsServesMessages)
{
    TestWindowOptions tickerOptions;
    tickerOptions.title = "";
    tickerOptions.rect = RECT{1150, 20, 50, 50};
    tickerOptions.exStyle = WS_EX_NOACTIVATE;
    TestWindow ticker(tickerOptions);
    ticker.StartTicks();
    ASSERT_TRUE(Foreground(recorder->Get()));
    ticker.ticks = 0;

    WaitPumping(0);
    EXPECT_EQ(ticker.ticks, 0);
    EXPECT_TRUE(screen.PlayActions({}));
    EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
    EXPECT_TRUE(screen.PlayActions({0}));
    EXPECT_EQ(ticker.ticks, 0);

    DWORD start = GetTickCount();
    WaitPumping(150);
    EXPECT_GE(GetTickCount() - start, 150u);
    EXPECT_GT(ticker.ticks, 0);

    // Speed 1: 301 ms between two actions, with the messages served meanwhile.
    ticker.ticks = 0;
    recorder->buttons.clear();
    start = GetTickCount();
    EXPECT_TRUE(screen.PlayActions({kActionPlayMove, kActionPlayMove}));
    EXPECT_GE(GetTickCount() - start, 301u);
    EXPECT_GT(ticker.ticks, 0);

    // A handler inside the pause stops AutoPlay: the second press is not made.
    EXPECT_TRUE(recorder->buttons.empty());
    ticker.StartTicks([] { g_autoPlay = 0; });
    EXPECT_TRUE(screen.PlayActions({0, 0}));
    EXPECT_EQ(Downs(2).size(), 1u);
    EXPECT_EQ(g_autoPlay, 0);
}

}  // namespace
