// The monitor beat's status line, its pause while a bug report is written, the elapsed-time
// clock, the focus keeper, the hide to the tray and the bound of the token total, on the dialog
// run inside the test process.
// Windows that the dialog's thread must be able to query are made on that thread.
#include <gtest/gtest.h>

#include "AutoPlayHarness.h"
#include "GameScreenTestSupport.h"
#include "autoplay/AutomationFlags.h"
#include "autoplay/Statistics.h"
#include "autoplay/TimerIds.h"
#include "resources/ResourceIds.h"
#include "ui/Config.h"
#include "ui/Settings.h"

#include <cstdint>
#include <memory>

using namespace aptest;
using gstest::GameProcess;

namespace {

class MonitorCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteFileA(CConfig().IniPath());
        gstest::ResetScreenReader();
        g_currentBoard.clear();
        g_lastSearchedBoard.clear();
        g_searchScreenState.clear();
        g_lastSearchScreenState.clear();
        LeftButton(false);
        PointerTo(1150, 300);
    }
    void TearDown() override
    {
        if (host) host->Run([this](HostedDialog&) { windows.clear(); });
        host.reset();
        game.reset();
    }

    void StartDialog()
    {
        host = std::make_unique<DialogHost>();
        ASSERT_TRUE(host->Up());
    }
    void StartGame(const std::string& args, const std::string& log)
    {
        game = std::make_unique<GameProcess>("--pos 0,0 " + args, log);
        ASSERT_NE(game->Window(), nullptr);
    }
    bool Located()
    {
        return host->Get<bool>([](HostedDialog& d) { return d.m_gameScreen.IsLocated(); });
    }
    bool StatusBecomes(const std::string& text, DWORD ms = 15000)
    {
        return WaitUntil([&] { return host->Slot(0) == text; }, ms);
    }
    int Ticks(UINT_PTR id) { return host->Get<int>([id](HostedDialog& d) { return d.ticks[id]; }); }
    void MonitorBeats(int n)
    {
        const int start = Ticks(kTimerMonitor);
        ASSERT_TRUE(WaitUntil([&] { return Ticks(kTimerMonitor) >= start + n; }, 1000u * n + 10000));
    }
    // A top-level window of the dialog's thread; gone at the end of the test.
    HWND MakeWindow(const std::string& className, const std::string& title, RECT rect)
    {
        HWND made = nullptr;
        host->Run([&](HostedDialog&) {
            gstest::TestWindowOptions o;
            o.className = className;
            o.title = title;
            o.rect = rect;
            windows.push_back(std::make_unique<gstest::TestWindow>(o));
            made = windows.back()->Get();
        });
        return made;
    }
    void DestroyWindows()
    {
        host->Run([this](HostedDialog&) { windows.clear(); });
    }

    std::unique_ptr<GameProcess> game;
    std::unique_ptr<DialogHost> host;
    std::vector<std::unique_ptr<gstest::TestWindow>> windows;
};

TEST_F(MonitorCycle, StatusLineFollowsTheGameWindowAndTheSearchForTheGameArea)
{
    StartDialog();
    EXPECT_TRUE(StatusBecomes("Game Not Found"));

    // A window that could hold the game but shows none: the area is searched for, in small
    // letters while its zoom reset waits for the window to come to the front.
    HWND page = MakeWindow("AutoPlayTestPage", "A page without the game", RECT{0, 0, 700, 500});
    ASSERT_NE(page, nullptr);
    host->Run([](HostedDialog& d) { SetForegroundWindow(d.m_hWnd); });
    EXPECT_TRUE(StatusBecomes("searching for game area")) << host->Slot(0);
    MonitorBeats(2);
    EXPECT_EQ(host->Slot(0), "searching for game area");
    host->Run([page](HostedDialog&) { SetForegroundWindow(page); });
    EXPECT_TRUE(StatusBecomes("Searching for game area", 15000)) << host->Slot(0);

    DestroyWindows();
    EXPECT_TRUE(StatusBecomes("Game Not Found"));
}

