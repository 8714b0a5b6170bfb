// Vantrik.exe itself, started as a person starts it, from a folder of its own: its window, the
// settings beside it, and its end through the tray menu's Exit command or the close box. The
// runner only looks at the window from outside.
#include "MainWindowFixtures.h"

#include <fstream>

#include "resources/ResourceIds.h"
#include "tests/support/ProgramProcess.h"
#include "ui/ProgramFolder.h"

using namespace mainwindow;
using test_support::ProgramProcess;

namespace {

// A folder of its own with the program and its support library, and the INI file when given.
std::string PrepareFolder(const std::string& name, const std::string& ini)
{
    const std::string folder = GetModuleDirectory() + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    CopyFileA(VANTRIK_EXE, (folder + "\\Vantrik.exe").c_str(), FALSE);
    CopyFileA(VANTRIK_SUPPORT_DLL, (folder + "\\VantrikSupport.dll").c_str(), FALSE);
    DeleteFileA((folder + "\\Vantrik.ini").c_str());
    if (!ini.empty()) std::ofstream(folder + "\\Vantrik.ini", std::ios::binary) << ini;
    return folder;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(ProgramProcess, StartsWithItsWindowAndEndsThroughExit)
{
    const std::string folder = PrepareFolder("program-exit", "[GENERAL]\r\nAlwaysOnTop:=0\r\n");
    ProgramProcess program;
    ASSERT_TRUE(StartProgram(folder + "\\Vantrik.exe", &program));
    RECT client{};
    GetClientRect(program.window, &client);
    const bool topmost = (GetWindowLongPtrA(program.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    const bool appWindow = (GetWindowLongPtrA(program.window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    const bool hasMenu = GetMenu(program.window) != nullptr;
    // The tray menu's Exit, as the menu sends it.
    PostMessageA(program.window, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(WaitForProgramEnd(program), 0u);
    EXPECT_EQ(client.right, 227);
    EXPECT_EQ(client.bottom, 328);
    EXPECT_FALSE(topmost);
    EXPECT_TRUE(appWindow);
    EXPECT_TRUE(hasMenu);
}

// Without an INI file the program starts on the defaults (topmost) and writes no file: settings
// are written only by the options dialog.
TEST(ProgramProcess, StartsOnTheDefaultsAndWritesNoIniFile)
{
    const std::string folder = PrepareFolder("program-defaults", "");
    ProgramProcess program;
    ASSERT_TRUE(StartProgram(folder + "\\Vantrik.exe", &program));
    const bool topmost = (GetWindowLongPtrA(program.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    PostMessageA(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForProgramEnd(program), 0u);
    EXPECT_TRUE(topmost);
    EXPECT_FALSE(FileExists(folder + "\\Vantrik.ini"));
}
