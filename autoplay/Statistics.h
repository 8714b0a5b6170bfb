// The statistics of the current run: games played, the high score and the tokens won, taken
// from the end-of-game screen once per appearance. Kept in memory only.
#pragma once

#include <cstdint>

extern int32_t g_gamesPlayed;
extern int32_t g_hiScore;
extern int32_t g_tokens;
// The next end-of-game screen may be counted; cleared when one is, set again by a reading of
// another screen while the game window is in front.
extern uint8_t g_endScreenArmed;
