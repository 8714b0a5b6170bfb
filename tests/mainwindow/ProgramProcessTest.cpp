// Vantrik.exe itself, started as a person starts it, from a folder of its own: its window, the
// settings beside it, and its end through the tray menu's Exit command or the close box. The
// runner only looks at the window from outside.
#include "MainWindowFixtures.h"

#include <fstream>

#include "resources/ResourceIds.h"
#include "ui/ProgramFolder.h"

using namespace mainwindow;

namespace {

struct Program {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
};

struct FindArgs {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM lParam)
{
    auto* args = reinterpret_cast<FindArgs*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == args->processId && IsWindowVisible(window) &&
        TextOf(window) == "Sparvolen 3 Kelto 1.9 - Tavi version") {
        args->found = window;
        return FALSE;
    }
    return TRUE;
}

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

bool Start(const std::string& folder, Program* program)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + folder + "\\Vantrik.exe\"";
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &program->process))
        return false;
    FindArgs args{program->process.dwProcessId, nullptr};
    const bool found = PumpUntil([&] {
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&args));
        return args.found != nullptr;
    }, 15000);
    program->window = args.found;
    return found;
}

// Waits for the program to end; its exit code, or STILL_ACTIVE when it does not.
DWORD WaitForEnd(Program& program)
{
    PumpUntil([&] { return WaitForSingleObject(program.process.hProcess, 0) == WAIT_OBJECT_0; }, 10000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(program.process.hProcess, &code);
    if (code == STILL_ACTIVE) TerminateProcess(program.process.hProcess, 1);
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    return code;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(ProgramProcess, StartsWithItsWindowAndEndsThroughExit)
{
    const std::string folder = PrepareFolder("program-exit", "[GENERAL]\r\nAlwaysOnTop:=0\r\n");
    Program program;
    ASSERT_TRUE(Start(folder, &program));
    RECT client{};
    GetClientRect(program.window, &client);
    const bool topmost = (GetWindowLongPtrA(program.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    const bool appWindow = (GetWindowLongPtrA(program.window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    const bool hasMenu = GetMenu(program.window) != nullptr;
    // The tray menu's Exit, as the menu sends it.
    PostMessageA(program.window, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(WaitForEnd(program), 0u);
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
    Program program;
    ASSERT_TRUE(Start(folder, &program));
    const bool topmost = (GetWindowLongPtrA(program.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    PostMessageA(program.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForEnd(program), 0u);
    EXPECT_TRUE(topmost);
    EXPECT_FALSE(FileExists(folder + "\\Vantrik.ini"));
}
