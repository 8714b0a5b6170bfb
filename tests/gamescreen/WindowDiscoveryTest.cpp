// The game window among other top-level windows: decoys that are skipped, the assistant's own
// window, a second browser without the game below and above the game, the confirmation through
// the window under the anchor, and the child-window searches.
#include "GameScreenTestSupport.h"

#include "gamescreen/WindowDiscovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace gstest;

namespace {

bool Listed(const CandidateList& list, HWND window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

TestWindowOptions Decoy(const std::string& className, const std::string& title, int width, int height)
{
    TestWindowOptions o;
    o.className = className;
    o.title = title;
    // Right of the game, so that none covers it; off the screen's edge where they are wide.
    o.rect = RECT{880, 20, width, height};
    return o;
}

class WindowDiscovery : public ::testing::Test {
protected:
    void SetUp() override { ResetScreenReader(); }
    void TearDown() override { ResetScreenReader(); }
};

TEST_F(WindowDiscovery, TheGameIsChosenAmongDecoysThatCannotHoldIt)
{
    GameProcess game("--pos 10,10 --screens title", "discovery-decoys.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));

    // Each decoy lies above the game in the stacking order, and each fails one rule.
    std::vector<std::unique_ptr<TestWindow>> decoys;
    decoys.push_back(std::make_unique<TestWindow>(Decoy("DecoyButtonClass", "A button-like class", 500, 500)));
    decoys.push_back(std::make_unique<TestWindow>(Decoy("MyWindowsForms10", "A forms window", 500, 500)));
    decoys.push_back(std::make_unique<TestWindow>(Decoy("DecoyWindow", "Narrow", 450, 800)));
    decoys.push_back(std::make_unique<TestWindow>(Decoy("DecoyWindow", "Low", 800, 400)));
    decoys.push_back(std::make_unique<TestWindow>(Decoy("DecoyWindow", "Microsoft Store", 500, 500)));
    decoys.push_back(std::make_unique<TestWindow>(Decoy("DecoyWindow", "", 500, 500)));
    TestWindowOptions hidden = Decoy("DecoyWindow", "Hidden", 500, 500);
    hidden.style = WS_POPUP;
    decoys.push_back(std::make_unique<TestWindow>(hidden));
    TestWindowOptions minimised = Decoy("DecoyWindow", "Minimised", 500, 500);
    minimised.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    decoys.push_back(std::make_unique<TestWindow>(minimised));
    ShowWindow(decoys.back()->Get(), SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(decoys.back()->Get()) != 0; }));
    // The assistant's own window, top-most of all, would be a candidate but is never chosen.
    TestWindow assistant(Decoy("DecoyWindow", "Assistant", 500, 500));
    g_mainWindow = assistant.Get();
    SetWindowPos(assistant.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(100);

    CandidateList candidates;
    const int count = CollectCandidateWindows(candidates);
    EXPECT_EQ(count, static_cast<int>(candidates.size()));
    EXPECT_TRUE(Listed(candidates, window));
    EXPECT_TRUE(Listed(candidates, assistant.Get()));
    for (const auto& d : decoys) {
        char title[64] = {};
        GetWindowTextA(d->Get(), title, sizeof title);
        EXPECT_FALSE(Listed(candidates, d->Get())) << title;
    }

    GameScreen screen;
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.hwnd, window);
    EXPECT_TRUE(screen.HasWindow());

    // A window of 451 x 401 pixels is a candidate, and on top it is the one searched.
    TestWindow justLargeEnough(Decoy("DecoyWindow", "Just large enough", 451, 401));
    Pump(50);
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.hwnd, justLargeEnough.Get());
    justLargeEnough.Destroy();

    // Once the game has been located, the next pass confirms it and keeps it.
    ASSERT_TRUE(WaitScreenShown(window, "title"));
    ASSERT_TRUE(LocateWithin(screen));
    EXPECT_EQ(g_cachedGameWindow, nullptr);
    ASSERT_TRUE(screen.LocateGame());
    EXPECT_EQ(g_cachedGameWindow, window);
}

