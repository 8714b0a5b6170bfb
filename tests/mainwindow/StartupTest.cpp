// Start-up of the main window: its caption, client size and control places, the first texts,
// the icons, the tray record and the blank screen state, always-on-top by the setting, the
// start-up sound by the setting and the path rule, the large-DPI sizing, the first timers, and
// an INI file full of nonsense.
#include "MainWindowFixtures.h"

#include <cstring>

#include "gamescreen/GameScreen.h"
#include "resources/ResourceIds.h"
#include "autoplay/TimerIds.h"
#include "ui/ProgramFolder.h"
#include "ui/Settings.h"

using namespace mainwindow;

namespace {

bool IsTopmost(HWND window)
{
    return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

SIZE IconSize(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// White ink of a counter text on its dark bar.
int WhitePixels(const ClientPixels& shot, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom && y < shot.height; ++y)
        for (int x = r.left; x < r.right && x < shot.width; ++x) {
            const COLORREF c = shot.At(x, y);
            n += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200;
        }
    return n;
}

// A control's place from its template rectangle (x, y, width, height in dialog units), as the
// dialog manager converts it: the position and the size each on their own.
RECT TemplatePlace(HWND dialog, RECT units)
{
    MapDialogRect(dialog, &units);
    return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

}  // namespace

TEST_F(MainWindowTest, StartsWithItsCaptionSizeControlsAndFirstTexts)
{
    ProbeDialog dlg;
    g_blankScreenState = "left over";
    std::string caption;
    RECT client{}, display{}, displayTemplate{}, spare{};
    RECT buttons[4] = {};
    bool spareVisible = true, testVisible = true, displayVisible = false;
    int firstPaintInk[3] = {};
    CString slots[5];
    HICON bigIcon = nullptr, smallIcon = nullptr, dragIcon = nullptr;
    Run(dlg, {{"read", Do([&] {
                   caption = TextOf(dlg.m_hWnd);
                   GetClientRect(dlg.m_hWnd, &client);
                   display = ClientPlaceOf(dlg.m_hWnd, dlg.Item(IDC_DISPLAY));
                   displayTemplate = TemplatePlace(dlg.m_hWnd, {5, 7, 141, 109});
                   spare = ClientPlaceOf(dlg.m_hWnd, dlg.Item(IDC_SPARE_TEXT));
                   spareVisible = IsWindowVisible(dlg.Item(IDC_SPARE_TEXT));
                   testVisible = IsWindowVisible(dlg.Item(IDC_TEST_BUTTON));
                   displayVisible = IsWindowVisible(dlg.Item(IDC_DISPLAY));
                   const int ids[4] = {IDC_SHOWHINT, IDC_PLAYHINT, IDC_AUTOPLAY, IDC_COLLAPSE};
                   for (int i = 0; i < 4; ++i) buttons[i] = ClientPlaceOf(dlg.m_hWnd, dlg.Item(ids[i]));
                   for (int s = 0; s < 5; ++s) slots[s] = dlg.SlotText(s);
                   bigIcon = reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_BIG));
                   smallIcon = reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_SMALL));
                   dragIcon = reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON));
                   const ClientPixels shot = CaptureClient(dlg.m_hWnd);
                   firstPaintInk[0] = WhitePixels(shot, {9, 190, 111, 203});
                   firstPaintInk[1] = WhitePixels(shot, {112, 190, 222, 203});
                   firstPaintInk[2] = WhitePixels(shot, {9, 207, 222, 222});
               })}});

    EXPECT_EQ(caption, "Sparvolen 3 Kelto 1.9 - Tavi version");
    EXPECT_EQ(client.right, 227);
    EXPECT_EQ(client.bottom, 328);
    const RECT expected[4] = {{10, 235, 110, 268}, {10, 269, 110, 302}, {118, 235, 218, 268}, {118, 269, 218, 302}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameRect(buttons[i], expected[i])) << i << ": " << Describe(buttons[i]);
    EXPECT_TRUE(SameRect(spare, {227 - 75, 328 - 17, 227 - 75 + 71, 328 - 17 + 14})) << Describe(spare);
    EXPECT_FALSE(spareVisible);
    EXPECT_FALSE(testVisible);
    EXPECT_TRUE(displayVisible);
    // At 96 DPI the board display keeps its template rectangle.
    EXPECT_TRUE(SameRect(display, displayTemplate)) << Describe(display) << " " << Describe(displayTemplate);

    EXPECT_STREQ(slots[0], "");
    EXPECT_STREQ(slots[1], "");
    EXPECT_STREQ(slots[2], "Games: 0");
    EXPECT_STREQ(slots[3], "HiScore: 0");
    EXPECT_STREQ(slots[4], "Tokens: 0");
    for (int i = 0; i < 3; ++i) EXPECT_GT(firstPaintInk[i], 15) << "slot " << i + 2;

    EXPECT_EQ(dlg.ClockEnabled(), 0);
    EXPECT_EQ(dlg.Ready(), 1);
    EXPECT_EQ(dlg.AutoPlayStart(), 0.0);
    ASSERT_NE(dlg.Icon(), nullptr);
    EXPECT_EQ(bigIcon, dlg.Icon());
    EXPECT_EQ(smallIcon, dlg.Icon());
    EXPECT_EQ(dragIcon, dlg.Icon());
    EXPECT_EQ(g_blankScreenState, ".......");
    ASSERT_NE(g_iconBrowse, nullptr);
    ASSERT_NE(g_iconTest, nullptr);
    EXPECT_EQ(IconSize(g_iconBrowse).cx, 16);
    EXPECT_EQ(IconSize(g_iconBrowse).cy, 16);
    EXPECT_EQ(IconSize(g_iconTest).cx, 16);
}

