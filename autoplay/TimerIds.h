// The main dialog's window timers. One handler serves them all. Most ticks kill their own timer
// first and re-arm it when their step is to repeat; the clock (107) is never killed by its own
// tick and runs until AutoPlay stops, and the two search polls (110, 112) keep firing while the
// search runs and are killed by the first tick that finds it finished.
#pragma once

#include <cstdint>

constexpr uintptr_t kTimerHideToTray = 103;     // once, 100 ms after a minimise to the tray
constexpr uintptr_t kTimerMonitor = 104;        // the monitor beat
constexpr uintptr_t kTimerAutoPlayBeat = 105;   // one AutoPlay beat
constexpr uintptr_t kTimerPlayTime = 106;       // the play-time limit, once
constexpr uintptr_t kTimerClock = 107;          // the elapsed-time clock
constexpr uintptr_t kTimerClockEnable = 108;    // once, a minute after start-up
constexpr uintptr_t kTimerFocusKeeper = 109;    // keeps the game window in front during AutoPlay
constexpr uintptr_t kTimerShowHintPoll = 110;   // Show Hint waits for the search
constexpr uintptr_t kTimerAutoPlayPoll = 112;   // an AutoPlay step waits for the search

constexpr unsigned kHideToTrayDelayMs = 100;
constexpr unsigned kMonitorPeriodMs = 500;
constexpr unsigned kFirstBeatMs = 500;
constexpr unsigned kClockPeriodMs = 1000;
constexpr unsigned kClockEnableDelayMs = 60000;
constexpr unsigned kFocusKeeperPeriodMs = 500;
constexpr unsigned kFocusKeeperGraceMs = 3000;
constexpr unsigned kSearchPollMs = 20;
