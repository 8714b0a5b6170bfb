// A thousand AutoPlay beats against the stand-in: after a warm-up, the GDI objects and the
// working set of the process stay flat, and no search thread is left behind once AutoPlay stops.
#include <gtest/gtest.h>

#include "AutoPlayHarness.h"
#include "GameScreenTestSupport.h"
#include "GdiCounter.h"
#include "HeapCounter.h"
#include "autoplay/AutomationFlags.h"
#include "autoplay/TimerIds.h"
#include "resources/ResourceIds.h"
#include "ui/Config.h"
#include "ui/Settings.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>

using namespace aptest;

namespace {

size_t WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

int ThreadsOfThisProcess()
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snap == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int n = 0;
    for (BOOL more = Thread32First(snap, &entry); more; more = Thread32Next(snap, &entry))
        n += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snap);
    return n;
}

TEST(AutoPlaySoak, AThousandBeatsLeaveGdiObjectsWorkingSetAndThreadsFlat)
{
    DeleteFileA(CConfig().IniPath());
    gstest::ResetScreenReader();
    LeftButton(false);
    PointerTo(1150, 300);
    gstest::GameProcess game("--pos 0,0 --screens title,level,board,message,reward --moves 5 --seconds 0",
                             "autoplay-soak.jsonl");
    ASSERT_NE(game.Window(), nullptr);
    DialogHost host;
    ASSERT_TRUE(host.Up());
    ASSERT_TRUE(WaitUntil([&] { return host.Get<bool>([](HostedDialog& d) { return d.m_gameScreen.IsLocated(); }); },
                          30000));
    // The beat's period is the play speed times 301 ms; at speed 0 the beats come as fast as the
    // timer allows, so the thousand beats take about a minute instead of six.
    host.Run([](HostedDialog&) { g_playSpeed = 0; });
    const int threadsBefore = ThreadsOfThisProcess();
    ClickAt(host.ControlCentre(IDC_AUTOPLAY));
    ASSERT_TRUE(WaitUntil([&] { return host.AutoPlayOn(); }));
    auto beats = [&] { return host.Get<int>([](HostedDialog& d) { return d.ticks[kTimerAutoPlayBeat]; }); };

    ASSERT_TRUE(WaitUntil([&] { return beats() >= 200; }, 300000));
    const long gdiWarm = test_support::LiveGdiObjects();
    const size_t workingSetWarm = WorkingSet();
    // Walked on the dialog's thread, between two of its handlers, so that no pass holds its
    // temporary pictures.
    auto heapBytes = [&] { return host.Get<size_t>([](HostedDialog&) { return test_support::HeapBytesInUse(); }); };
    const size_t heapWarm = heapBytes();
    ASSERT_TRUE(WaitUntil([&] { return beats() >= 600 || !host.AutoPlayOn(); }, 900000));
    const size_t workingSetMid = WorkingSet(), heapMid = heapBytes();
    ASSERT_TRUE(WaitUntil([&] { return beats() >= 1000 || !host.AutoPlayOn(); }, 900000));
    const size_t heapEnd = heapBytes();
    std::printf("working set %zu / %zu / %zu KiB, heap %zu / %zu / %zu bytes\n", workingSetWarm / 1024,
                workingSetMid / 1024, WorkingSet() / 1024, heapWarm, heapMid, heapEnd);
    EXPECT_TRUE(host.AutoPlayOn());
    const long gdiEnd = test_support::LiveGdiObjects();
    const size_t workingSetEnd = WorkingSet();

    PostMessageA(host.Window(), WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(host.Window(), IDC_AUTOPLAY)));
    ASSERT_TRUE(WaitUntil([&] {
        return host.Get<bool>([](HostedDialog& d) {
            return !g_autoPlay && d.m_ready && !g_searchBusy.load(std::memory_order_acquire);
        });
    }));
    // The search thread clears the busy flag as its last shared step; give it the moment it
    // needs to return.
    ASSERT_TRUE(WaitUntil([&] { return ThreadsOfThisProcess() <= threadsBefore; }, 5000))
        << ThreadsOfThisProcess() << " threads, " << threadsBefore << " before";

    std::printf("beats %d, GDI objects %ld -> %ld, working set %zu KiB -> %zu KiB, swaps %d\n", beats(), gdiWarm,
                gdiEnd, workingSetWarm / 1024, workingSetEnd / 1024, gstest::CountOf(game.Log(), "\"event\":\"swap\""));
    EXPECT_LE(gdiEnd - gdiWarm, 4);
    // The heap is exact: a leak of even one small block a beat shows. The working set moves by a
    // few megabytes as Wine touches and trims pages (seen: +4.4 MB once, between beats 200 and 600,
    // and then flat or back down), so it only has to stay below what a leaked picture every few
    // beats would add.
    EXPECT_LE(static_cast<long long>(heapEnd) - static_cast<long long>(heapWarm), 64ll << 10)
        << heapWarm << " -> " << heapMid << " -> " << heapEnd;
    EXPECT_LE(static_cast<long long>(workingSetEnd) - static_cast<long long>(workingSetWarm), 16ll << 20);
    EXPECT_GT(gstest::CountOf(game.Log(), "\"event\":\"swap\""), 50);
}

}  // namespace
