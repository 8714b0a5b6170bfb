// The user's settings as process-wide globals. They are plain data with no Win32 in them, so
// the move engine (which reads the two move-choice options on its search thread) links them on
// the host too; loading and saving them through the INI file lives in Config.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

extern int32_t g_playSpeed;           // 1 (fastest) .. 10; every pause it sets is g_playSpeed x 301 ms
extern int32_t g_playTime;            // 0..5 = 1, 2, 4, 8, 16, 24 hours; 6 = never stop
extern uint8_t g_alwaysPlayAgain;
extern uint8_t g_alwaysHint;
extern uint8_t g_alwaysOnTop;
extern uint8_t g_minimizeToTray;
extern uint8_t g_playSoundOnStart;
// The search thread reads these two while the UI thread may reload them: single bytes, atomic
// so that the read is well defined (relaxed order is enough, a search takes either value).
extern std::atomic<uint8_t> g_playForStarGems;
extern std::atomic<uint8_t> g_playForHypercubes;
extern std::string g_soundFile;

// Set by the options dialog's OK; cleared by the engine's next hint request.
extern uint8_t g_optionsChanged;

constexpr int32_t kPlaySpeedDefault = 4;
constexpr int32_t kPlayTimeNever = 6;
constexpr int32_t kPauseStepMs = 301;
constexpr const char* kDefaultSoundFile = "Vantrik.wav";
