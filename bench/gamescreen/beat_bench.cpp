// One beat's screen work on the stand-in's board screen, timed under Wine or Windows: the whole
// reading (snapshot, locating pass in tracking, board reading and picture), the snapshot alone,
// and a searching pass that finds nothing. Starts the stand-in itself and closes it at the end.
// A program to run by hand, not a test. Its last line: beat work/snapshot <ratio>, beat <ms> ms.
#include "gamescreen/GameScreen.h"
#include "gamescreen/WindowDiscovery.h"
#include "imaging/Capture.h"
#include "gamescreen/PictureReads.h"
#include "imaging/DibImage.h"
#include "resources/TemplateIds.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Returns milliseconds from the performance counter. Only differences between two calls are used.
double Now()
{
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Runs f the given number of times and returns the element at half the count after sorting (for
// 100 runs, index 50), so a few slow runs do not move the figure.
template <typename F>
double MedianMs(int runs, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = Now();
        f();
        ms.push_back(Now() - t0);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Dispatches this thread's messages in 5 ms steps. As a do-while, it pumps at least once even for
// zero milliseconds.
void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

HWND WindowOf(DWORD pid)
{
    struct Search {
        DWORD pid;
        HWND found;
    } s{pid, nullptr};
    for (int tries = 0; tries < 200 && !s.found; ++tries) {
        EnumWindows(
            [](HWND h, LPARAM lp) -> BOOL {
                auto* s = reinterpret_cast<Search*>(lp);
                DWORD owner = 0;
                GetWindowThreadProcessId(h, &owner);
                if (owner == s->pid && IsWindowVisible(h)) {
                    s->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        if (!s.found) Pump(50);
    }
    return s.found;
}

}  // namespace

int main()
{
    std::string cmd = std::string("\"") + STANDIN_GAME_EXE +
                      "\" --pos 20,20 --screens board --seconds 0 --log beat-bench-standin.jsonl";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("cannot start the stand-in game\n");
        return 1;
    }
    HWND game = WindowOf(pi.dwProcessId);
    int result = 1;
    if (game) {
        SetForegroundWindow(game);
        Pump(500);
        g_blankScreenState = kSevenDots;
        GameScreen screen;
        bool located = false;
        // Makes up to eight passes for the first find, and the loop stops at the first pass that
        // locates the game.
        for (int pass = 0; pass < 8 && !located; ++pass) located = screen.LocateGame();
        // Two more passes: the window is confirmed and every later pass tracks the last hit.
        screen.LocateGame();
        // Timing goes ahead only when the last pass is a tracking pass on the board screen, so the
        // figures below describe the usual beat and not a search.
        located = screen.LocateGame() && g_searchArea == kTrackingArea && g_screenMode == kModeBoard;
        if (located) {
            const int runs = 100;
            // Five untimed readings come first, so the timed runs do not carry one-off start-up
            // costs.
            for (int i = 0; i < 5; ++i) screen.AnalyseScreen();
            // The beat and the snapshot alone, taken in turns so that both see the same machine.
            std::vector<double> beats, snapshots;
            for (int i = 0; i < runs; ++i) {
                double t0 = Now();
                SnapshotWindow(screen.hwnd, g_windowSnapshot);
                snapshots.push_back(Now() - t0);
                t0 = Now();
                screen.AnalyseScreen();
                beats.push_back(Now() - t0);
            }
            std::sort(beats.begin(), beats.end());
            std::sort(snapshots.begin(), snapshots.end());
            // With 100 runs, the median is element 50 of each sorted list.
            const double beat = beats[runs / 2], snapshot = snapshots[runs / 2];
            const double locate = MedianMs(runs, [&] { screen.LocateGame(); });
            const double convert = MedianMs(runs, [&] {
                DibImage picture;
                picture.CreateFromHBITMAP(g_windowSnapshot.Get());
            });
            DibImage pass, marker;
            pass.CreateFromHBITMAP(g_windowSnapshot.Get());
            const OwnedBitmap markerBitmap = LoadBitmapResource(IDB_TEMPLATE_PAGE_MARKER);
            marker.CreateFromHBITMAP(markerBitmap.Get());
            // The strip searched for the page marker depends on the window's width, taken from the
            // last locate.
            const int32_t w = g_windowRect.right - g_windowRect.left;
            const double markerSearch = MedianMs(runs, [&] {
                POINT out{};
                FindTemplateInImageRect(pass, marker, PageMarkerStrip(w), 25, 15, out);
            });
            const double board = MedianMs(runs, [&] { screen.ReadBoard(); });
            const double picture =
                MedianMs(runs, [&] { screen.CaptureBoardImage(BoardPictureRect(screen.anchorX, screen.anchorY)); });
            // Area 2 (the top-right quarter) holds nothing of the board screen.
            bool foundInArea2 = false;
            // Clearing the found flag and setting the search area before every run makes each run
            // a searching pass instead of a tracking one. Any hit is flagged in the printed line.
            const double searching = MedianMs(runs, [&] {
                g_gameFound = 0;
                g_searchArea = 1;
                foundInArea2 = foundInArea2 || screen.LocateGame();
            });
            // The snapshot is subtracted because each beat takes one. With a 6 ms beat and a 2 ms
            // snapshot, the last line reads work/snapshot 2.00, beat 6.0 ms.
            const double work = beat - snapshot;
            std::printf("snapshot of the window:                %7.3f ms\n", snapshot);
            std::printf("its conversion to a picture:           %7.3f ms\n", convert);
            std::printf("page-marker search in its strip:       %7.3f ms\n", markerSearch);
            std::printf("locating pass, tracking (w/ snapshot): %7.3f ms\n", locate);
            std::printf("board reading (64 cells):              %7.3f ms\n", board);
            std::printf("board picture:                         %7.3f ms\n", picture);
            std::printf("searching pass finding nothing:        %7.3f ms%s\n", searching,
                        foundInArea2 ? " (but it found something)" : "");
            std::printf("beat (reading of the board screen):    %7.3f ms\n", beat);
            std::printf("beat work/snapshot %.2f, beat %.1f ms\n", work / snapshot, beat);
            result = 0;
        } else {
            std::printf("the board screen was not located\n");
        }
        PostMessageA(game, WM_CLOSE, 0, 0);
    } else {
        std::printf("the stand-in's window did not appear\n");
    }
    // If it has not ended within 5 s it is terminated. Both handles are closed on every path once
    // the process was created.
    if (WaitForSingleObject(pi.hProcess, 5000) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}
