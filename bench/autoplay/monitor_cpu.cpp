// The program's own CPU time per second of wall time while it monitors: first with no game
// window anywhere, then with the stand-in game showing its board and nobody playing. The goal
// is under 2 % of one core. Usage: monitor_cpu [seconds per phase, default 30]
//
// It prints what the platform reports for the program's process, and a line "MARK name" at the
// start and end of each phase, so that monitor_cpu.sh can read the process's time from the host
// where the platform's figure is coarse (Wine).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Process {
    PROCESS_INFORMATION pi{};
    bool started = false;

    explicit Process(const std::string& commandLine)
    {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
    }
    ~Process()
    {
        if (!started) return;
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // Its first visible top-level window, waited for.
    HWND Window(DWORD ms = 10000) const
    {
        struct Search {
            DWORD pid;
            HWND found;
        } s{pi.dwProcessId, nullptr};
        const DWORD start = GetTickCount();
        while (!s.found && GetTickCount() - start < ms) {
            EnumWindows(
                [](HWND h, LPARAM lp) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(lp);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    if (pid == s->pid && IsWindowVisible(h)) {
                        s->found = h;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&s));
            if (!s.found) Sleep(50);
        }
        return s.found;
    }
    double CpuSeconds() const
    {
        FILETIME created, exited, kernel, user;
        if (!GetProcessTimes(pi.hProcess, &created, &exited, &kernel, &user)) return 0;
        auto seconds = [](FILETIME f) {
            return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) /
                   1e7;
        };
        return seconds(kernel) + seconds(user);
    }
};

void Mark(const char* name)
{
    std::printf("MARK %s\n", name);
    std::fflush(stdout);
}

double Measure(const Process& program, int seconds, const char* phase)
{
    Mark((std::string(phase) + "-start").c_str());
    const double cpu0 = program.CpuSeconds();
    const DWORD t0 = GetTickCount();
    Sleep(static_cast<DWORD>(seconds) * 1000);
    const double cpu1 = program.CpuSeconds();
    const double wall = (GetTickCount() - t0) / 1000.0;
    Mark((std::string(phase) + "-end").c_str());
    return 100.0 * (cpu1 - cpu0) / wall;
}

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    Process program(std::string("\"") + VANTRIK_EXE + "\"");
    HWND window = program.started ? program.Window() : nullptr;
    if (!window) {
        std::printf("the program did not start\n");
        return 1;
    }
    // Out of the game's way, at the bottom right of the screen.
    SetWindowPos(window, nullptr, GetSystemMetrics(SM_CXSCREEN) - 240, GetSystemMetrics(SM_CYSCREEN) - 340, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(3000);  // start-up done
    std::printf("no game:            %.2f %% of one core over %d s\n", Measure(program, seconds, "nogame"), seconds);
    {
        Process game(std::string("\"") + STANDIN_GAME_EXE + "\" --pos 0,0 --screens board --seconds 0 --log monitor-cpu.jsonl");
        if (!game.Window()) {
            std::printf("the stand-in did not start\n");
            return 1;
        }
        Sleep(8000);  // located, zoom reset, first search done
        std::printf("game present, idle: %.2f %% of one core over %d s\n", Measure(program, seconds, "idle"), seconds);
        std::printf("stand-in CPU over the run: %.2f s\n", game.CpuSeconds());
    }
    return 0;
}
