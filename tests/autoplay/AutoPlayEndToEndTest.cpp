// AutoPlay, Show Hint and Play Hint against the stand-in game, judged by its event log: the moves
// are legal, every click lands on a cell or a button and none on a window over the board, the end
// screens are counted once with the figures the stand-in showed, and each way of stopping leaves
// the game alone afterwards.
#include <gtest/gtest.h>

#include "AutoPlayHarness.h"
#include "GameScreenTestSupport.h"
#include "autoplay/AutomationFlags.h"
#include "autoplay/Statistics.h"
#include "autoplay/TimerIds.h"
#include "gamescreen/InputRoutines.h"
#include "resources/ResourceIds.h"
#include "standin/core/Board.h"
#include "standin/core/Layout.h"
#include "ui/Config.h"
#include "ui/Settings.h"

#include <algorithm>
#include <memory>

using namespace aptest;
using gstest::GameProcess;

namespace {

// A board with legal swaps and no run standing.
constexpr const char* kOpenBoard =
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "GGRGBOPY";

// The cell whose centre is the window point (within a few pixels), or -1.
int CellOfWindowPoint(POINT w)
{
    const standin::Point page = standin::WindowToPage(standin::Point{w.x, w.y});
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const standin::Point c = standin::CellCentre(row, col);
            if (std::abs(c.x - page.x) <= 8 && std::abs(c.y - page.y) <= 8) return row * 8 + col;
        }
    return -1;
}

// The board display's markers, read through a member pointer that the derived class may form.
struct DisplayPeek : KeltoDisplay {
    using MarkerArray = POINT[kDisplayMarkers];
    static MarkerArray KeltoDisplay::*Markers() { return &DisplayPeek::m_markers; }
};

int Swaps(const std::string& log) { return static_cast<int>(EventLines(log, "swap").size()); }
int Clicks(const std::string& log) { return static_cast<int>(EventLines(log, "click").size()); }

class AutoPlayEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteFileA(CConfig().IniPath());
        gstest::ResetScreenReader();
        // The engine as a new run has it, so the first request starts a search on any board.
        g_currentBoard.clear();
        g_lastSearchedBoard.clear();
        g_searchScreenState.clear();
        g_lastSearchScreenState.clear();
        LeftButton(false);
        PointerTo(1150, 300);  // on the bare desktop, away from both windows
    }

    void TearDown() override
    {
        LeftButton(false);
        host.reset();
        game.reset();
        DeleteFileA(CConfig().IniPath());
    }

    // The stand-in at the screen's top-left, then the dialog beside it, located on the game.
    void Start(const std::string& args, const std::string& logName)
    {
        game = std::make_unique<GameProcess>("--pos 0,0 " + args, logName);
        ASSERT_TRUE(game->Started());
        ASSERT_NE(game->Window(), nullptr);
        host = std::make_unique<DialogHost>();
        ASSERT_TRUE(host->Up());
        ASSERT_TRUE(WaitUntil([&] { return host->Get<bool>([](HostedDialog& d) { return d.m_gameScreen.IsLocated(); }); },
                              30000))
            << host->Slot(0);
    }

    void ClickButton(int id) { ClickAt(host->ControlCentre(id)); }

    void StartAutoPlay()
    {
        ClickButton(IDC_AUTOPLAY);
        ASSERT_TRUE(WaitUntil([&] { return host->AutoPlayOn(); }, 10000));
    }

    // The AutoPlay button's command, as the button sends it.
    void PressAutoPlayCommand()
    {
        PostMessageA(host->Window(), WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(host->Window(), IDC_AUTOPLAY)));
    }

    // AutoPlay off, its step done and no search running.
    bool Settled()
    {
        return host->Get<bool>([](HostedDialog& d) {
            return !g_autoPlay && d.m_ready && !g_searchBusy.load(std::memory_order_acquire);
        });
    }

    void StopAutoPlay()
    {
        if (host->AutoPlayOn()) PressAutoPlayCommand();
        ASSERT_TRUE(WaitUntil([&] { return Settled(); }, 15000));
    }

    // The person presses the primary button at a screen point and keeps it down. Done on the
    // dialog's thread, between two of its handlers, so that no click of the move player is under
    // way: its restore of the pointer or its button-up would otherwise undo the person's hold.
    void HoldAt(int x, int y)
    {
        host->Run([x, y](HostedDialog&) {
            SetCursorPos(x, y);
            LeftButton(true);
        });
    }
    // Moves the pointer while the button stays down, then lets the button go.
    void ReleaseAt(int x, int y)
    {
        host->Run([x, y](HostedDialog&) {
            SetCursorPos(x, y);
            LeftButton(false);
        });
    }

    int Ticks(UINT_PTR id) { return host->Get<int>([id](HostedDialog& d) { return d.ticks[id]; }); }

    // Lets `n` more monitor beats pass: long enough for anything still pending to show.
    void MonitorBeats(int n)
    {
        const int start = Ticks(kTimerMonitor);
        ASSERT_TRUE(WaitUntil([&] { return Ticks(kTimerMonitor) >= start + n; }, 1000u * n + 10000));
    }

    bool WaitSwaps(int n, DWORD ms = 30000)
    {
        return WaitUntil([&] { return Swaps(game->Log()) >= n; }, ms);
    }

    void ExpectEveryClickOnTarget(const std::string& log)
    {
        EXPECT_EQ(CountOf(log, "\"legal\":false"), 0) << log;
        EXPECT_EQ(CountOf(log, "\"target\":\"none\""), 0) << log;
        EXPECT_EQ(CountOf(log, "\"target\":\"browser\""), 0) << log;
    }

    std::unique_ptr<GameProcess> game;
    std::unique_ptr<DialogHost> host;
};

