// Initial values of the settings, in force from program start until the first load.
#include "ui/Settings.h"

int32_t g_playSpeed = kPlaySpeedDefault;
int32_t g_playTime = kPlayTimeNever;
uint8_t g_alwaysPlayAgain = 1;
uint8_t g_alwaysHint = 1;
uint8_t g_alwaysOnTop = 1;
uint8_t g_minimizeToTray = 0;
uint8_t g_playSoundOnStart = 0;
std::atomic<uint8_t> g_playForStarGems{0};
std::atomic<uint8_t> g_playForHypercubes{0};
std::string g_soundFile = kDefaultSoundFile;

uint8_t g_optionsChanged = 0;
