// The stand-in game's rules and flow: board text, legal swaps, runs, special gems, hypercubes,
// the seeded generator, the move and time limits, buttons, and the event log's lines.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "standin/core/Game.h"
#include "standin/core/Options.h"

using namespace standin;

namespace {

// Parses a board for a test; a failed parse is recorded as a non-fatal failure that shows the
// text, and the board is still returned so the test goes on with whatever b then holds.
Board B(const std::string& text)
{
    Board b;
    EXPECT_TRUE(Board::Parse(text, &b)) << text;
    return b;
}

// A board without runs; row 7 is "GGRGBOPY": swapping (7,2) with (7,3) makes G G G.
const char kQuiet[] =
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "OPYWRBOP"
    "YWRBOPYW"
    "RBOPYWRB"
    "GGRGBOPY";

TEST(StandinBoardText, ParsesAndWritesEveryKindOfCell)
{
    // Row 0 ends in a lower-case g and row 1 mixes lower-case letters, H and a dot, so one round
    // trip covers plain, special, hypercube and empty cells; the asserts below tie g to a special
    // green, H to a hypercube and the dot to an empty cell.
    const std::string text = "GOPWRYBg" "opwrybH." "GGGGGGGG" "........" "RRRRRRRR" "YYYYYYYY" "BBBBBBBB" "WWWWWWWW";
    Board b;
    ASSERT_TRUE(Board::Parse(text, &b));
    EXPECT_EQ(b.ToText(), text);
    EXPECT_EQ(b.At(0, 7).colour, kGreen);
    EXPECT_TRUE(b.At(0, 7).special);
    EXPECT_TRUE(b.At(1, 6).hypercube);
    EXPECT_TRUE(b.At(1, 7).Empty());
    // White space between rows is allowed; wrong letters and counts are refused.
    EXPECT_TRUE(Board::Parse(std::string(kQuiet).substr(0, 32) + "\n" + std::string(kQuiet).substr(32) + "\n", &b));
    // The refused inputs are one cell short, one cell over, a full count ending in the unknown
    // letter X, a full count ending in lower-case h, and the empty string.
    for (const std::string& bad : {std::string(63, 'G'), std::string(65, 'G'), std::string(63, 'G') + "X",
                                  std::string(63, 'G') + "h", std::string()})
        EXPECT_FALSE(Board::Parse(bad, &b)) << bad;
}

TEST(StandinRules, OnlyNeighbourSwapsThatMakeARunOrMoveAHypercubeAreLegal)
{
    const Board b = B(kQuiet);
    // Row 7 reads G G R G; swapping columns 2 and 3 gives G G G R, a run of three at columns 0 to
    // 2.
    EXPECT_TRUE(rules::IsLegalSwap(b, {7, 2}, {7, 3}));
    // The order of the two cells does not matter.
    EXPECT_TRUE(rules::IsLegalSwap(b, {7, 3}, {7, 2}));
    // Swapping the R and B in the top-left corner makes no run of three in row 0 or in either
    // column.
    EXPECT_FALSE(rules::IsLegalSwap(b, {0, 0}, {0, 1}));
    EXPECT_FALSE(rules::IsLegalSwap(b, {7, 1}, {7, 3}));   // not neighbours
    EXPECT_FALSE(rules::IsLegalSwap(b, {6, 7}, {7, 0}));   // not neighbours across rows
    EXPECT_FALSE(rules::IsLegalSwap(b, {7, 7}, {7, 8}));   // off the board
    // A colourless hypercube needs no run: it may be swapped with any neighbour, whichever
    // argument it is.
    Board h = b;
    h.At(0, 0).colour = kNoColour;
    h.At(0, 0).hypercube = true;
    EXPECT_TRUE(rules::IsLegalSwap(h, {0, 0}, {0, 1}));
    EXPECT_TRUE(rules::IsLegalSwap(h, {1, 0}, {0, 0}));
    // An empty cell cannot take part in a swap, even though moving the G at (7,3) into (7,2) would
    // still line up three greens.
    Board e = b;
    e.At(7, 2) = Gem{};
    EXPECT_FALSE(rules::IsLegalSwap(e, {7, 2}, {7, 3}));
}

TEST(StandinRules, AnIllegalSwapChangesNothing)
{
    Board b = B(kQuiet);
    Random rng(5);
    // A refused swap reports legal as false and leaves every cell as it was, which is checked
    // through the board's text.
    const MoveResult r = rules::Swap(b, {0, 0}, {0, 1}, rng);
    EXPECT_FALSE(r.legal);
    EXPECT_EQ(b.ToText(), kQuiet);
}

TEST(StandinRules, ARunIsRemovedGemsFallAndTheScoreRises)
{
    Board b = B(kQuiet);
    Random rng(5);
    // The G G G run in row 7 is removed; the bounds are loose because refilled gems may form more
    // runs and add removals, points and cascades.
    const MoveResult r = rules::Swap(b, {7, 2}, {7, 3}, rng);
    ASSERT_TRUE(r.legal);
    EXPECT_GE(r.removed, 3);
    EXPECT_GE(r.points, 30);
    EXPECT_GE(r.cascades, 1);
    // Column 3's gems above the run fell by one: (6,3) now holds what (5,3) held.
    const Board before = B(kQuiet);
    if (r.cascades == 1 && !r.reshuffled) {
        EXPECT_EQ(b.At(6, 3), before.At(5, 3));
        EXPECT_EQ(b.At(7, 3), before.At(6, 3));
    }
    // After removal, falling and refill, all 64 cells hold a gem again.
    for (int i = 0; i < 64; ++i) EXPECT_FALSE(b.At(i / 8, i % 8).Empty());
}

TEST(StandinRules, RunsOfFourMakeSpecialGemsAndRunsOfFiveHypercubes)
{
    // Row 7: G G R G G; moving (6,2)'s G down makes five; the other row makes four.
    Board five = B("RBOPYWRB" "OPYWRBOP" "YWRBOPYW" "RBOPYWRB" "OPYWRBOP" "YWRBOPYW" "RBGPYWRB" "GGRGGOPY");
    Random rng(3);
    // (6,2) holds a G that moves down into (7,2), so row 7 becomes G G G G G, five in a row, which
    // yields one hypercube.
    MoveResult r = rules::Swap(five, {6, 2}, {7, 2}, rng);
    ASSERT_TRUE(r.legal);
    EXPECT_EQ(r.hypercubesMade, 1);
    Board four = B("RBOPYWRB" "OPYWRBOP" "YWRBOPYW" "RBOPYWRB" "OPYWRBOP" "YWRBOPYW" "RBGPYWRB" "GGRGBOPY");
    // The same move on row 7 G G R G B gives G G G G B, a run of four, which yields one special
    // gem and no hypercube.
    r = rules::Swap(four, {6, 2}, {7, 2}, rng);
    ASSERT_TRUE(r.legal);
    EXPECT_EQ(r.specialsMade, 1);
    EXPECT_EQ(r.hypercubesMade, 0);
    // The special gem stands where the player moved the gem in, unless a cascade took it.
    bool special = false;
    // Scans all 64 cells for any special gem.
    for (int i = 0; i < 64; ++i) special = special || four.At(i / 8, i % 8).special;
    EXPECT_TRUE(special || r.cascades > 1);
}

TEST(StandinRules, AHypercubeTakesEveryGemOfTheColourItIsSwappedWith)
{
    Board b = B(kQuiet);
    // Gem's fields are colour, special and hypercube, so this puts a colourless hypercube where
    // the R stood.
    b.At(0, 0) = Gem{0, false, true};  // replaces an R
    int blues = 0;
    // The blues are counted before the move, and (0,1) is one of them.
    for (int i = 0; i < 64; ++i) blues += b.At(i / 8, i % 8).colour == kBlue;
    Random rng(8);
    const MoveResult r = rules::Swap(b, {0, 0}, {0, 1}, rng);  // (0,1) is B
    ASSERT_TRUE(r.legal);
    // Every blue gem goes, and so does the hypercube, for at least 20 points each; refills may add
    // more.
    EXPECT_GE(r.removed, blues + 1);
    EXPECT_GE(r.points, (blues + 1) * 20);
}

TEST(StandinRules, ASpecialGemInARunClearsItsSquare)
{
    Board b = B(kQuiet);
    // (7,0) is a G in kQuiet, so the special gem lies in the run the swap makes.
    b.At(7, 0).special = true;  // the first G of the run
    Random rng(4);
    const MoveResult r = rules::Swap(b, {7, 2}, {7, 3}, rng);
    ASSERT_TRUE(r.legal);
    // The run of three and the special's neighbours (6,0) and (6,1).
    EXPECT_GE(r.removed, 5);
}

TEST(StandinRules, DealsAreSeededQuietAndPlayable)
{
    Random a(42), b(42), c(43);
    const Board da = rules::Deal(a);
    // The same seed deals the same board, and a neighbouring seed deals a different one.
    EXPECT_EQ(da, rules::Deal(b));
    EXPECT_FALSE(da == rules::Deal(c));
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 8; ++col) {
            // Through every cell, in both directions the flag selects, a fresh deal has no line of
            // three or more of one colour.
            EXPECT_LT(rules::RunThrough(da, {r, col}, da.At(r, col).colour, true), 3);
            EXPECT_LT(rules::RunThrough(da, {r, col}, da.At(r, col).colour, false), 3);
        }
    // A deal must also offer at least one legal move.
    EXPECT_TRUE(rules::HasLegalMove(da));
    // The generator is the same on every platform.
    Random fixed(1);
    // Pinning the first output of seed 1 catches any change to the generator, which would change
    // every deal.
    EXPECT_EQ(fixed.Next(), 0x910A2DEC89025CC1ull);
}

