// Screen states through one round of every screen of the stand-in: the position marked, the
// newest board filled or emptied, each button's picture taken the first time its screen shows
// and kept, the board picture kept while other screens show; a finder that misses; and the
// blank state before the dialog has made it.
#include "GameScreenTestSupport.h"

#include "../imaging_gdi/GdiFixtures.h"
#include "imaging/Capture.h"

#include <gtest/gtest.h>

#include <string>

using namespace gstest;

namespace {

class ScreenStates : public ::testing::Test {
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

TEST_F(ScreenStates, OneRoundThroughEveryScreen)
{
    const std::string board = WriteBoardFile("screen-state-board.txt", kBoard);
    GameProcess game("--pos 20,20 --board " + board + " --screens title,level,board,message,reward --moves 1 --seconds 0",
                     "screen-state-round.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("title"));
    GameScreen screen;
    const struct {
        const char* screen;
        const char* state;
        int position;
    } round[] = {{"title", "X......", 0},   {"level", ".X.....", 1},   {"board", ".......", -1},
                 {"end", "....X..", 4},     {"message", "..X....", 2}, {"reward", "...X...", 3},
                 {"title", "X......", 0}};
    HBITMAP firstPicture[kButtonImageCount] = {};
    int screensSeen = 1;
    bool boardShown = false;
    for (const auto& step : round) {
        SCOPED_TRACE(step.screen);
        ASSERT_TRUE(game.WaitFor("\"event\":\"screen\"", screensSeen)) << game.Log();
        ASSERT_TRUE(WaitScreenShown(window, step.screen));
        ASSERT_TRUE(LocateWithin(screen));
        const ScreenState state = screen.AnalyseScreen();
        ASSERT_EQ(state, step.state);
        EXPECT_EQ(g_lastScreenState, step.state);
        EXPECT_EQ(g_newestBoard.size(), step.position < 0 ? 64u : 0u);
        for (int k = 0; k < kButtonImageCount; ++k) {
            const HBITMAP picture = static_cast<HBITMAP>(g_buttonImages[k].GetSafeHandle());
            if (k == step.position) {
                ASSERT_NE(picture, nullptr);
                if (!firstPicture[k]) {
                    firstPicture[k] = picture;
                    // The picture is the button's rectangle as narrowed, corners included.
                    const BitmapSize size = GetBitmapSize(picture);
                    EXPECT_EQ(size.width, screen.buttonRect[k].right - screen.buttonRect[k].left + 1);
                    EXPECT_EQ(size.height, screen.buttonRect[k].bottom - screen.buttonRect[k].top + 1);
                }
            }
            // Taken once and kept.
            EXPECT_EQ(picture, firstPicture[k]) << k;
        }
        // A second reading of the same screen changes nothing.
        EXPECT_EQ(screen.AnalyseScreen(), step.state);
        if (step.position >= 0) {
            EXPECT_EQ(g_buttonImages[step.position].GetSafeHandle(), firstPicture[step.position]);
        }
        // The board picture appears with the board and stays while the other screens show.
        boardShown = boardShown || step.position < 0;
        EXPECT_EQ(g_boardImage.GetSafeHandle() != nullptr, boardShown);

        if (step.position < 0) {
            int from = 0, to = 0;
            ASSERT_TRUE(FindLegalSwap(game.LastBoard(), &from, &to));
            g_hintMove.to.Store(GemPoint{g_newestBoard[to].x, g_newestBoard[to].y});
            g_hintMove.from.Store(GemPoint{g_newestBoard[from].x, g_newestBoard[from].y});
            EXPECT_TRUE(screen.PlayActions({kActionPlayMove}));
        } else {
            EXPECT_TRUE(screen.PlayActions({step.position}));
        }
        ++screensSeen;
        if (&step == &round[6]) break;
    }
    EXPECT_EQ(game.Count("\"target\":\"none\""), 0) << game.Log();
    EXPECT_EQ(game.Count("\"legal\":true"), 1);
}

// The level screen's button moved past the page's edge: the screen is recognised, but its
// finder misses, so the state keeps seven dots and no picture is taken.
TEST_F(ScreenStates, AFinderThatMissesMarksNothing)
{
    GameProcess game("--pos 20,20 --screens level --offset 520,0", "screen-state-miss.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("level", {520, 0}));
    GameScreen screen;
    ASSERT_TRUE(LocateWithin(screen));
    EXPECT_EQ(screen.AnalyseScreen(), kSevenDots);
    EXPECT_EQ(g_screenMode, kModeScreen1);
    EXPECT_EQ(g_buttonImages[1].GetSafeHandle(), nullptr);
    // Rectangle 1 stays as laid out from the anchor.
    RECT laid[kButtonRectCount];
    LayoutButtonRectsFrom(screen.anchorX, screen.anchorY, laid);
    EXPECT_EQ(screen.buttonRect[1].left, laid[1].left);
    EXPECT_EQ(screen.buttonRect[1].bottom, laid[1].bottom);
}

// Before the main dialog has made its seven dots, readings still have seven characters.
TEST_F(ScreenStates, ReadingsHaveSevenCharactersBeforeTheDialogMakesTheBlankState)
{
    GameProcess game("--pos 20,20 --screens reward", "screen-state-blank.jsonl");
    HWND window = game.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.ShowInFront("reward"));
    g_blankScreenState.clear();
    GameScreen screen;
    EXPECT_EQ(screen.AnalyseScreen(), kSevenDots);  // the first pass searches area 1: nothing
    ASSERT_TRUE(LocateWithin(screen));
    EXPECT_EQ(screen.AnalyseScreen(), "...X...");
}

}  // namespace

namespace {

// Beat after beat, every bitmap a reading makes is freed again (or replaces the picture it
// keeps): the board screen, the end of a game with its numbers, passes that find nothing.
TEST_F(ScreenStates, ReadingsLeaveNoGdiObjectsBehind)
{
    int reads = 0;
    auto beats = [&](GameScreen& screen, int n) {
        for (int i = 0; i < n; ++i) {
            LocateWithin(screen);
            const ScreenState state = screen.AnalyseScreen();
            reads += state != kSevenDots || g_screenMode == kModeBoard;
            if (state[4] == kScreenShowing) {
                screen.ReadEndScore();
                screen.ReadEndTokens();
                screen.ReadTokenScreenNumber();
            }
            // A searching pass over an area that holds nothing.
            g_gameFound = 0;
            g_searchArea = 1;
            screen.LocateGame();
        }
    };
    // The board stays; the end screen follows a one-second game and stays too.
    for (const char* args : {"--screens board --seconds 0", "--screens board --seconds 1"}) {
        SCOPED_TRACE(args);
        ResetScreenReader();
        GameScreen screen;
        reads = 0;
        GameProcess game(std::string("--pos 20,20 ") + args, "screen-state-gdi.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.ShowInFront(std::string(args).back() == '0' ? "board" : "end"));
        beats(screen, 3);
        const long before = gdi_fixtures::LiveGdiObjects();
        ASSERT_GT(before, 0);
        beats(screen, 20);
        EXPECT_EQ(gdi_fixtures::LiveGdiObjects(), before);
        EXPECT_EQ(reads, 23);
    }
}

}  // namespace
