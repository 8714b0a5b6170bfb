// The menus and the commands: every menu item clicked as a person would reaches its handler, the
// room pages go to their exact addresses, the commands without a menu item do what theirs say,
// and Esc ends the dialog.
#include "MainWindowFixtures.h"

#include "resources/ResourceIds.h"
#include "support/Support.h"

using namespace mainwindow;

namespace {

struct MenuItem {
    UINT id;  // 0 for a separator
    std::string text;
};

std::vector<MenuItem> ItemsOf(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back({GetMenuItemID(menu, i), text});
    }
    return items;
}

bool operator==(const MenuItem& a, const MenuItem& b)
{
    return a.id == b.id && a.text == b.text;
}

void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << item.id << " \"" << item.text << "\"";
}

// Sends a command as a menu item, an accelerator or another program would.
Step Command(ProbeDialog& dlg, UINT id)
{
    return Do([&dlg, id] { dlg.SendMessage(WM_COMMAND, id, 0); });
}

}  // namespace

TEST_F(MainWindowTest, TheMenuBarHoldsItsMenusAndItems)
{
    ProbeDialog dlg;
    std::vector<std::string> popups;
    std::vector<MenuItem> items[3];
    bool anyGrayedOrChecked = true;
    Run(dlg, {{"read", Do([&] {
                   HMENU bar = GetMenu(dlg.m_hWnd);
                   anyGrayedOrChecked = false;
                   for (int i = 0; i < GetMenuItemCount(bar); ++i) {
                       char text[64] = {};
                       GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                       popups.push_back(text);
                       if (i < 3) items[i] = ItemsOf(GetSubMenu(bar, i));
                       HMENU sub = GetSubMenu(bar, i);
                       for (int k = 0; k < GetMenuItemCount(sub); ++k)
                           if (GetMenuItemID(sub, k) != 0)
                               anyGrayedOrChecked |= (GetMenuState(sub, static_cast<UINT>(k), MF_BYPOSITION) &
                                                  (MF_GRAYED | MF_CHECKED)) != 0;
                   }
               })}});
    EXPECT_EQ(popups, (std::vector<std::string>{"Options", "Rooms", "Help"}));
    EXPECT_EQ(items[0], (std::vector<MenuItem>{{32771, "Program options"}, {0, ""}, {32772, "Request a feature"}}));
    EXPECT_EQ(items[1], (std::vector<MenuItem>{{32778, "Tavi"}}));
    EXPECT_EQ(items[2], (std::vector<MenuItem>{{32774, "About Sparvolen 3 Kelto"},
                                               {0, ""},
                                               {32775, "Website"},
                                               {32781, "Instructions"},
                                               {0, ""},
                                               {32777, "&Submit a bug report"}}));
    EXPECT_FALSE(anyGrayedOrChecked);
}