TEST_F(AutoPlayEndToEnd, PlaysTwentyShortGamesThroughEveryScreenAndCountsEachEndScreenOnce)
{
    Start("--screens title,level,board,message,reward --moves 3 --seconds 0", "autoplay-games.jsonl");
    StartAutoPlay();
    ASSERT_TRUE(WaitUntil([&] { return host->Get<int>([](HostedDialog&) { return g_gamesPlayed; }) >= 20; }, 600000))
        << game->Log();
    // Four button screens lie between this end screen and the next one.
    StopAutoPlay();

    const std::string log = game->Log();
    ExpectEveryClickOnTarget(log);
    const std::vector<std::string> figures = EventLines(log, "figures");
    ASSERT_EQ(figures.size(), 20u);
    long long hiScore = 0;
    long long tokens = 0;
    for (const std::string& line : figures) {
        hiScore = std::max(hiScore, Field(line, "score"));
        tokens += Field(line, "tokens");
    }
    EXPECT_GE(CountOf(log, "\"place\":\"second\""), 6);  // both places of the figures were read
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_gamesPlayed; }), 20);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_hiScore; }), hiScore);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_tokens; }), tokens);
    EXPECT_EQ(host->Slot(2), "Games: 20");
    EXPECT_EQ(host->Slot(3), "HiScore: " + std::to_string(hiScore));
    EXPECT_EQ(host->Slot(4), "Tokens: " + std::to_string(tokens));

    // Every game was played to its move limit, and every screen's button was pressed.
    EXPECT_EQ(CountOf(log, "\"reason\":\"moves\""), 20);
    EXPECT_GE(Swaps(log), 60);
    for (const char* screen : {"title", "level", "end", "message", "reward"})
        EXPECT_GE(CountOf(log, std::string("\"event\":\"button\",\"screen\":\"") + screen + "\""), 19) << screen;
}

