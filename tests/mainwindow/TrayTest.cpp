// Minimising to the taskbar or to the tray, and the tray icon as a person uses it: right click
// for the menu, double click to come back, the menu's Restore and Exit; a message for another
// icon is ignored.
#include "MainWindowFixtures.h"

#include "autoplay/TimerIds.h"
#include "resources/ResourceIds.h"

using namespace mainwindow;

namespace {

// Where a person clicks to minimise: the caption's minimise box, found by asking the window.
bool CaptionButton(HWND window, LRESULT part, POINT* at)
{
    // Scans rows 2 to 29 pixels below the window's top, each from right to left, and stops at the
    // first point where the window's own hit test reports the part. The click point is nudged 3
    // left and 3 down so it lands inside the button: a hit at right−10 gives right−13, while a hit
    // within 3 pixels of the right edge keeps its x.
    const RECT r = PlaceOf(window);
    for (int y = r.top + 2; y < r.top + 30; ++y)
        for (int x = r.right - 2; x > r.left; --x)
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == part) {
                *at = {x + 3 >= r.right ? x : x - 3, y + 3};
                return true;
            }
    // No such point in those rows: the calling step reports not done.
    return false;
}

// Out of the tray window's way (both start in the screen's top-left corner).
void MoveAside(HWND window)
{
    // Only the position changes; the size and the Z-order stay as they were.
    SetWindowPos(window, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// What the hide-to-tray tick does: the window goes and the icon comes.
void HideToTray(HWND window)
{
    // Minimising before hiding leaves the window iconic while hidden, so the restore tests can
    // check that it comes back both visible and no longer iconic.
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_HIDE);
    // Adds the program's own icon data, so the icon carries the same tip and id as one added by
    // the program.
    Shell_NotifyIconA(NIM_ADD, &g_trayIcon);
}

// The commands of the open popup menu, in order (0 for a separator).
std::vector<UINT> OpenMenuCommands()
{
    std::vector<UINT> ids;
    HWND menuWindow = OpenPopupMenuWindow();
    // With no popup open the handle stays null and the loop adds nothing, giving an empty list.
    HMENU menu = menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

std::vector<std::string> OpenMenuTexts()
{
    std::vector<std::string> texts;
    HWND menuWindow = OpenPopupMenuWindow();
    HMENU menu = menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        // Zeroed so that a separator, which has no string, reads as ""; any text of 64 or more
        // characters is cut to 63.
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

Step ClickTrayIcon(bool right, bool twice = false)
{
    // Captures by value because the step runs long after this call has returned.
    return [right, twice] {
        RECT icon{};
        // Until the icon is shown and its rectangle is known, the step is not done, so the click
        // waits for the icon.
        if (!TrayIconShown() || !TrayIconRect(&icon)) return false;
        ClickScreen(icon, right, twice);
        return true;
    };
}

// Waits for n more ticks of the monitor timer: a clock the dialog itself keeps.
Step MonitorTicks(ProbeDialog& dlg, int n)
{
    // Stays at −1 until the step first runs, so the count starts then, not when the step is built;
    // for example, 5 ticks at that moment and n = 2 gives a target of 7. The pointer is shared so
    // that every copy of the step uses the same target.
    auto target = std::make_shared<int>(-1);
    return [&dlg, n, target] {
        if (*target < 0) *target = dlg.TicksOf(kTimerMonitor) + n;
        return dlg.TicksOf(kTimerMonitor) >= *target;
    };
}

}  // namespace

TEST_F(MainWindowTest, MinimiseWithTheTrayOptionOffGoesToTheTaskbar)
{
    WriteIni("[GENERAL]\r\nMinimizeToTray:=0\r\n");
    ProbeDialog dlg;
    // Each flag starts at the opposite of its expectation, so a read that never happens fails the
    // test.
    bool iconic = false, visible = false, iconShown = true;
    Run(dlg, {{"aside", Do([&] { MoveAside(dlg.m_hWnd); })},
              {"click the minimise box", [&] {
                   POINT box{};
                   if (!CaptionButton(dlg.m_hWnd, HTMINBUTTON, &box)) return false;
                   ClickScreenPoint(box);
                   return true;
               }},
              {"minimised", [&] { return dlg.IsIconic() != FALSE; }},
              {"a while later", MonitorTicks(dlg, 2)},
              {"read", Do([&] {
                   iconic = dlg.IsIconic() != FALSE;
                   visible = dlg.IsWindowVisible() != FALSE;
                   iconShown = TrayIconShown();
               })}});
    EXPECT_TRUE(iconic);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(iconShown);
}

TEST_F(MainWindowTest, MinimiseWithTheTrayOptionOnHidesTheWindowAndShowsTheIcon)
{
    WriteIni("[GENERAL]\r\nMinimizeToTray:=1\r\n");
    ProbeDialog dlg;
    DWORD minimisedAt = 0, hiddenAt = 0;
    bool iconShown = false;
    Run(dlg, {{"aside", Do([&] { MoveAside(dlg.m_hWnd); })},
              {"click the minimise box", [&] {
                   POINT box{};
                   if (!CaptionButton(dlg.m_hWnd, HTMINBUTTON, &box)) return false;
                   ClickScreenPoint(box);
                   return true;
               }},
              {"minimised", [&] {
                   if (!dlg.IsIconic()) return false;
                   minimisedAt = GetTickCount();
                   return true;
               }},
              {"hidden with the icon", [&] {
                   if (dlg.IsWindowVisible() || !TrayIconShown()) return false;
                   hiddenAt = GetTickCount();
                   return true;
               }},
              {"read", Do([&] { iconShown = TrayIconShown(); })}});
    EXPECT_TRUE(iconShown);
    // Unsigned tick counts, with 20 ms allowed for coarse ticks: 1000 to 1085 gives 105 and
    // passes, while a gap of 70 ms gives 90 and fails.
    EXPECT_GE(hiddenAt - minimisedAt + 20, 100u);  // the hide waits 100 ms (ticks are coarse)
    // The hide timer fires exactly once and does not keep running after the window is hidden.
    EXPECT_EQ(dlg.TicksOf(kTimerHideToTray), 1);
    EXPECT_STREQ(g_trayIcon.szTip, "Sparvolen 3 Kelto");
    EXPECT_FALSE(TrayIconShown());  // closing removed it
}

TEST_F(MainWindowTest, TrayIconRightClickShowsTheMenuAndDoubleClickRestores)
{
    ProbeDialog dlg;
    std::vector<UINT> rightClickMenu, contextMenu;
    std::vector<std::string> texts;
    bool afterSingleClick = true, afterOtherIcon = true;
    bool visible = false, iconic = true, iconShown = true, foreground = false;
    Run(dlg, {{"to the tray", Do([&] { HideToTray(dlg.m_hWnd); })},
              {"left click", ClickTrayIcon(false)},
              {"a while later", MonitorTicks(dlg, 1)},
              {"nothing happened", Do([&] {
                   // A single left click must leave the window hidden, the icon in place and no
                   // menu open.
                   afterSingleClick = dlg.IsWindowVisible() == FALSE && TrayIconShown() && !OpenPopupMenuWindow();
               })},
              {"right click", ClickTrayIcon(true)},
              {"menu shown", [&] { return OpenPopupMenuWindow() != nullptr; }},
              {"read the menu", Do([&] {
                   rightClickMenu = OpenMenuCommands();
                   texts = OpenMenuTexts();
                   // Escape closes the menu so that the next step can see it gone.
                   PressKey(VK_ESCAPE);
               })},
              {"menu closed", [&] { return OpenPopupMenuWindow() == nullptr; }},
              {"context menu key", Do([&] { dlg.PostMessage(WM_TRAY_NOTIFY, 1, WM_CONTEXTMENU); })},
              {"menu shown again", [&] { return OpenPopupMenuWindow() != nullptr; }},
              {"read it again", Do([&] {
                   contextMenu = OpenMenuCommands();
                   PressKey(VK_ESCAPE);
               })},
              {"menu closed again", [&] { return OpenPopupMenuWindow() == nullptr; }},
              {"another icon's double click", Do([&] { dlg.SendMessage(WM_TRAY_NOTIFY, 2, WM_LBUTTONDBLCLK); })},
              {"ignored", Do([&] { afterOtherIcon = dlg.IsWindowVisible() == FALSE && TrayIconShown(); })},
              {"double click", ClickTrayIcon(false, true)},
              {"restored", [&] { return dlg.IsWindowVisible() && !dlg.IsIconic(); }},
              {"read", Do([&] {
                   visible = dlg.IsWindowVisible() != FALSE;
                   iconic = dlg.IsIconic() != FALSE;
                   iconShown = TrayIconShown();
                   // A restore must also bring the dialog to the front.
                   foreground = GetForegroundWindow() == dlg.m_hWnd;
               })}});
    EXPECT_TRUE(afterSingleClick);
    // The zeros are the two separators.
    EXPECT_EQ(rightClickMenu, (std::vector<UINT>{ID_TRAY_RESTORE, 0, ID_TRAY_OPTIONS, 0, ID_APP_EXIT}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Restore", "", "Options", "", "Exit"}));
    EXPECT_EQ(contextMenu, rightClickMenu);
    EXPECT_TRUE(afterOtherIcon);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(iconic);
    EXPECT_FALSE(iconShown);
    EXPECT_TRUE(foreground);
}

TEST_F(MainWindowTest, TrayMenuRestoreBringsTheWindowBack)
{
    ProbeDialog dlg;
    bool visible = false, iconic = true, iconShown = true;
    Run(dlg, {{"to the tray", Do([&] { HideToTray(dlg.m_hWnd); })},
              {"right click", ClickTrayIcon(true)},
              {"menu shown", [&] { return OpenPopupMenuWindow() != nullptr; }},
              {"click Restore", [&] { return ClickOpenMenuItem(ID_TRAY_RESTORE); }},
              {"restored", [&] { return dlg.IsWindowVisible() && !dlg.IsIconic(); }},
              {"read", Do([&] {
                   visible = dlg.IsWindowVisible() != FALSE;
                   iconic = dlg.IsIconic() != FALSE;
                   iconShown = TrayIconShown();
               })}});
    EXPECT_TRUE(visible);
    EXPECT_FALSE(iconic);
    EXPECT_FALSE(iconShown);
}

TEST_F(MainWindowTest, TrayMenuExitEndsTheDialogAndRemovesTheIcon)
{
    ProbeDialog dlg;
    bool clicked = false;
    // Ends by the steps: the Exit command closes the dialog itself rather than a final closing
    // step.
    const INT_PTR result = Run(dlg,
                               {{"to the tray", Do([&] { HideToTray(dlg.m_hWnd); })},
                                {"right click", ClickTrayIcon(true)},
                                {"menu shown", [&] { return OpenPopupMenuWindow() != nullptr; }},
                                {"click Exit", [&] { return clicked = ClickOpenMenuItem(ID_APP_EXIT); }}},
                               RunEnd::ByTheSteps);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(result, IDCANCEL);
    // The window handle is cleared once the dialog has ended.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_FALSE(TrayIconShown());
}
