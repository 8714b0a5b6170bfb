// The statistics of games, high score and tokens, taken from the end-of-game screen once per
// appearance: the screen stays up for many beats, so a count disarms it until a reading of any
// other screen, with the game window in front, shows that the player has moved on.
#include "autoplay/Statistics.h"

#include "framework/String.h"
#include "ui/BaseTemplateDlg.h"

int32_t g_gamesPlayed = 0;
int32_t g_hiScore = 0;
int32_t g_tokens = 0;
uint8_t g_endScreenArmed = 1;

namespace {

constexpr size_t kEndOfGamePosition = 4;
constexpr UINT kGamesSlot = 2;
constexpr UINT kHiScoreSlot = 3;
constexpr UINT kTokensSlot = 4;

int32_t NotNegative(int32_t value)
{
    return value < 0 ? 0 : value;
}

}  // namespace

void CBaseTemplateDlg::UpdateStats(ScreenState screenState)
{
    const bool endOfGame = screenState.size() > kEndOfGamePosition && screenState[kEndOfGamePosition] == kScreenShowing;
    if (!endOfGame) {
        // Only a reading with the game window in front re-arms the count.
        if (m_gameScreen.IsForeground()) g_endScreenArmed = 1;
        return;
    }
    if (!g_endScreenArmed) return;
    g_endScreenArmed = 0;
    // An end screen with its button in the window's left third adds its figures but no game.
    if (!g_endButtonAtLeft) ++g_gamesPlayed;
    const int32_t tokens = NotNegative(m_gameScreen.ReadEndTokens());
    const int32_t score = NotNegative(m_gameScreen.ReadEndScore());
    if (score > g_hiScore) g_hiScore = score;
    // A misread of nearly ten digits must not wrap the total round to a negative figure.
    const int64_t total = static_cast<int64_t>(g_tokens) + tokens;
    g_tokens = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);

    CString text;
    text.Format("Games: %d", g_gamesPlayed);
    SetText(kGamesSlot, text, TRUE);
    text.Format("HiScore: %d", g_hiScore);
    SetText(kHiScoreSlot, text, TRUE);
    text.Format("Tokens: %d", g_tokens);
    SetText(kTokensSlot, text, TRUE);
}