TEST_F(MonitorCycle, MonitoringShowsItsStateAndPausesWhileABugReportIsWritten)
{
    StartGame("--screens board --seconds 0", "monitor-bugreport.jsonl");
    StartDialog();
    ASSERT_TRUE(WaitUntil([&] { return Located(); }, 30000));
    EXPECT_TRUE(StatusBecomes("Monitoring game..."));

    HWND report = MakeWindow("libBRDlg", "Send Bug Report", RECT{1000, 100, 250, 200});
    ASSERT_NE(report, nullptr);
    MonitorBeats(1);
    // The status line keeps whatever it shows, and no reading of the game is made.
    host->Run([](HostedDialog& d) {
        d.SetText(0, "left alone", TRUE);
        g_lastScreenState = "paused";
    });
    MonitorBeats(3);
    EXPECT_EQ(host->Slot(0), "left alone");
    EXPECT_EQ(host->Get<std::string>([](HostedDialog&) { return g_lastScreenState; }), "paused");

    DestroyWindows();
    EXPECT_TRUE(StatusBecomes("Monitoring game..."));
    EXPECT_NE(host->Get<std::string>([](HostedDialog&) { return g_lastScreenState; }), "paused");
}

TEST_F(MonitorCycle, ClockShowsTheTimeSinceAutoPlayStartedOnceEnabledAndKeepsItAfterTheStop)
{
    StartGame("--screens board --seconds 0", "monitor-clock.jsonl");
    StartDialog();
    ASSERT_TRUE(WaitUntil([&] { return Located(); }, 30000));
    host->Run([](HostedDialog& d) { d.ToggleAutoPlay(); });
    ASSERT_TRUE(host->AutoPlayOn());
    // The clock ticks, but shows nothing in the first minute after start-up.
    const int clockTicks = Ticks(kTimerClock);
    ASSERT_TRUE(WaitUntil([&] { return Ticks(kTimerClock) >= clockTicks + 2; }));
    EXPECT_EQ(host->Slot(1), "");

    // The minute is up (timer 108's tick), and AutoPlay has run for 65 s.
    PostMessageA(host->Window(), WM_TIMER, kTimerClockEnable, 0);
    ASSERT_TRUE(WaitUntil([&] { return host->Get<int>([](HostedDialog& d) { return int(d.m_clockEnabled); }) == 1; }));
    host->Run([](HostedDialog& d) {
        d.m_autoPlayStart = COleDateTime::GetCurrentTime();
        d.m_autoPlayStart.m_dt -= 65.0 / 86400.0;
    });
    ASSERT_TRUE(WaitUntil([&] {
        const std::string s = host->Slot(1);
        return s == "00:01:05" || s == "00:01:06";
    })) << host->Slot(1);

    host->Run([](HostedDialog& d) { d.ToggleAutoPlay(); });
    const std::string shown = host->Slot(1);
    const int ticks = Ticks(kTimerMonitor);
    ASSERT_TRUE(WaitUntil([&] { return Ticks(kTimerMonitor) >= ticks + 4; }));
    EXPECT_EQ(host->Slot(1), shown);
    // One day on, the hours start again.
    host->Run([](HostedDialog& d) {
        d.m_autoPlayStart = COleDateTime::GetCurrentTime();
        d.m_autoPlayStart.m_dt -= 1.0 + 2.0 / 86400.0;
        d.OnTimer(kTimerClock);
    });
    EXPECT_EQ(host->Slot(1), "00:00:02");
    // The system time went back an hour: no negative span, the clock counts on from 00:00:00.
    host->Run([](HostedDialog& d) {
        d.m_autoPlayStart = COleDateTime::GetCurrentTime();
        d.m_autoPlayStart.m_dt += 1.0 / 24.0;
        d.OnTimer(kTimerClock);
    });
    EXPECT_EQ(host->Slot(1), "00:00:00");
    host->Run([](HostedDialog& d) {
        d.m_autoPlayStart.m_dt -= 3.0 / 86400.0;
        d.OnTimer(kTimerClock);
    });
    const std::string after = host->Slot(1);
    EXPECT_TRUE(after == "00:00:03" || after == "00:00:04") << after;
}