TEST_F(AutoPlayEndToEnd, ShowHintMarksTheTwoCellsOfALegalSwapAndClicksNothing)
{
    const std::string board = gstest::WriteBoardFile("autoplay-show.txt", kOpenBoard);
    Start("--board " + board + " --screens board --seconds 0", "autoplay-show.jsonl");
    host->Run([](HostedDialog&) { g_alwaysHint = 0; });
    ClickButton(IDC_SHOWHINT);
    // The engine's move is in, from point last.
    ASSERT_TRUE(WaitUntil([&] {
        return host->Get<bool>([](HostedDialog& d) {
            return d.m_ready && !g_searchBusy.load(std::memory_order_acquire) && g_hintMove.from.IsValid();
        });
    }));
    const GemPoint from = host->Get<GemPoint>([](HostedDialog&) { return g_hintMove.from.Load(); });
    const GemPoint to = host->Get<GemPoint>([](HostedDialog&) { return g_hintMove.to.Load(); });
    const int a = CellOfWindowPoint(POINT{from.x, from.y});
    const int b = CellOfWindowPoint(POINT{to.x, to.y});
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    standin::Board parsed;
    ASSERT_TRUE(standin::Board::Parse(kOpenBoard, &parsed));
    EXPECT_TRUE(standin::rules::IsLegalSwap(parsed, standin::Cell{a / 8, a % 8}, standin::Cell{b / 8, b % 8}));
    // Pressed again with the move in: the markers go on the two cells at once, in the
    // thumbnail of the board, side by side as the cells are.
    host->Run([&](HostedDialog& d) {
        d.OnShowHint();
        const POINT* markers = d.m_display.*(DisplayPeek::Markers());
        ASSERT_GT(markers[0].x, 0);
        ASSERT_GT(markers[1].x, 0);
        EXPECT_EQ(markers[1].x > markers[0].x, to.x > from.x);
        EXPECT_EQ(markers[1].x < markers[0].x, to.x < from.x);
        EXPECT_EQ(markers[1].y > markers[0].y, to.y > from.y);
        EXPECT_EQ(markers[1].y < markers[0].y, to.y < from.y);
        for (int k = 2; k < kDisplayMarkers; ++k) EXPECT_EQ(markers[k].x, -1);
    });
    MonitorBeats(2);
    EXPECT_EQ(Clicks(game->Log()), 0);
    EXPECT_FALSE(host->AutoPlayOn());
}

TEST_F(AutoPlayEndToEnd, PlayHintPlaysExactlyOneMoveAndStops)
{
    const std::string board = gstest::WriteBoardFile("autoplay-playhint.txt", kOpenBoard);
    Start("--board " + board + " --screens board --seconds 0", "autoplay-playhint.jsonl");
    const POINT button = host->ControlCentre(IDC_PLAYHINT);
    ClickButton(IDC_PLAYHINT);
    ASSERT_TRUE(WaitSwaps(1));
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }));
    MonitorBeats(4);
    const std::string log = game->Log();
    EXPECT_EQ(Swaps(log), 1) << log;
    EXPECT_EQ(Clicks(log), 2) << log;
    ExpectEveryClickOnTarget(log);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return static_cast<int>(g_playHintMode); }), 0);
    // Play Hint leaves the pointer where the person left it.
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, button.x);
    EXPECT_EQ(cursor.y, button.y);
}

TEST_F(AutoPlayEndToEnd, PlayHintOnAButtonScreenPressesItOnceAndStops)
{
    Start("--screens title,board --seconds 0", "autoplay-playhint-button.jsonl");
    ClickButton(IDC_PLAYHINT);
    ASSERT_TRUE(WaitUntil([&] { return game->Count("\"event\":\"button\"") >= 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }));
    MonitorBeats(4);
    const std::string log = game->Log();
    EXPECT_EQ(CountOf(log, "\"event\":\"button\",\"screen\":\"title\""), 1) << log;
    EXPECT_EQ(Clicks(log), 1) << log;
    EXPECT_EQ(Swaps(log), 0) << log;
}

