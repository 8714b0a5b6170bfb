// Vantrik.exe itself, used as a person would: started beside the stand-in game, its AutoPlay
// button clicked, and closed with its close box once it has played a few games.
#include <gtest/gtest.h>

#include "AutoPlayHarness.h"
#include "GameScreenTestSupport.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

using namespace aptest;

namespace {

class Program {
public:
    Program()
    {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string cmd = std::string("\"") + VANTRIK_EXE + "\"";
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        m_started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi) != 0;
    }
    ~Program()
    {
        if (!m_started) return;
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 1);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    HWND Window()
    {
        HWND found = nullptr;
        WaitUntil([&] {
            struct Search {
                DWORD pid;
                HWND found;
            } s{m_pi.dwProcessId, nullptr};
            EnumWindows(
                [](HWND h, LPARAM lp) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(lp);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    if (pid == s->pid && IsWindowVisible(h) && GetDlgItem(h, IDC_AUTOPLAY)) {
                        s->found = h;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&s));
            found = s.found;
            return found != nullptr;
        });
        return found;
    }
    bool Started() const { return m_started; }
    bool Exited(DWORD ms) const { return WaitForSingleObject(m_pi.hProcess, ms) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION m_pi{};
    bool m_started = false;
};

TEST(Program, PlaysTheStandInByItselfOnceAutoPlayIsClickedAndEndsWithItsWindow)
{
    LeftButton(false);
    PointerTo(1150, 300);
    gstest::GameProcess game("--pos 0,0 --screens board,message --moves 3 --seconds 0", "program-games.jsonl");
    ASSERT_NE(game.Window(), nullptr);
    Program program;
    ASSERT_TRUE(program.Started());
    const HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    // The person puts it beside the game rather than over it.
    SetWindowPos(window, nullptr, kDialogX, kDialogY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The AutoPlay button does nothing until the program has found the game area; the person
    // clicks again when nothing has happened in the game for a while.
    RECT button{};
    GetWindowRect(GetDlgItem(window, IDC_AUTOPLAY), &button);
    const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    bool playing = false;
    for (int attempt = 0; attempt < 6 && !playing; ++attempt) {
        ClickAt(centre);
        playing = WaitUntil([&] { return CountOf(game.Log(), "\"event\":\"click\"") > 0; }, 10000);
    }
    ASSERT_TRUE(playing) << game.Log();
    ASSERT_TRUE(WaitUntil([&] { return CountOf(game.Log(), "\"event\":\"game_end\"") >= 2; }, 180000)) << game.Log();

    // The close box ends the program, AutoPlay and all.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.Exited(15000));
    const std::string log = game.Log();
    EXPECT_EQ(CountOf(log, "\"legal\":false"), 0) << log;
    EXPECT_EQ(CountOf(log, "\"target\":\"none\""), 0) << log;
    EXPECT_GE(CountOf(log, "\"event\":\"swap\""), 6) << log;
    EXPECT_GE(CountOf(log, "\"event\":\"button\",\"screen\":\"end\""), 1) << log;
}

}  // namespace
