// The automation cycle's flags that other subsystems read: the move player stops between actions
// once AutoPlay is off, and presses the end-of-game button in Play Hint mode whatever the options
// say. The automation cycle is their only writer. User-interface thread only.
#pragma once

#include <cstdint>

extern uint8_t g_autoPlay;      // AutoPlay is running
extern uint8_t g_playHintMode;  // the running AutoPlay is one Play Hint move
extern uint32_t g_playHintTick; // tick count when the Play Hint move was asked for
