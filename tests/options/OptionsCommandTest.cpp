// The options dialog reached as a person reaches it: from the main dialog's menu command and the
// tray menu's, with the reload and the Z-order after OK and nothing after Cancel; the Browse
// button's file dialog; and GDI objects and memory over a thousand openings.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "autoplay/TimerIds.h"
#include "tests/support/GdiCounter.h"
#include "tests/support/ImportPatch.h"

using namespace options_fixture;

namespace {

// A visible dialog of this thread with the caption, or null.
HWND FindThreadDialog(const char* caption)
{
    return options_fixture::FindThreadDialog([caption](HWND window) {
        char text[64] = {};
        GetWindowTextA(window, text, sizeof text);
        return std::string(text) == caption;
    });
}

bool Topmost(HWND window)
{
    return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The main dialog with nothing of the game to find: its timers stay away from the tests. It
// starts topmost, as the program does by default.
class MainDialog : public CBaseTemplateDlg {
protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CBaseTemplateDlg::OnInitDialog();
        KillTimer(kTimerMonitor);
        KillTimer(kTimerClockEnable);
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        return result;
    }
};

// The Z-order calls made for one window while the watch runs.
struct ZOrderCall {
    HWND insertAfter;
    UINT flags;
};
HWND g_zOrderWatched = nullptr;
std::vector<ZOrderCall> g_zOrderCalls;
using SetWindowPosFn = BOOL(WINAPI*)(HWND, HWND, int, int, int, int, UINT);
SetWindowPosFn g_realSetWindowPos = nullptr;

BOOL WINAPI WatchSetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (window && window == g_zOrderWatched) g_zOrderCalls.push_back({insertAfter, flags});
    return g_realSetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

bool InstallZOrderWatch()
{
    if (!g_realSetWindowPos)
        g_realSetWindowPos = reinterpret_cast<SetWindowPosFn>(
            test_support::ReplaceImport("user32.dll", "SetWindowPos", reinterpret_cast<void*>(&WatchSetWindowPos)));
    return g_realSetWindowPos != nullptr;
}

// The file name field of the open dialog: the edit inside its name box (0x47C), else 0x480.
HWND FileNameField(HWND dialog)
{
    HWND field = nullptr;
    if (HWND box = GetDlgItem(dialog, 0x47C)) {
        EnumChildWindows(
            box,
            [](HWND child, LPARAM lp) -> BOOL {
                char cls[16] = {};
                GetClassNameA(child, cls, sizeof cls);
                if (std::string(cls) != "Edit") return TRUE;
                *reinterpret_cast<HWND*>(lp) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&field));
    }
    return field ? field : GetDlgItem(dialog, 0x480);
}

// The common file dialog of this thread, once it shows.
HWND FindFileDialog(HWND besides)
{
    return options_fixture::FindThreadDialog(
        [besides](HWND window) { return window != besides && FileNameField(window) != nullptr; });
}

}  // namespace

// OK from the menu command: the file is read back, the move-choice options included, and the
// window leaves or joins the topmost windows at once; Cancel reloads nothing and keeps the place.
// (Wine does not make a window topmost while it owns a topmost popup, such as the buttons'
// tooltips, so joining is checked by the call the program makes; leaving shows on the window.)
TEST_F(OptionsTest, TheOptionsCommandsReloadAndSetTheZOrderOnlyAfterOk)
{
    ASSERT_TRUE(InstallZOrderWatch());
    MainDialog main;
    bool topmostAtStart = false, topmostAfterUntick = true;
    uint8_t starGemsAfterOk = 0, hintAfterCancel = 0;
    std::vector<ZOrderCall> afterUntick, afterTick, afterCancel;
    HWND options = nullptr;
    auto openWith = [&](UINT command) {
        return Do([&main, command] {
            g_zOrderWatched = main.m_hWnd;
            g_zOrderCalls.clear();
            main.PostMessage(WM_COMMAND, command, 0);
        });
    };
    auto optionsShown = [&] { return (options = FindThreadDialog("Program options")) != nullptr; };
    auto optionsGone = [&] { return !IsWindow(options); };
    auto click = [&](int id) { return Do([&options, id] { SendMessageA(GetDlgItem(options, id), BM_CLICK, 0, 0); }); };
    RunModal(main, {
        {"topmost", Do([&] { topmostAtStart = Topmost(main.m_hWnd); })},
        {"open from the menu", openWith(ID_PROGRAM_OPTIONS)},
        {"options shown", optionsShown},
        {"untick always on top, tick star gems", Do([&] {
             SendMessageA(GetDlgItem(options, IDC_ALWAYS_ON_TOP), BM_CLICK, 0, 0);
             SendMessageA(GetDlgItem(options, IDC_PLAY_FOR_STAR_GEMS), BM_CLICK, 0, 0);
         })},
        {"ok", click(IDOK)},
        {"options gone", optionsGone},
        {"read", Do([&] {
             topmostAfterUntick = Topmost(main.m_hWnd);
             starGemsAfterOk = g_playForStarGems;
             afterUntick = g_zOrderCalls;
         })},
        {"open from the tray menu", openWith(ID_TRAY_OPTIONS)},
        {"options shown again", optionsShown},
        {"tick always on top", click(IDC_ALWAYS_ON_TOP)},
        {"ok again", click(IDOK)},
        {"options gone again", optionsGone},
        {"read again", Do([&] { afterTick = g_zOrderCalls; })},
        {"change the file behind the dialog's back", Do([&] {
             CConfig().WriteInt(kIniSectionGeneral, kIniKeyAlwaysHint, 0);
             CConfig().WriteInt(kIniSectionGeneral, kIniKeyAlwaysOnTop, 0);
         })},
        {"open to cancel", openWith(ID_PROGRAM_OPTIONS)},
        {"options shown to cancel", optionsShown},
        {"cancel", click(IDCANCEL)},
        {"options gone after cancel", optionsGone},
        {"read after cancel", Do([&] {
             hintAfterCancel = g_alwaysHint;
             afterCancel = g_zOrderCalls;
         })},
    }, IDCANCEL);
    g_zOrderWatched = nullptr;
    const UINT keepPlace = SWP_NOSIZE | SWP_NOMOVE;
    EXPECT_TRUE(topmostAtStart);
    EXPECT_FALSE(topmostAfterUntick);
    ASSERT_EQ(afterUntick.size(), 1u);
    EXPECT_EQ(afterUntick[0].insertAfter, HWND_NOTOPMOST);
    EXPECT_EQ(afterUntick[0].flags, keepPlace);
    EXPECT_EQ(starGemsAfterOk, 1);
    ASSERT_EQ(afterTick.size(), 1u);
    EXPECT_EQ(afterTick[0].insertAfter, HWND_TOPMOST);
    EXPECT_EQ(afterTick[0].flags, keepPlace);
    EXPECT_TRUE(afterCancel.empty());
    EXPECT_EQ(hintAfterCancel, 1);
    EXPECT_EQ(g_alwaysOnTop, 1);
}