TEST_F(AutoPlayEndToEnd, AutoPlayLiftsThePointerAndHoldingThePrimaryButtonStopsIt)
{
    Start("--screens board --seconds 0", "autoplay-hold.jsonl");
    const POINT button = host->ControlCentre(IDC_AUTOPLAY);
    StartAutoPlay();
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, button.x);
    EXPECT_EQ(cursor.y, button.y - 25);
    ASSERT_TRUE(WaitSwaps(2));

    // Held on the bare desktop, still.
    HoldAt(1150, 300);
    const DWORD pressed = GetTickCount();
    const int clicksAtPress = Clicks(game->Log());
    ASSERT_TRUE(WaitUntil([&] { return !host->AutoPlayOn(); }, 15000));
    const DWORD held = GetTickCount() - pressed;
    ReleaseAt(1150, 300);
    EXPECT_GE(held, 3000u);
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }));
    MonitorBeats(4);
    const std::string log = game->Log();
    EXPECT_EQ(Clicks(log), clicksAtPress) << log;
    ExpectEveryClickOnTarget(log);
}

TEST_F(AutoPlayEndToEnd, HoldingThePrimaryButtonOnTheAutoPlayButtonDoesNotStopIt)
{
    Start("--screens board --seconds 0", "autoplay-hold-button.jsonl");
    StartAutoPlay();
    ASSERT_TRUE(WaitSwaps(1));
    const POINT button = host->ControlCentre(IDC_AUTOPLAY);
    HoldAt(button.x, button.y);
    const DWORD pressed = GetTickCount();
    // Beats keep coming while the button is held; well past the 3 s they still run.
    const int beats = Ticks(kTimerAutoPlayBeat);
    ASSERT_TRUE(WaitUntil([&] { return GetTickCount() - pressed >= 4500 && Ticks(kTimerAutoPlayBeat) >= beats + 12; },
                          20000));
    EXPECT_TRUE(host->AutoPlayOn());
    // Let go off the button, so the press does not become a click.
    ReleaseAt(1150, 300);
    EXPECT_TRUE(host->AutoPlayOn());
    StopAutoPlay();
}

TEST_F(AutoPlayEndToEnd, PlayTimeLimitFinishesTheGameInProgressAndStopsAtItsEndScreen)
{
    Start("--screens board,message --moves 6 --seconds 0", "autoplay-playtime.jsonl");
    host->Run([](HostedDialog&) { g_playTime = 0; });
    StartAutoPlay();
    ASSERT_TRUE(WaitSwaps(2));
    // The hour is up.
    PostMessageA(host->Window(), WM_TIMER, kTimerPlayTime, 0);
    ASSERT_TRUE(WaitUntil([&] { return host->Get<int>([](HostedDialog&) { return int(g_alwaysPlayAgain); }) == 0 ||
                                       !host->AutoPlayOn(); }));
    ASSERT_TRUE(WaitUntil([&] { return !host->AutoPlayOn(); }, 60000));
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }));
    MonitorBeats(4);
    const std::string log = game->Log();
    EXPECT_EQ(CountOf(log, "\"event\":\"game_end\""), 1) << log;
    EXPECT_EQ(CountOf(log, "\"reason\":\"moves\""), 1) << log;
    EXPECT_EQ(Swaps(log), 6) << log;
    EXPECT_EQ(CountOf(log, "\"event\":\"button\""), 0) << log;
    ExpectEveryClickOnTarget(log);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_gamesPlayed; }), 1);
    // The stop put play-again back on, since a limit is set.
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_alwaysPlayAgain); }), 1);
}

TEST_F(AutoPlayEndToEnd, GameWindowClosedDuringAutoPlayStopsItWithoutAStrayClick)
{
    // A recorder window without a title (so it cannot pass for the game) lies under the game: a
    // click sent after the game has gone would land on it. It belongs to the dialog's thread,
    // which queries every top-level window's title, and is made before the game's window, which
    // then lies over it.
    host = std::make_unique<DialogHost>();
    ASSERT_TRUE(host->Up());
    std::unique_ptr<gstest::TestWindow> recorder;
    host->Run([&](HostedDialog&) {
        gstest::TestWindowOptions options;
        options.className = "AutoPlayStrayClickRecorder";
        options.title = "";
        options.rect = RECT{0, 0, 900, 690};
        recorder = std::make_unique<gstest::TestWindow>(options);
    });
    game = std::make_unique<GameProcess>("--pos 0,0 --screens board --seconds 0 --close-on click:7",
                                         "autoplay-closed.jsonl");
    ASSERT_NE(game->Window(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return host->Get<bool>([](HostedDialog& d) { return d.m_gameScreen.IsLocated(); }); },
                          30000));
    StartAutoPlay();
    ASSERT_TRUE(game->WaitForExit(60000));
    ASSERT_TRUE(WaitUntil([&] { return !host->AutoPlayOn(); }));
    ASSERT_TRUE(WaitUntil([&] {
        const std::string s = host->Slot(0);
        return s == "Game Not Found" || s == "Searching for game area" || s == "searching for game area";
    })) << host->Slot(0);
    MonitorBeats(4);
    EXPECT_TRUE(host->Get<bool>([&](HostedDialog&) { return recorder->buttons.empty(); }));
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_playHintMode); }), 0);
    host->Run([&](HostedDialog&) { recorder.reset(); });
}

