// End-of-game numbers: the score and tokens of three games on the stand-in, the third showing
// them at their second places; and on drawn snapshots the fallbacks of the two places, a shape
// the glyphs cannot read, the token screen's dark digits and places beyond the snapshot.
#include "GameScreenTestSupport.h"

#include "gamescreen/SnapshotReads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace gstest;

namespace {

class NumberReading : public ::testing::Test {
protected:
    void SetUp() override { ResetScreenReader(); }
    void TearDown() override { ResetScreenReader(); }
};

const char kBoard[] =
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "GGRGBOPY";

int FigureOf(const std::string& log, int game, const char* key)
{
    size_t at = std::string::npos;
    for (int g = 0; g < game; ++g) at = log.find("\"event\":\"figures\"", at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return -1;
    const size_t k = log.find(std::string("\"") + key + "\":", at);
    return std::atoi(log.c_str() + k + std::string(key).size() + 3);
}

TEST_F(NumberReading, ScoreAndTokensOfThreeGamesAtBothPlaces)
{
    const std::string board = WriteBoardFile("number-reading-board.txt", kBoard);
    GameProcess game("--pos 20,20 --board " + board + " --screens board --moves 1 --seconds 0",
                     "number-reading.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Foreground(window));
    GameScreen screen;
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        ASSERT_TRUE(game.WaitFor("\"event\":\"board\",\"board\"", g));
        ASSERT_TRUE(WaitScreenShown(window, "board"));
        ASSERT_TRUE(LocateWithin(screen));
        ASSERT_EQ(screen.AnalyseScreen(), kSevenDots);
        int from = 0, to = 0;
        ASSERT_TRUE(FindLegalSwap(game.LastBoard(), &from, &to));
        g_hintMove.to.Store(GemPoint{g_newestBoard[to].x, g_newestBoard[to].y});
        g_hintMove.from.Store(GemPoint{g_newestBoard[from].x, g_newestBoard[from].y});
        EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        ASSERT_TRUE(game.WaitFor("\"event\":\"figures\"", g)) << game.Log();
        ASSERT_TRUE(WaitScreenShown(window, "end"));
        ASSERT_TRUE(LocateWithin(screen));
        ASSERT_EQ(screen.AnalyseScreen(), "....X..");
        const std::string log = game.Log();
        EXPECT_NE(log.find(g == 3 ? "\"place\":\"second\"" : "\"place\":\"first\""), std::string::npos);
        const int score = FigureOf(log, g, "score"), tokens = FigureOf(log, g, "tokens");
        EXPECT_GT(score, 0);
        EXPECT_EQ(screen.ReadEndScore(), score);
        EXPECT_EQ(screen.ReadEndTokens(), tokens);
        EXPECT_TRUE(screen.PlayActions({4}));
    }
}

// A drawn end-of-game screen around the anchor (500, 300), installed as the snapshot.
class DrawnNumbers : public NumberReading {
protected:
    static constexpr int kX = 500;
    static constexpr int kY = 300;

    void SetUp() override
    {
        NumberReading::SetUp();
        TestWindowOptions o;
        o.rect = RECT{0, 0, 10, 10};
        o.style = WS_POPUP;
        window = std::make_unique<TestWindow>(o);
        screen.hwnd = window->Get();
        screen.anchorX = kX;
        screen.anchorY = kY;
        picture = standin::Image(900, 700, standin::MakeRgb(0, 0, 0));
    }

    // A number at a place relative to the anchor, as the game draws it.
    void Number(RECT place, int set, int value, standin::Rgb ink = standin::MakeRgb(255, 255, 255))
    {
        DrawNumberAt(picture, POINT{kX, kY}, place, set, value, ink);
    }
    // A blot that is no glyph of the table.
    void Blot(RECT place)
    {
        picture.Fill(kX + place.left + 3, kY + place.top + 2, kX + place.left + 12, kY + place.top + 14,
                     standin::MakeRgb(255, 255, 255));
    }

    std::unique_ptr<TestWindow> window;
    GameScreen screen;
    standin::Image picture;
};

TEST_F(DrawnNumbers, TheFirstPlaceWinsUnlessItReadsZero)
{
    Number(kTokensFirst, 2001, 25);
    Number(kTokensSecond, 2001, 7);
    Number(kScoreFirst, 2003, 12340);
    Number(kScoreSecond, 2003, 999);
    InstallSnapshot(picture);
    EXPECT_EQ(screen.ReadEndTokens(), 25);
    EXPECT_EQ(screen.ReadEndScore(), 12340);
}

TEST_F(DrawnNumbers, ABlankFirstPlaceGivesTheSecond)
{
    Number(kTokensSecond, 2001, 7);
    Number(kScoreSecond, 2003, 4560);
    InstallSnapshot(picture);
    EXPECT_EQ(screen.ReadEndTokens(), 7);
    EXPECT_EQ(screen.ReadEndScore(), 4560);
}

TEST_F(DrawnNumbers, ARealZeroAtTheFirstPlaceStillReadsTheSecond)
{
    Number(kTokensFirst, 2001, 0);
    Number(kTokensSecond, 2001, 42);
    Number(kScoreFirst, 2003, 0);
    InstallSnapshot(picture);
    EXPECT_EQ(screen.ReadEndTokens(), 42);
    // Both places read 0.
    EXPECT_EQ(screen.ReadEndScore(), 0);
}

TEST_F(DrawnNumbers, WhatTheGlyphsCannotReadCountsAsZero)
{
    Blot(kTokensFirst);
    Number(kTokensSecond, 2001, 13);
    Blot(kScoreFirst);
    Blot(kScoreSecond);
    InstallSnapshot(picture);
    EXPECT_EQ(screen.ReadEndTokens(), 13);
    EXPECT_EQ(screen.ReadEndScore(), 0);
}

TEST_F(DrawnNumbers, BothPlacesBlankGiveZero)
{
    InstallSnapshot(picture);
    EXPECT_EQ(screen.ReadEndTokens(), 0);
    EXPECT_EQ(screen.ReadEndScore(), 0);
    EXPECT_EQ(screen.ReadTokenScreenNumber(), 0);
}

TEST_F(DrawnNumbers, TheTokenScreenHasDarkDigitsOnWhite)
{
    picture.Fill(kX + 90, kY + 180, kX + 250, kY + 230, standin::MakeRgb(255, 255, 255));
    Number(RECT{99, 190, 237, 217}, 2001, 350, standin::MakeRgb(36, 35, 35));
    InstallSnapshot(picture);
    EXPECT_EQ(screen.ReadTokenScreenNumber(), 350);
    // White on black would not be read there.
    EXPECT_EQ(screen.ReadEndTokens(), 0);
}

// A snapshot too small for the places: they are read as far as it goes, which is nothing.
TEST_F(DrawnNumbers, PlacesBeyondTheSnapshotReadZero)
{
    InstallSnapshot(standin::Image(120, 90, standin::MakeRgb(0, 0, 0)));
    EXPECT_EQ(screen.ReadEndTokens(), 0);
    EXPECT_EQ(screen.ReadEndScore(), 0);
    EXPECT_EQ(screen.ReadTokenScreenNumber(), 0);
    ReplaceSnapshot();
    EXPECT_EQ(screen.ReadEndScore(), 0);
}

}  // namespace