// Each item is clicked in its menu; each shows what its handler does: a support window, the
// About box, the bug-report window owned by the main window, or the room's page.
TEST_F(MainWindowTest, EveryMenuItemReachesItsHandler)
{
    struct Case {
        int popup;
        UINT command;
        const char* windowClass;  // the window it opens, or null for a page
        const char* windowTitle;
    } cases[] = {
        {0, 32772, kSupportInfoClass, "Request a feature"},
        {1, 32778, nullptr, nullptr},
        {2, 32774, "#32770", "About Sparvolen 3 Kelto"},
        {2, 32775, kSupportInfoClass, "Website"},
        {2, 32781, kSupportInfoClass, "Instructions"},
        {2, 32777, kBugReportClass, kBugReportTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        g_openedPages.clear();
        ProbeDialog dlg;
        HWND opened = nullptr, owner = nullptr;
        Steps steps = {
            {"open the menu", [&] { return ClickMenuBar(dlg.m_hWnd, c.popup); }},
            {"menu shown", [&] { return OpenPopupMenuWindow() != nullptr; }},
            {"click the item", [&] { return ClickOpenMenuItem(c.command); }},
        };
        if (c.windowClass) {
            steps.push_back({"its window", [&] {
                                 opened = FindVisible(c.windowClass, c.windowTitle);
                                 if (!opened) return false;
                                 owner = GetWindow(opened, GW_OWNER);
                                 SendMessageA(opened, WM_CLOSE, 0, 0);
                                 return true;
                             }});
        } else {
            steps.push_back({"the page", [&] { return !g_openedPages.empty(); }});
        }
        Run(dlg, steps);
        if (c.windowClass) {
            EXPECT_NE(opened, nullptr);
        } else {
            ASSERT_EQ(g_openedPages.size(), 1u);
            EXPECT_EQ(g_openedPages[0].url, "http://room.example/games/spv3?pageSection=cp_home_game_list");
            EXPECT_FALSE(g_openedPages[0].hasParameters);
        }
        if (c.command == 32777) {
            EXPECT_EQ(owner, g_mainWindow);
        }
    }
}

// A report half written and closed with one Esc is not lost: the menu command opens the window
// again with the same text in it.
TEST_F(MainWindowTest, ABugReportClosedWithEscOpensAgainFromTheMenuWithItsText)
{
    ProbeDialog dlg;
    const std::string typed = "The board froze after a hypercube";
    HWND report = nullptr, text = nullptr;
    std::string textAgain;
    auto openFromTheMenu = [&] {
        return Steps{
            {"open the Help menu", [&] { return ClickMenuBar(dlg.m_hWnd, 2); }},
            {"menu shown", [&] { return OpenPopupMenuWindow() != nullptr; }},
            {"click Submit a bug report", [&] { return ClickOpenMenuItem(32777); }},
            {"the report's window", [&] {
                 report = FindVisible(kBugReportClass, kBugReportTitle);
                 text = report ? FindWindowExA(report, nullptr, "Edit", nullptr) : nullptr;
                 return text && GetForegroundWindow() == report && GetFocus() == text;
             }},
        };
    };
    Steps steps = openFromTheMenu();
    steps.push_back({"type", Do([&] { TypeText(typed); })});
    steps.push_back({"typed", [&] { return TextOf(text) == typed; }});
    steps.push_back({"press Esc", Do([] { PressKey(VK_ESCAPE); })});
    steps.push_back({"closed", [&] { return !IsWindow(report); }});
    for (auto& step : openFromTheMenu()) steps.push_back(step);
    steps.push_back({"read its text", Do([&] {
                         textAgain = TextOf(text);
                         // The next test starts from an empty report.
                         SetWindowTextA(text, "");
                         SendMessageA(report, WM_CLOSE, 0, 0);
                     })});
    Run(dlg, steps);
    EXPECT_EQ(textAgain, typed);
}

// The commands that have no menu item, as another program or an old shortcut would send them:
// each room page opens its exact address with no parameters; the empty commands do nothing.
TEST_F(MainWindowTest, CommandsWithoutMenuItems)
{
    ProbeDialog dlg;
    HWND refer = nullptr;
    size_t pagesBeforeEmpty = 0, pagesAfterEmpty = 0;
    bool stillOpen = false;
    Run(dlg, {{"bookmark", Command(dlg, 32779)},
              {"tab 20", Command(dlg, 32782)},
              {"tab 30", Command(dlg, 32783)},
              {"tab 40", Command(dlg, 32784)},
              {"tab 50", Command(dlg, 32785)},
              {"empty commands", Do([&] {
                   pagesBeforeEmpty = g_openedPages.size();
                   dlg.SendMessage(WM_COMMAND, 32786, 0);
                   dlg.SendMessage(WM_COMMAND, 32787, 0);
                   dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(dlg.Item(IDC_TEST_BUTTON)));
                   pagesAfterEmpty = g_openedPages.size();
                   stillOpen = IsWindow(dlg.m_hWnd) && !FindVisible(kSupportInfoClass, nullptr);
               })},
              {"refer a friend", Command(dlg, 32773)},
              {"its window", [&] { return (refer = FindVisible(kSupportInfoClass, "Tell a friend")) != nullptr; }}});
    const char* expected[] = {
        "http://social.example/apps/taviroom/bookmark?count=0", "http://room.example/games/quack?tab=20s",
        "http://room.example/games/quack?tab=30s", "http://room.example/games/quack?tab=40s",
        "http://room.example/games/quack?tab=50"};
    ASSERT_EQ(g_openedPages.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(g_openedPages[i].url, expected[i]);
        EXPECT_FALSE(g_openedPages[i].hasParameters) << i;
    }
    EXPECT_EQ(pagesBeforeEmpty, 5u);
    EXPECT_EQ(pagesAfterEmpty, 5u);
    EXPECT_TRUE(stillOpen);
    EXPECT_NE(refer, nullptr);
}

TEST_F(MainWindowTest, EscEndsTheDialog)
{
    ProbeDialog dlg;
    const INT_PTR result = Run(dlg,
                               {{"focus", Do([&] { SetForegroundWindow(dlg.m_hWnd); })},
                                {"foreground", [&] { return GetForegroundWindow() == dlg.m_hWnd; }},
                                {"press Esc", Do([] { PressKey(VK_ESCAPE); })}},
                               RunEnd::ByTheSteps);
    EXPECT_EQ(result, IDCANCEL);
}

// The library's help command reaches the application, which takes it; nothing opens.
TEST_F(MainWindowTest, TheHelpCommandIsTakenQuietly)
{
    ProbeDialog dlg;
    bool stillOpen = false;
    Run(dlg, {{"help", Command(dlg, ID_HELP)},
              {"read", Do([&] { stillOpen = IsWindow(dlg.m_hWnd) && IsWindowEnabled(dlg.m_hWnd); })}});
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(g_app.OnCommand(ID_HELP));
    EXPECT_TRUE(g_openedPages.empty());
}

// The whole start: the application creates the dialog as its main window, runs it and answers
// FALSE when it ends, so the library runs no loop of its own.
TEST_F(MainWindowTest, InitInstanceRunsTheDialogAndAnswersFalse)
{
    CWnd* mainWhileRunning = nullptr;
    std::string caption;
    Script script({{"shown", [] { return g_mainWindow && IsWindowVisible(g_mainWindow); }},
                   {"read", Do([&] {
                        mainWhileRunning = g_app.m_pMainWnd;
                        caption = TextOf(g_mainWindow);
                        PostMessageA(g_mainWindow, WM_COMMAND, ID_APP_EXIT, 0);
                    })}},
                  nullptr, 8000);
    script.Start();
    const BOOL result = g_app.InitInstance();
    EXPECT_FALSE(result);
    EXPECT_TRUE(script.Finished());
    EXPECT_NE(mainWhileRunning, nullptr);
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(caption, "Sparvolen 3 Kelto 1.9 - Tavi version");
}