TEST_F(AutoPlayEndToEnd, PlayHintWhenTheGameHasJustGoneLeavesNoPlayHintModeBehind)
{
    Start("--screens board --seconds 0", "autoplay-hint-gone.jsonl");
    // On the dialog's thread, so that no monitor tick notices the loss first: the game area is
    // still located when Play Hint is pressed, but locating it again fails.
    bool locatedBefore = false;
    const HWND window = game->Window();
    host->Run([&](HostedDialog& d) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        WaitForSingleObject(game->Process(), 30000);
        for (int i = 0; i < 300 && IsWindow(window); ++i) Sleep(50);
        locatedBefore = d.m_gameScreen.IsLocated();
        d.OnPlayHint();
    });
    ASSERT_TRUE(locatedBefore);
    EXPECT_FALSE(host->AutoPlayOn());
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_playHintMode); }), 0);
}

TEST_F(AutoPlayEndToEnd, ASecondGameWindowAppearingMidGameDoesNotStealTheClicks)
{
    Start("--screens board --seconds 0", "autoplay-first.jsonl");
    StartAutoPlay();
    ASSERT_TRUE(WaitSwaps(2));
    // The second window takes the focus as it opens; it lies beside the first rather than over it,
    // because under Wine bringing the first back to the front activates it without raising it.
    GameProcess second("--pos 860,0 --screens board --seconds 0", "autoplay-second.jsonl");
    ASSERT_NE(second.Window(), nullptr);
    const int before = Swaps(game->Log());
    ASSERT_TRUE(WaitSwaps(before + 4, 60000)) << game->Log();
    StopAutoPlay();
    EXPECT_EQ(Clicks(second.Log()), 0) << second.Log();
    ExpectEveryClickOnTarget(game->Log());
}