// Collects every line the game logs, in order, so the tests can search them.
struct Recorder {
    std::vector<std::string> lines;
    Game::Sink Sink()
    {
        // The lambda keeps this, so the Recorder must outlive any Game given the sink.
        return [this](const std::string& l) { lines.push_back(l); };
    }
    int Count(const std::string& needle) const
    {
        int n = 0;
        // A line counts once, however often the needle appears in it.
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    // Returns an empty string when nothing has been logged, so a find on it yields npos.
    std::string Last() const { return lines.empty() ? "" : lines.back(); }
};

// Centre of board cell (row, col), turned from page into window coordinates, the point a player
// would click.
Point WindowCell(int row, int col) { return PageToWindow(CellCentre(row, col)); }

// Gives the middle of the current view's button. ButtonArea works in page coordinates, so the
// midpoint is converted to the window; with left 100 and right 201 the integer midpoint is 150.
Point ButtonPoint(const View& v)
{
    Rect r;
    EXPECT_TRUE(ButtonArea(v, &r));
    return PageToWindow(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

TEST(StandinGame, AGameEndsAfterItsMovesAndTheButtonsLeadOn)
{
    GameOptions o;
    o.seed = 11;
    o.sequence = {Screen::Title, Screen::Board, Screen::Reward};
    // One move per game, so the first legal swap ends game 1 with reason moves.
    o.moveLimit = 1;
    o.timeLimitSeconds = 0;
    // The first game starts on kQuiet instead of a dealt board, so the swaps below are known in
    // advance.
    o.hasStartBoard = true;
    o.startBoard = B(kQuiet);
    Recorder log;
    Game g(o, log.Sink());
    g.Start(1000);
    EXPECT_EQ(g.CurrentScreen(), Screen::Title);
    // Start was given 1000, yet the first line has t 0, so logged times count from Start.
    EXPECT_EQ(log.lines[0], "{\"t\":0,\"event\":\"screen\",\"screen\":\"title\",\"mode\":5,\"variant\":0}");

    // A click beside the button changes nothing and is logged.
    g.Click(Point{10, 300}, 1100);
    EXPECT_EQ(g.CurrentScreen(), Screen::Title);
    EXPECT_NE(log.Last().find("\"target\":\"none\""), std::string::npos);
    EXPECT_NE(log.Last().find("\"x\":10,\"y\":300"), std::string::npos);

    g.Click(ButtonPoint(g.CurrentView()), 1200);
    ASSERT_EQ(g.CurrentScreen(), Screen::Board);
    EXPECT_EQ(g.CurrentView().board.ToText(), kQuiet);

    // An illegal neighbour swap: logged, nothing moves.
    g.Click(WindowCell(0, 0), 1300);
    g.Click(WindowCell(0, 1), 1400);
    EXPECT_EQ(log.Count("\"legal\":false"), 1);
    EXPECT_EQ(g.CurrentView().board.ToText(), kQuiet);
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);

    // The legal swap ends the one-move game.
    g.Click(WindowCell(7, 2), 1500);
    g.Click(WindowCell(7, 3), 1600);
    EXPECT_EQ(log.Count("\"event\":\"swap\",\"from\":[7,2],\"to\":[7,3],\"legal\":true"), 1);
    EXPECT_EQ(log.Count("\"event\":\"board\""), 2);
    // The only allowed move is used up, so the game goes straight to the end screen.
    ASSERT_EQ(g.CurrentScreen(), Screen::End);
    const int score = g.CurrentView().score;
    EXPECT_GT(score, 0);
    // The end screen's tokens are derived from the score.
    EXPECT_EQ(g.CurrentView().tokens, TokensForScore(score));
    EXPECT_EQ(log.Count("\"event\":\"figures\",\"score\":" + std::to_string(score)), 1);
    EXPECT_EQ(log.Count("\"event\":\"game_end\",\"game\":1,\"reason\":\"moves\""), 1);

    // Play again leads to the next screen of the sequence, then the next game.
    g.Click(ButtonPoint(g.CurrentView()), 1700);
    EXPECT_EQ(g.CurrentScreen(), Screen::Reward);
    g.Click(ButtonPoint(g.CurrentView()), 1800);
    EXPECT_EQ(g.CurrentScreen(), Screen::Title);
    EXPECT_EQ(g.CurrentView().variant, 1);  // the swirl has turned
    g.Click(ButtonPoint(g.CurrentView()), 1900);
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
    // The sequence has wrapped into game 2, and the start board is used only for the first game.
    EXPECT_EQ(g.CurrentView().gameNumber, 2);
    EXPECT_NE(g.CurrentView().board.ToText(), kQuiet);  // later games are dealt
}

TEST(StandinGame, SelectionFollowsTheClicks)
{
    GameOptions o;
    o.sequence = {Screen::Board};
    o.hasStartBoard = true;
    o.startBoard = B(kQuiet);
    Recorder log;
    Game g(o, log.Sink());
    // The game starts directly on the board, since the sequence holds only Board.
    g.Start(0);
    g.Click(WindowCell(2, 2), 10);
    EXPECT_TRUE(g.CurrentView().selected);
    g.Click(WindowCell(2, 2), 20);  // the same cell again: deselected
    EXPECT_FALSE(g.CurrentView().selected);
    g.Click(WindowCell(2, 2), 30);
    // A click on a cell that is not a neighbour moves the selection instead of swapping, so no
    // swap line appears in the log.
    g.Click(WindowCell(5, 5), 40);  // not a neighbour: the new cell is selected instead
    EXPECT_TRUE(g.CurrentView().selected);
    EXPECT_EQ(g.CurrentView().selection.row, 5);
    EXPECT_EQ(log.Count("\"event\":\"swap\""), 0);
    // A click on the board's frame is no cell.
    g.Click(PageToWindow(kBoardAnchor), 50);
    EXPECT_NE(log.Last().find("\"target\":\"none\""), std::string::npos);
}

TEST(StandinGame, TheTimeLimitWaitsForTheButtonToBeReleased)
{
    GameOptions o;
    o.sequence = {Screen::Board};
    // A two-second limit; each tick gives the time in ms and whether the button is held.
    o.timeLimitSeconds = 2;
    Recorder log;
    Game g(o, log.Sink());
    g.Start(0);
    g.Tick(1500, false);
    // 500 ms of the 2 s remain and are shown as 1, so a part of a second counts as a whole one.
    EXPECT_EQ(g.CurrentView().secondsLeft, 1);
    // The limit has passed, but the button is held, so the game stays on the board.
    g.Tick(2500, true);
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
    // Once the button is released the game ends, logged with reason time.
    g.Tick(2600, false);
    EXPECT_EQ(g.CurrentScreen(), Screen::End);
    EXPECT_EQ(log.Count("\"reason\":\"time\""), 1);
    // After the end screen, the sequence of one board starts the next game.
    g.Click(ButtonPoint(g.CurrentView()), 3000);
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
    // The next game's clock starts again from the full 2 s.
    EXPECT_EQ(g.CurrentView().secondsLeft, 2);
}

TEST(StandinGame, EndScreenLooksChangeFromGameToGame)
{
    GameOptions o;
    o.sequence = {Screen::Board};
    o.timeLimitSeconds = 1;
    Recorder log;
    Game g(o, log.Sink());
    g.Start(0);
    // Each round adds 1500 ms, half a second past the one-second limit, and the click at that same
    // time starts the next game.
    std::uint32_t t = 0;
    for (int game = 1; game <= 6; ++game) {
        t += 1500;
        g.Tick(t, false);
        ASSERT_EQ(g.CurrentScreen(), Screen::End);
        // Over games 1 to 6 the end screen's look turns 0, 1, 2, 0, 1, 2, and second place shows
        // on games 3 and 6.
        EXPECT_EQ(g.CurrentView().variant, (game - 1) % 3);
        EXPECT_EQ(g.CurrentView().secondPlace, game % 3 == 0);
        g.Click(ButtonPoint(g.CurrentView()), t);
    }
}

// One token for every 500 points begun, up to the largest score, where adding 499 first would
// overflow.
TEST(StandinGame, TokensAreOnePerFiveHundredPointsBegun)
{
    // A positive score gives the score divided by 500, rounded up: 501 gives 2 and 1000 gives
    // exactly 2, while zero and negatives give 0. 2147483148 plus 499 is INT_MAX and 2147483500 is
    // 500 times 4294967, so INT_MAX gives 4294968 and rounding up still holds where adding 499
    // would overflow.
    const std::pair<int, int> cases[] = {
        {INT_MIN, 0},
        {-1, 0},
        {0, 0},
        {1, 1},
        {499, 1},
        {500, 1},
        {501, 2},
        {1000, 2},
        {2147483148, 4294967},  // the largest score that 499 could be added to
        {2147483149, 4294967},
        {2147483500, 4294967},
        {2147483501, 4294968},
        {INT_MAX, 4294968},
    };
    for (const auto& [score, tokens] : cases) EXPECT_EQ(TokensForScore(score), tokens) << score;
}

TEST(StandinOptionsTest, ParsesTheTestOptionsAndRefusesBadValues)
{
    StandinOptions o;
    std::string error;
    // One call sets every test option; the page is written as width x height and the position as
    // x,y, which may carry a sign.
    ASSERT_TRUE(ParseOptions({"--class", "OtherApp", "--pos", "10,-20", "--page", "900x640", "--seed", "77",
                              "--board", "b.txt", "--screens", "board,reward", "--moves", "3", "--seconds", "0",
                              "--log", "x.jsonl"},
                             &o, &error))
        << error;
    EXPECT_EQ(o.windowClass, "OtherApp");
    EXPECT_TRUE(o.hasPosition);
    EXPECT_EQ(o.y, -20);
    EXPECT_EQ(o.pageWidth, 900);
    EXPECT_EQ(o.pageHeight, 640);
    EXPECT_EQ(o.game.seed, 77u);
    EXPECT_EQ(o.boardFile, "b.txt");
    ASSERT_EQ(o.game.sequence.size(), 2u);
    EXPECT_EQ(o.game.sequence[1], Screen::Reward);
    EXPECT_EQ(o.game.moveLimit, 3);
    EXPECT_EQ(o.game.timeLimitSeconds, 0);
    EXPECT_EQ(o.logFile, "x.jsonl");
    // Refused here: a page too narrow, a page missing its height, a page too large, a negative
    // move limit, an unknown screen name, a flag without its value, an unknown flag, a position
    // with one number, and a second count that is not a plain integer.
    const std::vector<std::vector<std::string>> bad = {
        {"--page", "100x600"}, {"--page", "848x"}, {"--page", "99999x600"}, {"--moves", "-1"},
        {"--screens", "board,shop"}, {"--seed"}, {"--bogus", "1"}, {"--pos", "1"}, {"--seconds", "1e3"}};
    for (const auto& args : bad) {
        StandinOptions p;
        EXPECT_FALSE(ParseOptions(args, &p, &error)) << args[0];
        EXPECT_FALSE(error.empty());
        // A failed parse leaves moveLimit at its default of 0.
        EXPECT_EQ(p.game.moveLimit, 0);
    }
    StandinOptions p;
    // The log path is still taken even though the bad move count comes before it.
    EXPECT_FALSE(ParseOptions({"--moves", "x", "--log", "bad.jsonl"}, &p, &error));
    EXPECT_EQ(p.logFile, "bad.jsonl");
}

TEST(StandinOptionsTest, HostOffsetAndCloseCues)
{
    StandinOptions o;
    std::string error;
    // The defaults are the default host, no closing on resize, no click count and no restore lag.
    EXPECT_EQ(o.host, Host::Chrome);
    EXPECT_FALSE(o.closeOnResize);
    EXPECT_EQ(o.closeAfterClicks, 0);
    EXPECT_EQ(o.restoreLagMs, 0);
    // Choosing the other host also sets its window class; the offset pair moves the content, and
    // click:2 sets the click count.
    ASSERT_TRUE(ParseOptions({"--host", "edge", "--offset", "-300,12", "--close-on", "click:2", "--restore-lag", "1500"},
                             &o, &error))
        << error;
    EXPECT_EQ(o.host, Host::Edge);
    EXPECT_EQ(o.windowClass, "ApplicationFrameWindow");
    EXPECT_EQ(o.game.contentOffset.x, -300);
    EXPECT_EQ(o.game.contentOffset.y, 12);
    EXPECT_EQ(o.closeAfterClicks, 2);
    EXPECT_EQ(o.restoreLagMs, 1500);
    StandinOptions r;
    // An explicit --class, given here before --host, is kept and not replaced by the host's class.
    ASSERT_TRUE(ParseOptions({"--class", "EdgeLike", "--host", "edge", "--close-on", "resize"}, &r, &error)) << error;
    EXPECT_EQ(r.windowClass, "EdgeLike");
    EXPECT_TRUE(r.closeOnResize);
    // Refused here: an unknown host, an offset with one number, a click count of zero, an unknown
    // cue, and restore lags of -1 and 60001.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--host", "firefox"}, {"--offset", "3"}, {"--close-on", "click:0"}, {"--close-on", "never"},
             {"--restore-lag", "-1"}, {"--restore-lag", "60001"}}) {
        StandinOptions p;
        EXPECT_FALSE(ParseOptions(args, &p, &error)) << args[1];
    }
}