// A second browser-like window without the game: below the game it changes nothing; above it,
// with nothing confirmed yet, it is the window searched (and the game is not located) until the
// game comes to the front; once the game is confirmed, it is used wherever it stands.
TEST_F(WindowDiscovery, ASecondBrowserWithoutTheGame)
{
    GameProcess game("--pos 10,10 --screens level", "discovery-browser.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"level\""));
    TestWindow other(Decoy("Chrome_WidgetWin_1", "Another page - Browser", 600, 500));
    ASSERT_NE(other.Get(), nullptr);

    // Below the game.
    ASSERT_TRUE(Foreground(window));
    SetWindowPos(other.Get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitScreenShown(window, "level"));
    {
        GameScreen screen;
        ASSERT_TRUE(LocateWithin(screen));
        EXPECT_EQ(screen.hwnd, window);
        EXPECT_EQ(g_screenMode, kModeScreen1);
    }

    // Above the game, nothing confirmed.
    ResetScreenReader();
    ASSERT_TRUE(Foreground(other.Get()));
    {
        GameScreen screen;
        for (int pass = 0; pass < 7; ++pass) {
            EXPECT_FALSE(screen.LocateGame());
            EXPECT_TRUE(screen.HasWindow());
            EXPECT_EQ(screen.hwnd, other.Get());
            EXPECT_FALSE(screen.IsLocated());
        }
        ASSERT_TRUE(Foreground(window));
        ASSERT_TRUE(WaitScreenShown(window, "level"));
        EXPECT_TRUE(LocateWithin(screen));
        EXPECT_EQ(screen.hwnd, window);

        // Confirmed, then the other window comes to the front again: the game stays.
        ASSERT_TRUE(screen.LocateGame());
        ASSERT_EQ(g_cachedGameWindow, window);
        ASSERT_TRUE(Foreground(other.Get()));
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_TRUE(screen.LocateGame());
            EXPECT_EQ(screen.hwnd, window);
        }
    }
}

// A window lying over the anchor: the window under the anchor belongs to another top-level
// window, so the candidate is not confirmed, and the pass finds no game window.
TEST_F(WindowDiscovery, AWindowOverTheAnchorRejectsTheCandidate)
{
    GameProcess game("--pos 10,10 --screens level", "discovery-cover.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.Window();
    ASSERT_TRUE(game.ShowInFront("level"));
    GameScreen screen;
    ASSERT_TRUE(LocateWithin(screen));
    RECT wr;
    GetWindowRect(window, &wr);
    TestWindowOptions cover;
    cover.title = "";
    cover.rect = RECT{wr.left + screen.anchorX - 20, wr.top + screen.anchorY - 20, 40, 40};
    TestWindow over(cover);
    SetWindowPos(over.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump(50);

    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(screen.hwnd, nullptr);
    EXPECT_EQ(g_cachedGameWindow, nullptr);
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_FALSE(screen.IsLocated());

    // Without the cover the next passes start over from the top-most candidate and confirm it.
    over.Destroy();
    ASSERT_TRUE(WaitScreenShown(window, "level"));
    ASSERT_TRUE(LocateWithin(screen));
    ASSERT_TRUE(screen.LocateGame());
    EXPECT_EQ(g_cachedGameWindow, window);

    // A cached window that is minimised is not used; the next pass with a known anchor clears
    // the cache and fails once.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(window) != 0; }));
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(g_cachedGameWindow, nullptr);
    ShowWindow(window, SW_RESTORE);
    ASSERT_TRUE(PumpUntil([&] { return !IsIconic(window); }));
}

TEST_F(WindowDiscovery, ChildSearchesByClassAndTitle)
{
    TestWindowOptions frameOptions;
    frameOptions.className = "ApplicationFrameWindow";
    frameOptions.title = "Frame";
    frameOptions.rect = RECT{900, 500, 300, 200};
    TestWindow frame(frameOptions);
    TestWindowOptions hostOptions;
    hostOptions.className = "FrameHostChild";
    hostOptions.title = "Host";
    hostOptions.style = WS_CHILD | WS_VISIBLE;
    hostOptions.parent = frame.Get();
    hostOptions.rect = RECT{0, 0, 300, 200};
    TestWindow host(hostOptions);
    TestWindowOptions pageOptions = hostOptions;
    pageOptions.className = "Windows.UI.Core.CoreWindow";
    pageOptions.title = "MICROSOFT EDGE";
    pageOptions.parent = host.Get();
    TestWindow page(pageOptions);

    // Descendants at any depth; case-insensitive unless asked.
    EXPECT_EQ(FindChildWindowByTitle(frame.Get(), "Microsoft Edge", false), page.Get());
    EXPECT_EQ(FindChildWindowByTitle(frame.Get(), "Microsoft Edge", true), nullptr);
    EXPECT_EQ(FindChildWindowByClass(frame.Get(), "windows.ui.core.corewindow", false), page.Get());
    EXPECT_EQ(FindChildWindowByClass(frame.Get(), "windows.ui.core.corewindow", true), nullptr);
    EXPECT_EQ(FindChildWindowByClass(frame.Get(), "Chrome_RenderWidgetHostHWND", false), nullptr);
    // Every include string and no exclude string.
    EXPECT_EQ(FindChildWindowByClassLists(frame.Get(), {"Frame", "Child"}, {}, true), host.Get());
    EXPECT_EQ(FindChildWindowByClassLists(frame.Get(), {"Core"}, {"UI"}, true), nullptr);
    EXPECT_EQ(FindChildWindowByTitleLists(frame.Get(), {"edge"}, {"host"}, false), page.Get());

    EXPECT_EQ(TopLevelAncestor(page.Get()), frame.Get());
    EXPECT_EQ(TopLevelAncestor(frame.Get()), frame.Get());
    EXPECT_EQ(TopLevelAncestor(nullptr), nullptr);
}

}  // namespace
