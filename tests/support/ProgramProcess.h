// Vantrik.exe started as a person starts it, from a folder of its own, and looked at from outside:
// its main window found by its title, and its end waited for.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/WindowTestSupport.h"

namespace test_support {

constexpr const char* kProgramTitle = "Sparvolen 3 Kelto 1.9 - Tavi version";

struct ProgramProcess {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;  // the program's main window; not ours
};

namespace program_detail {

struct FindArgs {
    DWORD processId;
    HWND found;
};

inline BOOL CALLBACK FindMainWindow(HWND window, LPARAM lParam)
{
    auto* args = reinterpret_cast<FindArgs*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    if (owner == args->processId && IsWindowVisible(window) && std::string(title) == kProgramTitle) {
        args->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace program_detail

// Waits for the program to end; its exit code, or STILL_ACTIVE when it does not end (it is then
// ended, so that no test leaves it behind).
inline DWORD WaitForProgramEnd(ProgramProcess& program)
{
    PumpUntil([&] { return WaitForSingleObject(program.process.hProcess, 0) == WAIT_OBJECT_0; }, 10000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(program.process.hProcess, &code);
    if (code == STILL_ACTIVE) TerminateProcess(program.process.hProcess, 1);
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    return code;
}

// Starts the program with its own folder as the working folder and waits until its main window
// shows; false when it does not start or shows no window (a program that started is then ended,
// so that no test leaves it behind).
inline bool StartProgram(const std::string& exePath, ProgramProcess* program)
{
    const std::string folder = exePath.substr(0, exePath.find_last_of("\\/"));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + exePath + "\"";
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &program->process))
        return false;
    program_detail::FindArgs args{program->process.dwProcessId, nullptr};
    PumpUntil([&] {
        EnumWindows(program_detail::FindMainWindow, reinterpret_cast<LPARAM>(&args));
        return args.found != nullptr;
    }, 15000);
    program->window = args.found;
    if (!args.found) {
        TerminateProcess(program->process.hProcess, 1);
        WaitForProgramEnd(*program);
        program->process = PROCESS_INFORMATION{};
    }
    return args.found != nullptr;
}

}  // namespace test_support
