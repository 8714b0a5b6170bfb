// The board read back exactly as the stand-in drew it: plain and special gems, white gems,
// hypercubes and empty cells, with the game's content in its usual place and moved; and the
// board picture kept for the display.
#include "GameScreenTestSupport.h"

#include "imaging/Capture.h"
#include "standin/core/Screens.h"
#include "standin/core/Templates.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace gstest;

namespace {

// The reader is reset before and after each test, so globals such as g_newestBoard carry nothing
// from one test into the next.
class BoardReading : public ::testing::Test {
protected:
    void SetUp() override { ResetScreenReader(); }
    void TearDown() override { ResetScreenReader(); }
};

// Letters of either case map to one colour, since case only marks a special gem; any other letter,
// such as '.' or 'H', has no colour.
CellColour ColourOfLetter(char letter)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'G': return kColourGreen;
    case 'O': return kColourOrange;
    case 'P': return kColourPurple;
    case 'W': return kColourWhite;
    case 'R': return kColourRed;
    case 'Y': return kColourYellow;
    case 'B': return kColourBlue;
    default: return kColourNone;
    }
}

// The pixels of a bitmap, rows from the top, as the stand-in's colours.
standin::Image PictureOf(HBITMAP bitmap)
{
    const test_support::ClientPixels read = test_support::BitmapPixels(bitmap);
    // An empty pixel read gives an empty image, so the size checks that follow fail instead of
    // reading pixels.
    if (read.pixels.empty()) return standin::Image();
    standin::Image img(read.width, read.height);
    for (int y = 0; y < read.height; ++y)
        for (int x = 0; x < read.width; ++x) {
            const COLORREF c = read.At(x, y);
            img.Set(x, y, standin::MakeRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return img;
}

TEST_F(BoardReading, TheBoardReadsBackAsTheStandInDrewIt)
{
    const struct {
        const char* name;
        std::string board;
        standin::Point offset;
    } cases[] = {
        {"every kind of gem", standin::SampleBoard().ToText(), {0, 0}},
        {"empty cells and neighbouring hypercubes",
         "HH..GGRR"
         "HbbYYoOw"
         "..W.w.W."
         "RgRgRgRg"
         "PpPpPpPp"
         "BHBHBHBH"
         "yYyYyYyY"
         "OoGgWwBb",
         {0, 0}},
        {"every kind of gem, moved", standin::SampleBoard().ToText(), {13, -7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case as well as per test, so each case starts from a fresh search.
        ResetScreenReader();
        const std::string file = WriteBoardFile("board-reading.txt", c.board);
        // The board comes from a file written for this case; a nonzero offset is passed on to move
        // the game's content within the window.
        std::string args = "--pos 20,20 --screens board --seconds 0 --board " + file;
        if (c.offset.x || c.offset.y)
            args += " --offset " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
        GameProcess game(args, "board-reading.jsonl");
        HWND window = game.Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(game.ShowInFront("board", c.offset));
        GameScreen screen;
        ASSERT_TRUE(LocateWithin(screen));
        // kSevenDots is a state with no position marked, which the board screen yields.
        ASSERT_EQ(screen.AnalyseScreen(), kSevenDots);
        const POINT anchor = WindowPointOf(standin::kBoardAnchor, c.offset);
        ASSERT_EQ(screen.anchorX, anchor.x);
        ASSERT_EQ(screen.anchorY, anchor.y);
        // One entry per cell of the 8 by 8 board, in row order, matching the letters of the board
        // text.
        ASSERT_EQ(g_newestBoard.size(), 64u);
        for (int i = 0; i < 64; ++i) {
            SCOPED_TRACE(std::string("cell ") + std::to_string(i) + " '" + c.board[i] + "'");
            const char letter = c.board[i];
            const crystals& cell = g_newestBoard[i];
            EXPECT_EQ(cell.colour, ColourOfLetter(letter));
            // A special white gem shows its exact colour, so it reads as a plain white one.
            const bool special = std::islower(static_cast<unsigned char>(letter)) && letter != 'w';
            EXPECT_EQ(cell.special, special ? 1 : 0);
            EXPECT_EQ(cell.hyper, std::toupper(static_cast<unsigned char>(letter)) == 'H' ? 1 : 0);
            EXPECT_EQ(cell.matched, 0);
            // Cells lie 40 pixels apart, the first 15 right of and 309 above the anchor; cell 10,
            // at column 2 and row 1, is at anchor x + 95 and anchor y - 269.
            EXPECT_EQ(cell.x, anchor.x + 15 + 40 * (i % 8));
            EXPECT_EQ(cell.y, anchor.y - 309 + 40 * (i / 8));
        }

        // The board picture: the board area exactly as the window shows it.
        const RECT r = BoardPictureRect(anchor.x, anchor.y);
        // Only left and bottom are compared here; the picture's size is checked below as 320 by
        // 315.
        EXPECT_EQ(g_boardRect.left, r.left);
        EXPECT_EQ(g_boardRect.bottom, r.bottom);
        const standin::Image picture = PictureOf(static_cast<HBITMAP>(g_boardImage.GetSafeHandle()));
        ASSERT_EQ(picture.Width(), 320);
        ASSERT_EQ(picture.Height(), 315);
        standin::View view;
        view.screen = standin::Screen::Board;
        ASSERT_TRUE(standin::Board::Parse(c.board, &view.board));
        view.contentOffset = c.offset;
        const standin::Image shown =
            standin::RenderWindow(view, standin::kDefaultPageWidth, standin::kDefaultPageHeight, "")
                .Crop(r.left, r.top, 320, 315);
        // Unequal pixels are counted rather than failing on the first, so one check reports the
        // whole difference.
        int differing = 0;
        for (int y = 0; y < 315; ++y)
            for (int x = 0; x < 320; ++x) differing += picture.At(x, y) != shown.At(x, y);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