// A window over the board's right half, always on top and never activated (as a video or a chat
// window is), while AutoPlay plays: the moves in the left half are played, whole and legal; the
// window takes no click, and a move with a cell under it is not played at all, not even its
// uncovered half, beat after beat.
TEST_F(AutoPlayEndToEnd, AWindowOverHalfTheBoardTakesNoClick)
{
    const std::string board = gstest::WriteBoardFile("autoplay-covered.txt", kOpenBoard);
    Start("--board " + board + " --screens board --seconds 0", "autoplay-covered.jsonl");
    // Columns 4 to 7 and a margin round them; the game's window lies at the screen's top-left.
    const standin::Point boardTopLeft = standin::PageToWindow(standin::Point{standin::kBoardLeft, standin::kBoardTop});
    const int half = 4 * standin::kCellPitch;
    std::unique_ptr<gstest::TestWindow> cover;
    host->Run([&](HostedDialog&) {
        gstest::TestWindowOptions options;
        options.className = "AutoPlayCover";
        options.title = "Cover";
        options.rect = RECT{boardTopLeft.x + half, boardTopLeft.y - 20, half + 20, 2 * half + 40};
        options.exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        cover = std::make_unique<gstest::TestWindow>(options);
    });
    RECT covered{};
    GetWindowRect(cover->Get(), &covered);
    const HWND gameWindow = game->Window();
    auto underCover = [&](GemPoint p) {
        const POINT s = WindowPointToScreen(gameWindow, p.x, p.y);
        return p.IsValid() && PtInRect(&covered, s);
    };
    auto coveredMoveFound = [&] {
        GemPoint from, to;
        const bool found = host->Get<bool>([&](HostedDialog&) {
            from = g_hintMove.from.Load();
            to = g_hintMove.to.Load();
            return !g_searchBusy.load(std::memory_order_acquire) && from.IsValid();
        });
        return found && (underCover(from) || underCover(to));
    };

    // Under Wine without a window manager, the game's window brought to the front as AutoPlay
    // starts is drawn over the cover, while the cover stays above it for hit-testing and input.
    // The board is thus read whole, as on any system when a window comes up after the board was
    // read, and the engine's moves go on reaching under the cover.
    StartAutoPlay();
    // The seeded game brings, after a few moves in the left half, one from column 3 to column 4.
    // It stays the engine's answer while the board stays, so every beat from then on tries it.
    ASSERT_TRUE(WaitUntil(coveredMoveFound, 60000)) << game->Log();
    const int beats = Ticks(kTimerAutoPlayBeat);
    ASSERT_TRUE(WaitUntil([&] { return Ticks(kTimerAutoPlayBeat) >= beats + 6; }));
    StopAutoPlay();

    const std::string log = game->Log();
    EXPECT_TRUE(host->Get<bool>([&](HostedDialog&) { return cover->buttons.empty() && cover->moves == 0; }));
    EXPECT_GE(Swaps(log), 1) << log;
    ExpectEveryClickOnTarget(log);
    // Every click belongs to a swap: none was left half played.
    EXPECT_EQ(Clicks(log), 2 * Swaps(log)) << log;
    EXPECT_EQ(CountOf(log, "\"event\":\"deselect\""), 0) << log;
    host->Run([&](HostedDialog&) { cover.reset(); });
}

// A game window that crosses the screen's right edge by a few pixels, its board whole on the
// screen, is found and played.
TEST_F(AutoPlayEndToEnd, AGameWindowCrossingTheScreensRightEdgeIsFoundAndPlayed)
{
    constexpr int kPastTheEdge = 6;
    const int screenRight = GetSystemMetrics(SM_CXSCREEN);
    const int x = screenRight - standin::WindowWidthForPage(standin::kDefaultPageWidth) + kPastTheEdge;
    Start("--pos " + std::to_string(x) + ",0 --screens board --seconds 0", "autoplay-edge.jsonl");
    RECT wr;
    GetWindowRect(game->Window(), &wr);
    ASSERT_EQ(wr.right, screenRight + kPastTheEdge);
    StartAutoPlay();
    ASSERT_TRUE(WaitSwaps(4)) << host->Slot(0) << "\n" << game->Log();
    StopAutoPlay();
    ExpectEveryClickOnTarget(game->Log());
}