TEST_F(MainWindowTest, FillsTheTrayRecordAndPublishesItsWindow)
{
    ProbeDialog dlg;
    HWND window = nullptr, published = nullptr;
    bool iconShown = true;
    Run(dlg, {{"read", Do([&] {
                   window = dlg.m_hWnd;
                   published = g_mainWindow;
                   iconShown = TrayIconShown();
               })}});
    EXPECT_EQ(published, window);
    EXPECT_FALSE(iconShown);  // filled, not yet added
    EXPECT_EQ(g_trayIcon.cbSize, sizeof(NOTIFYICONDATAA));
#ifdef _WIN64
    EXPECT_EQ(g_trayIcon.cbSize, 528u);  // the whole record, balloon icon included, in an x86-64 build
#endif
    EXPECT_EQ(g_trayIcon.hWnd, window);
    EXPECT_EQ(g_trayIcon.uID, 1u);
    EXPECT_EQ(g_trayIcon.uCallbackMessage, static_cast<UINT>(WM_USER + 25));
    EXPECT_EQ(g_trayIcon.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_STREQ(g_trayIcon.szTip, "Sparvolen 3 Kelto");
    EXPECT_NE(g_trayIcon.hIcon, nullptr);
}

TEST_F(MainWindowTest, StartsTheMonitorAndTheClockEnableTimers)
{
    ProbeDialog dlg;
    BOOL clockEnableArmed = FALSE;
    Run(dlg, {{"monitor ticks", [&] { return dlg.TicksOf(kTimerMonitor) >= 2; }},
              {"clock enable armed", Do([&] { clockEnableArmed = dlg.KillTimer(kTimerClockEnable); })}});
    EXPECT_GE(dlg.TicksOf(kTimerMonitor), 2);
    EXPECT_EQ(dlg.TicksOf(kTimerClockEnable), 0);  // a minute away
    EXPECT_TRUE(clockEnableArmed);
}

TEST_F(MainWindowTest, TopmostOrNotByTheSetting)
{
    struct Case {
        const char* ini;
        bool topmost;
    } cases[] = {
        {"", true},
        {"[GENERAL]\r\nAlwaysOnTop:=1\r\n", true},
        {"[GENERAL]\r\nAlwaysOnTop:=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        ProbeDialog dlg;
        bool topmost = !c.topmost, foreground = false;
        Run(dlg, {{"read", Do([&] {
                       topmost = IsTopmost(dlg.m_hWnd);
                       foreground = GetForegroundWindow() == dlg.m_hWnd;
                   })}});
        EXPECT_EQ(topmost, c.topmost);
        if (c.topmost) {
            EXPECT_TRUE(foreground);
        }
    }
}

// The start-up sound plays only with the setting on and a name given; a bare or relative name is
// taken below the program's folder, a name with a drive letter as it stands.
TEST_F(MainWindowTest, StartUpSoundBySettingAndPathRule)
{
    const std::string folder = RunnerFolder();
    struct Case {
        const char* ini;
        std::string played;  // empty: nothing
    } cases[] = {
        {"", ""},
        {"[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=chime.wav\r\n", ""},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\n", folder + "\\Vantrik.wav"},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=\r\n", ""},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=sounds\\a.wav\r\n", folder + "\\sounds\\a.wav"},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=chime\r\n", folder + "\\chime"},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\Music\\b.wav\r\n", "D:\\Music\\b.wav"},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=Z:\\no\\such\\file.wav\r\n", "Z:\\no\\such\\file.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        g_playedSounds.clear();
        ProbeDialog dlg;
        Run(dlg, {});
        if (c.played.empty()) {
            EXPECT_TRUE(g_playedSounds.empty());
        } else {
            ASSERT_EQ(g_playedSounds.size(), 1u);
            EXPECT_EQ(g_playedSounds[0].path, c.played);
            EXPECT_EQ(g_playedSounds[0].flags, 1u);  // SND_ASYNC alone: a missing file plays the default sound
        }
    }
}