TEST_F(MonitorCycle, FocusKeeperBringsTheGameBackAfterItsGrace)
{
    StartGame("--screens board --seconds 0", "monitor-focus.jsonl");
    StartDialog();
    ASSERT_TRUE(WaitUntil([&] { return Located(); }, 30000));
    host->Run([](HostedDialog& d) { d.ToggleAutoPlay(); });
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == game->Window(); }));

    // The person switches to another window; the game comes back by itself at the latest after
    // one beat of the keeper and its grace.
    HWND other = MakeWindow("AutoPlayTestOther", "Another window", RECT{900, 100, 300, 300});
    host->Run([other](HostedDialog&) { SetForegroundWindow(other); });
    ASSERT_EQ(GetForegroundWindow(), other);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == game->Window(); }, 10000));
    EXPECT_TRUE(host->AutoPlayOn());
    host->Run([](HostedDialog& d) { d.ToggleAutoPlay(); });
    EXPECT_TRUE(WaitUntil([&] { return host->Get<bool>([](HostedDialog& d) { return d.m_ready != 0; }); }));
}

TEST_F(MonitorCycle, HideToTrayTickHidesTheDialogOnce)
{
    StartDialog();
    // Armed as the minimise to the tray arms it.
    host->Run([](HostedDialog& d) { d.SetTimer(kTimerHideToTray, kHideToTrayDelayMs); });
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(host->Window()); }));
    MonitorBeats(2);
    EXPECT_EQ(Ticks(kTimerHideToTray), 1);
    host->Run([](HostedDialog& d) {
        Shell_NotifyIconA(NIM_DELETE, &g_trayIcon);
        d.ShowWindow(SW_SHOW);
    });
}

TEST_F(MonitorCycle, PlayTimeTimerFollowsTheSetting)
{
    StartDialog();
    // Index 0 arms an hour; "Never Stop" kills it; a value out of range changes nothing.
    host->Run([](HostedDialog& d) {
        g_playTime = 0;
        d.ArmPlayTimeTimer();
        g_playTime = 9;
        d.ArmPlayTimeTimer();
    });
    // Its tick, as it would come an hour later: play-again goes off, in memory only.
    host->Run([](HostedDialog& d) {
        g_alwaysPlayAgain = 1;
        d.OnTimer(kTimerPlayTime);
    });
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_alwaysPlayAgain); }), 0);
    EXPECT_EQ(CConfig().GetInt(kIniSectionAutoPlay, kIniKeyAlwaysPlayAgain, -7), -7);
    host->Run([](HostedDialog& d) {
        g_playTime = kPlayTimeNever;
        d.ArmPlayTimeTimer();
        g_alwaysPlayAgain = 1;
    });
}

TEST_F(MonitorCycle, TheTokenTotalStopsAtTheLargestValueInsteadOfWrapping)
{
    StartDialog();
    // An end screen around the anchor (500, 300) that shows 25 tokens at their first place.
    standin::Image picture(900, 700, standin::MakeRgb(0, 0, 0));
    gstest::DrawNumberAt(picture, POINT{500, 300}, gstest::kTokensFirst, 2001, 25);
    const auto endScreen = [&picture](HostedDialog& d) {
        d.m_gameScreen.hwnd = d.m_hWnd;
        d.m_gameScreen.anchorX = 500;
        d.m_gameScreen.anchorY = 300;
        gstest::InstallSnapshot(picture);
        g_endButtonAtLeft = 0;
        g_endScreenArmed = 1;
        d.UpdateStats("....X..");
        // The monitor's next tick must not take the dialog for the game.
        d.m_gameScreen.hwnd = nullptr;
        d.m_gameScreen.anchorX = d.m_gameScreen.anchorY = 0;
    };
    host->Run([&](HostedDialog& d) {
        g_tokens = INT32_MAX - 10;
        endScreen(d);
    });
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_tokens); }), INT32_MAX);
    EXPECT_EQ(host->Slot(4), "Tokens: 2147483647");
    // The next game's tokens keep it there.
    host->Run(endScreen);
    EXPECT_EQ(host->Get<int>([](HostedDialog&) { return int(g_tokens); }), INT32_MAX);
    EXPECT_EQ(host->Slot(4), "Tokens: 2147483647");
    EXPECT_EQ(host->Slot(2), "Games: 2");
}

}  // namespace
