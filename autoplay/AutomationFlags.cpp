// The automation flags start cleared: nothing plays until the user asks.
#include "autoplay/AutomationFlags.h"

uint8_t g_autoPlay = 0;
uint8_t g_playHintMode = 0;
uint32_t g_playHintTick = 0;