// The platform's own player with a file that is not there: the start goes on at once.
TEST_F(MainWindowTest, MissingSoundFileWithThePlatformPlayer)
{
    SetSoundPlayer(nullptr);
    WriteIni("[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=no-such-sound.wav\r\n");
    ProbeDialog dlg;
    const DWORD start = GetTickCount();
    bool shown = false;
    Run(dlg, {{"shown", Do([&] { shown = true; })}});
    EXPECT_TRUE(shown);
    EXPECT_LT(GetTickCount() - start, 6000u);
}

// Above 96 DPI the window is sized for a client area of exactly the skin's size, whatever the
// frame measures, so the counters fall on the skin's dark bars and the status line on its bottom
// strip; Collapse leaves the skin's 96 bottom rows and Expand gives the whole skin back. At 96
// and below nothing is resized.
TEST_F(MainWindowTest, LargeDpiClientIsTheSkinsSizeByTable)
{
    const struct Case {
        ScreenDpi dpi;
        bool resized;
    } cases[] = {
        {{96, 96}, false},  {{72, 72}, false},   {{96, 97}, false},   {{97, 97}, true},   {{120, 120}, true},
        {{120, 122}, true}, {{121, 121}, true},  {{144, 144}, true},  {{145, 145}, true}, {{192, 192}, true},
    };
    // Slots 2 and 3 on the upper bar (rows 190..203), slot 4 on the lower one (from row 207), the
    // status line on the bottom strip.
    const RECT kCounterSlots[] = {{9, 190, 111, 203}, {112, 190, 222, 203}, {9, 207, 222, 222}};
    constexpr LONG kStatusTop = 307;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi.x) + " x " + std::to_string(c.dpi.y));
        g_fakeDpi = c.dpi;
        ProbeDialog dlg;
        RECT client{}, collapsed{}, expanded{}, display{}, displayTemplate{};
        RECT slots[3]{};
        LONG statusTop = 0, collapsedStatusTop = 0;
        const auto clickCollapse = Do([&dlg] { ClickScreen(PlaceOf(dlg.Item(IDC_COLLAPSE))); });
        Run(dlg, {{"read", Do([&] {
                       GetClientRect(dlg.m_hWnd, &client);
                       display = ClientPlaceOf(dlg.m_hWnd, dlg.Item(IDC_DISPLAY));
                       displayTemplate = TemplatePlace(dlg.m_hWnd, {5, 7, 141, 109});
                       for (int i = 0; i < 3; ++i) slots[i] = dlg.SlotRect(2 + i);
                       statusTop = dlg.SlotRect(0).top;
                   })},
                  {"click Collapse", clickCollapse},
                  {"collapsed", [&] { return !dlg.Expanded(); }},
                  {"read collapsed", Do([&] {
                       GetClientRect(dlg.m_hWnd, &collapsed);
                       collapsedStatusTop = dlg.SlotRect(0).top;
                   })},
                  {"click Expand", clickCollapse},
                  {"expanded", [&] { return dlg.Expanded() != FALSE; }},
                  {"read expanded", Do([&] { GetClientRect(dlg.m_hWnd, &expanded); })}});

        EXPECT_TRUE(SameRect(client, {0, 0, 227, 328})) << Describe(client);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(SameRect(slots[i], kCounterSlots[i])) << "slot " << 2 + i << ": " << Describe(slots[i]);
        EXPECT_EQ(statusTop, kStatusTop);
        EXPECT_TRUE(SameRect(collapsed, {0, 0, 227, 96})) << Describe(collapsed);
        EXPECT_EQ(collapsedStatusTop + 232, kStatusTop);  // the same skin row, drawn from row 232
        EXPECT_TRUE(SameRect(expanded, {0, 0, 227, 328})) << Describe(expanded);
        if (c.resized)
            EXPECT_TRUE(SameRect(display, {8, 11, 228, 191})) << Describe(display);
        else
            EXPECT_TRUE(SameRect(display, displayTemplate)) << Describe(display);
    }
}