// The game minimised and restored by its system menu's commands, again and again, while the
// program runs: the program never blows its window up from the page shrunk while minimised, and
// play resumes when AutoPlay is pressed again. The stand-in's page grows back a second after each
// restore, so that the program's first pass after the restore always meets the window at its
// size with the page still at 1 x 1 (a moment only a few milliseconds long otherwise).
TEST_F(AutoPlayEndToEnd, AGameMinimisedAndRestoredManyTimesKeepsItsSizeAndIsPlayedAgain)
{
    constexpr int kCycles = 15;
    Start("--screens board --seconds 0 --restore-lag 1000", "autoplay-minimise.jsonl");
    const HWND window = game->Window();
    RECT proper;
    GetWindowRect(window, &proper);
    const long long properWidth = proper.right - proper.left, properHeight = proper.bottom - proper.top;
    StartAutoPlay();
    ASSERT_TRUE(WaitSwaps(2));
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        int resizes = game->Count("\"event\":\"resize\"");
        PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) && game->Count("\"event\":\"resize\"") > resizes; }));
        // The program looks for the game while it is minimised...
        MonitorBeats(1);
        resizes = game->Count("\"event\":\"resize\"");
        PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        // ... and meets it again in its first pass after the restore, while the page is 1 x 1.
        ASSERT_TRUE(WaitUntil([&] { return !IsIconic(window) && game->Count("\"event\":\"resize\"") > resizes; }));
        MonitorBeats(2);
    }
    const std::string log = game->Log();
    int grown = 0;
    for (const std::string& line : EventLines(log, "resize")) {
        const size_t at = line.find("\"window\":[");
        ASSERT_NE(at, std::string::npos) << line;
        const long long width = std::strtoll(line.c_str() + at + 10, nullptr, 10);
        const long long height = std::strtoll(line.c_str() + line.find(',', at) + 1, nullptr, 10);
        if (width > properWidth || height > properHeight) {
            ++grown;
            ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(grown, 0);
    RECT now;
    GetWindowRect(window, &now);
    EXPECT_EQ(now.right - now.left, properWidth);
    EXPECT_EQ(now.bottom - now.top, properHeight);
    // A minimised game stops AutoPlay, as a closed one does; the person presses it again.
    if (!host->AutoPlayOn()) StartAutoPlay();
    const int before = Swaps(game->Log());
    ASSERT_TRUE(WaitSwaps(before + 2)) << host->Slot(0);
    StopAutoPlay();
    ExpectEveryClickOnTarget(game->Log());
}

TEST_F(AutoPlayEndToEnd, OptionsConfirmedDuringAutoPlayTakeEffectWithTheNextSearch)
{
    Start("--screens board --seconds 0", "autoplay-options.jsonl");
    StartAutoPlay();
    ASSERT_TRUE(WaitSwaps(2));
    // What the options dialog's OK does: the file is written, the flag set, the settings reloaded.
    host->Run([](HostedDialog&) {
        const CConfig config;
        config.WriteInt(kIniSectionSpeed, kIniKeyPlaySpeed, 3);
        config.WriteInt(kIniSectionGame, kIniKeyStarGems, 1);
        config.WriteInt(kIniSectionGame, kIniKeyHypercube, 1);
        g_optionsChanged = 1;
        LoadSettings();
    });
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_playSpeed; }), 3);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_playForStarGems.load()); }), 1);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_playForHypercubes.load()); }), 1);
    const int before = Swaps(game->Log());
    ASSERT_TRUE(WaitSwaps(before + 4, 60000));
    // The next request took the change.
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_optionsChanged); }), 0);
    StopAutoPlay();
    // The last search ran with the new options: searching its board again with them gives its
    // move (the search is deterministic).
    host->Run([](HostedDialog& d) {
        while (g_searchBusy.load(std::memory_order_acquire)) Sleep(1);
        const GemPoint from = g_hintMove.from.Load();
        const GemPoint to = g_hintMove.to.Load();
        ASSERT_TRUE(from.IsValid());
        const GemPoint again = d.m_engine.FindBestMove();
        EXPECT_EQ(again.x, from.x);
        EXPECT_EQ(again.y, from.y);
        EXPECT_EQ(g_hintMove.to.Load().x, to.x);
        EXPECT_EQ(g_hintMove.to.Load().y, to.y);
        g_hintMove.from.Store(from);
        g_hintMove.to.Store(to);
    });
    const std::vector<std::string> swaps = EventLines(game->Log(), "swap");
    // From the second move after the change on, moves are at least three pauses apart.
    for (size_t i = before + 2; i < swaps.size(); ++i)
        EXPECT_GE(Field(swaps[i], "t") - Field(swaps[i - 1], "t"), 3 * kPauseStepMs - 20) << swaps[i];
    ExpectEveryClickOnTarget(game->Log());
}

