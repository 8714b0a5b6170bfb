// The numbers of the end-of-game screen (white digits on black, each at one of two places) and
// of the token screen (dark digits on white), read with the glyph recogniser.
#include "gamescreen/GameScreen.h"

#include "gamescreen/SnapshotReads.h"

namespace {

constexpr int32_t kTokenGlyphSet = 2001;
constexpr int32_t kScoreGlyphSet = 2003;
const COLORREF kEndInk = RGB(255, 255, 255);
const COLORREF kEndBackground = RGB(0, 0, 0);
const COLORREF kTokenScreenInk = RGB(36, 35, 35);
const COLORREF kTokenScreenBackground = RGB(255, 255, 255);
constexpr int32_t kReadTolerance = 25;
constexpr int32_t kReadStep = 1;

// Places relative to the anchor.
constexpr RECT kTokensFirst{-217, -61, -143, -35};
constexpr RECT kTokensSecond{-314, 140, -243, 165};
constexpr RECT kScoreFirst{-257, -145, -167, -128};
constexpr RECT kScoreSecond{-367, 52, -267, 68};
constexpr RECT kTokenScreenPlace{99, 190, 237, 217};

}  // namespace

int32_t GameScreen::ReadNumber(RECT place, int32_t glyphSet, COLORREF ink, COLORREF background)
{
    textRecog.Init(hwnd, glyphSet);
    RECT rect{anchorX + place.left, anchorY + place.top, anchorX + place.right, anchorY + place.bottom};
    // A place beyond the window's edge is read only as far as the snapshot goes.
    if (!ClipToSnapshot(rect)) return 0;
    const std::string text = textRecog.ReadText(rect, ink, background, false, kReadTolerance, kReadStep, true);
    return TextRecog::ParseNumber(text);
}

int32_t GameScreen::ReadNumberWithFallback(RECT first, RECT second, int32_t glyphSet)
{
    const int32_t value = ReadNumber(first, glyphSet, kEndInk, kEndBackground);
    // Nothing legible, or a real 0: the game may show the number at its second place.
    if (value != 0) return value;
    return ReadNumber(second, glyphSet, kEndInk, kEndBackground);
}

int32_t GameScreen::ReadEndTokens() { return ReadNumberWithFallback(kTokensFirst, kTokensSecond, kTokenGlyphSet); }

int32_t GameScreen::ReadEndScore() { return ReadNumberWithFallback(kScoreFirst, kScoreSecond, kScoreGlyphSet); }

int32_t GameScreen::ReadTokenScreenNumber()
{
    return ReadNumber(kTokenScreenPlace, kTokenGlyphSet, kTokenScreenInk, kTokenScreenBackground);
}