// Nonsense in every key: the numbers read as the platform reads them (0 for text that does not
// start with digits), the speed falls back to 4, a time limit brings play-again back, and the
// window starts as usual.
TEST_F(MainWindowTest, NonsenseInEveryKeyStartsAsThePlatformReadsIt)
{
    WriteIni(
        "[SPEED]\r\nPlaySpeed:=fast!\r\n"
        "[GENERAL]\r\nAlwaysHint:=maybe\r\nMinimizeToTray:=%%%\r\nAlwaysOnTop:=no\r\n"
        "[AUTO-PLAY]\r\nAlwaysPlayAgain:=\x01\x02\r\nPlayTime:=-\r\n"
        "[SOUND]\r\nPlaySoundOnStart2:=yes\r\nSoundFile:=?*<>|\r\n"
        "[GAME]\r\nstargems=x\r\nopt_hypercube=y\r\n");
    ProbeDialog dlg;
    bool topmost = true, shown = false;
    Run(dlg, {{"read", Do([&] {
                   shown = IsWindowVisible(dlg.m_hWnd) != FALSE;
                   topmost = IsTopmost(dlg.m_hWnd);
               })}});
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_playSpeed, 4);
    EXPECT_EQ(g_alwaysHint, 0);
    EXPECT_EQ(g_minimizeToTray, 0);
    EXPECT_EQ(g_alwaysOnTop, 0);
    EXPECT_FALSE(topmost);
    EXPECT_EQ(g_playTime, 0);
    EXPECT_EQ(g_alwaysPlayAgain, 1);  // a time limit (index 0) always plays again
    EXPECT_EQ(g_playSoundOnStart, 0);
    EXPECT_TRUE(g_playedSounds.empty());
    EXPECT_EQ(g_soundFile, "?*<>|");
}

// Without a replacement the DPI comes from the screen's device context.
TEST(LargeDpiRule, ReadsTheScreensDpiByDefault)
{
    const ScreenDpiReader previous = SetScreenDpiReader(nullptr);
    const ScreenDpi dpi = ReadScreenDpi();
    SetScreenDpiReader(previous);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(dpi.x, GetDeviceCaps(screen, LOGPIXELSX));
    EXPECT_EQ(dpi.y, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
}