// A click lands on the content where it is drawn, after the offset.
TEST(StandinOffset, ClicksAreTakenWhereTheOffsetContentIsDrawn)
{
    GameOptions options;
    options.sequence = {Screen::Board};
    options.timeLimitSeconds = 0;
    // The content is drawn 300 pixels left of and 20 below its usual place.
    options.contentOffset = Point{-300, 20};
    std::vector<std::string> lines;
    Game g(options, [&](const std::string& line) { lines.push_back(line); });
    g.Start(0);
    const Point centre = CellCentre(2, 3);
    // This is where cell (2,3) is actually drawn once the offset moves it.
    const Point window = PageToWindow(Point{centre.x - 300, centre.y + 20});
    g.Click(window, 10);
    EXPECT_NE(lines.back().find("\"cell\":[2,3]"), std::string::npos) << lines.back();
    // WindowToContent takes the offset off again, giving back the page centre's x.
    EXPECT_EQ(WindowToContent(g.CurrentView(), window).x, centre.x);
}

TEST(StandinLog, LinesAreEscapedJson)
{
    EXPECT_EQ(JsonLine().Add("a", "q\"b\\\n").Add("n", -3).AddBool("ok", true).Str(),
              "{\"a\":\"q\\\"b\\\\\\u000a\",\"n\":-3,\"ok\":true}");
}

}  // namespace