// Browse: cancelled, the field keeps its text; confirmed, the field shows the chosen full path,
// which OK writes unchanged.
TEST_F(OptionsTest, BrowsePutsTheChosenFullPathIntoTheField)
{
    g_playSoundOnStart = 1;
    const std::string chosen = GetModuleDirectory() + "\\chosen sound.wav";
    CProgramOptions dlg(nullptr);
    HWND fileDialog = nullptr;
    std::string afterCancel, afterChoice;
    auto openBrowse = Do([&] { PostMessageA(GetDlgItem(dlg.m_hWnd, IDC_BROWSE_SOUND), BM_CLICK, 0, 0); });
    auto fileDialogShown = [&] { return (fileDialog = FindFileDialog(dlg.m_hWnd)) != nullptr; };
    auto fileDialogGone = [&] { return !IsWindow(fileDialog); };
    auto field = [&] { return OptionsView(dlg).Text(IDC_SOUND_FILE); };
    RunModal(dlg, {
        {"browse", openBrowse},
        {"file dialog shown", fileDialogShown},
        {"cancel it", Do([&] { PostMessageA(fileDialog, WM_COMMAND, IDCANCEL, 0); })},
        {"file dialog gone", fileDialogGone},
        {"read", Do([&] { afterCancel = field(); })},
        {"browse again", openBrowse},
        {"file dialog shown again", fileDialogShown},
        {"choose", Do([&] {
             SetWindowTextA(FileNameField(fileDialog), chosen.c_str());
             PostMessageA(fileDialog, WM_COMMAND, IDOK, 0);
         })},
        {"file dialog gone again", fileDialogGone},
        {"read again", Do([&] { afterChoice = field(); })},
        {"ok", Do([&] { OptionsView(dlg).Click(IDOK); })},
    }, IDABORT);
    EXPECT_EQ(afterCancel, "Vantrik.wav");
    EXPECT_EQ(afterChoice, chosen);
    CBaseTemplateDlg::LoadSettings();
    EXPECT_EQ(g_soundFile, chosen);
}

// Opening and cancelling the dialog a thousand times leaves no GDI object behind and does not
// grow the process's memory.
TEST_F(OptionsTest, AThousandOpenedAndCancelledDialogsLeaveNothingBehind)
{
    // Cancels itself as soon as its loop runs, after it has shown.
    class SelfCancelling : public CProgramOptions {
    protected:
        BOOL OnInitDialog() override
        {
            const BOOL result = CProgramOptions::OnInitDialog();
            PostMessage(WM_COMMAND, IDCANCEL, 0);
            return result;
        }
    };
    // Each opening takes about 75 ms under Wine.
    constexpr int kRounds = 1000;
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters);
        return counters.PrivateUsage;
    };
    auto round = [](int count) {
        int cancelled = 0;
        for (int i = 0; i < count; ++i) {
            SelfCancelling dlg;
            cancelled += dlg.DoModal() == IDCANCEL;
        }
        return cancelled;
    };
    EXPECT_EQ(round(20), 20);  // what lives for the whole run is made by the first openings
    const long gdiBefore = test_support::LiveGdiObjects();
    const SIZE_T memoryBefore = privateBytes();
    EXPECT_EQ(round(kRounds), kRounds);
    const long gdiAfter = test_support::LiveGdiObjects();
    EXPECT_EQ(gdiAfter, gdiBefore);
    EXPECT_LT(privateBytes(), memoryBefore + 1024 * 1024);
    EXPECT_FALSE(FileExists(IniPath()));
}