TEST_F(AutoPlayEndToEnd, AMoveWithoutItsToPointIsNeitherPlayedNorShown)
{
    const std::string board = gstest::WriteBoardFile("autoplay-half-move.txt", kOpenBoard);
    Start("--board " + board + " --screens board --seconds 0", "autoplay-half-move.jsonl");
    host->Run([](HostedDialog&) { g_alwaysHint = 0; });
    ClickButton(IDC_SHOWHINT);
    ASSERT_TRUE(WaitUntil([&] {
        return host->Get<bool>([](HostedDialog& d) {
            return d.m_ready && !g_searchBusy.load(std::memory_order_acquire) && g_hintMove.from.IsValid();
        });
    }));
    // What a button answer crossing the search leaves: the from point stored after the reset,
    // the to point gone. The board and screen stay, so no new search replaces it.
    host->Run([](HostedDialog&) { g_hintMove.to.Store(GemPoint{}); });

    // Show Hint hands the display nothing to mark: right after the handler, before any paint
    // moves the markers on, none is placed.
    host->Run([](HostedDialog& d) {
        d.OnShowHint();
        const POINT* markers = d.m_display.*(DisplayPeek::Markers());
        for (int k = 0; k < kDisplayMarkers; ++k) EXPECT_EQ(markers[k].x, -1) << k;
    });

    // Play Hint finds no move to play for its 3 s and stops without a click.
    const DWORD pressed = GetTickCount();
    ClickButton(IDC_PLAYHINT);
    ASSERT_TRUE(WaitUntil([&] { return host->AutoPlayOn(); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }, 15000));
    EXPECT_GE(GetTickCount() - pressed, 3000u);
    MonitorBeats(2);
    EXPECT_EQ(Clicks(game->Log()), 0) << game->Log();
}

TEST_F(AutoPlayEndToEnd, AnEndScreenWithTheButtonAtTheLeftAddsItsFiguresButNoGame)
{
    // The game's content moved left within the page: the end screen's button lies in the
    // window's left third.
    Start("--screens board --moves 2 --seconds 0 --offset -300,0", "autoplay-left.jsonl");
    // Play-again off: AutoPlay stops at the end screen, after reading it.
    host->Run([](HostedDialog&) { g_alwaysPlayAgain = 0; });
    StartAutoPlay();
    ASSERT_TRUE(WaitUntil([&] { return !host->AutoPlayOn(); }, 60000)) << game->Log();
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }));
    const std::vector<std::string> figures = EventLines(game->Log(), "figures");
    ASSERT_EQ(figures.size(), 1u);
    const long long hiScore = Field(figures[0], "score");
    const long long tokens = Field(figures[0], "tokens");
    ASSERT_GT(hiScore, 0);
    EXPECT_EQ(host->Slot(2), "Games: 0");
    EXPECT_EQ(host->Slot(3), "HiScore: " + std::to_string(hiScore));
    EXPECT_EQ(host->Slot(4), "Tokens: " + std::to_string(tokens));
    ExpectEveryClickOnTarget(game->Log());
}

TEST_F(AutoPlayEndToEnd, WithPlayAgainOffAutoPlayStopsAtTheEndScreenAndPlayHintThereClicksNothing)
{
    Start("--screens board,message --moves 2 --seconds 0", "autoplay-no-again.jsonl");
    host->Run([](HostedDialog&) { g_alwaysPlayAgain = 0; });
    StartAutoPlay();
    ASSERT_TRUE(WaitUntil([&] { return !host->AutoPlayOn(); }, 60000));
    ASSERT_TRUE(WaitUntil([&] { return Settled(); }));
    EXPECT_EQ(game->Count("\"event\":\"game_end\""), 1);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_gamesPlayed; }), 1);
    // No limit is set, so the stop leaves play-again off.
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_alwaysPlayAgain); }), 0);

    const int clicks = Clicks(game->Log());
    ClickButton(IDC_PLAYHINT);
    ASSERT_TRUE(WaitUntil([&] { return Ticks(kTimerAutoPlayBeat) > 0 && Settled(); }));
    MonitorBeats(3);
    const std::string log = game->Log();
    EXPECT_EQ(Clicks(log), clicks) << log;
    EXPECT_EQ(CountOf(log, "\"event\":\"button\""), 0) << log;
    // The end screen stayed up all along and was counted once.
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return g_gamesPlayed; }), 1);
    EXPECT_EQ(host->Slot(2), "Games: 1");
}

}  // namespace
