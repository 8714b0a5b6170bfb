// The statistics of games, high score and tokens.
// (Scaffold: still to be written.)
#include "autoplay/Statistics.h"

#include "ui/BaseTemplateDlg.h"

int32_t g_gamesPlayed = 0;
int32_t g_hiScore = 0;
int32_t g_tokens = 0;
uint8_t g_endScreenArmed = 1;

void CBaseTemplateDlg::UpdateStats(ScreenState) {}
