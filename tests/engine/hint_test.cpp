// The hint request protocol: when a search starts, what each request answers, and the hand-over
// with the search thread, both with a stand-in thread start and with real threads.
#include <gtest/gtest.h>

#include <thread>

#include "EngineTestSupport.h"
#include "ui/Settings.h"

namespace {

// A seven-character screen state with no 'X'. In the tests below, an 'X' in positions 0 to 4 gives
// that button index as the answer. Any other string, the empty one included, counts as a board
// screen.
const std::string kBoardScreen = ".......";

// 0 and 1 make three reds.
const std::string kOtherBoardWithMove =
    "R.RR...."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";

// Counts every call to the installed start hook, including those that fail.
int g_starts = 0;
// Set by StartLater and consumed by FinishPendingSearch; SetUp clears the procedure before each
// test.
SearchThreadProc g_pendingProc = nullptr;
void* g_pendingArgument = nullptr;

// Runs the search at once, inside the start: the request then sees the finished move.
bool StartInline(SearchThreadProc proc, void* argument)
{
    ++g_starts;
    // The procedure runs on the calling thread before the hook returns, so the search is over when
    // the request reads its result.
    proc(argument);
    return true;
}

// Keeps the search for the test to run later, so that it "runs" across several requests.
bool StartLater(SearchThreadProc proc, void* argument)
{
    ++g_starts;
    g_pendingProc = proc;
    g_pendingArgument = argument;
    return true;
}

// Counts the attempt but never runs the procedure, so no search happens.
bool FailToStart(SearchThreadProc, void*)
{
    ++g_starts;
    return false;
}

void FinishPendingSearch()
{
    ASSERT_NE(g_pendingProc, nullptr);
    // The slot is cleared before the call. A second FinishPendingSearch without a new start then
    // fails the assertion instead of running the same search again.
    SearchThreadProc proc = g_pendingProc;
    g_pendingProc = nullptr;
    proc(g_pendingArgument);
}

class HintRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Any search thread from an earlier test must finish before the shared globals are reset
        // under it.
        ASSERT_TRUE(WaitForIdle());
        g_newestBoard.clear();
        g_currentBoard.clear();
        g_lastSearchedBoard.clear();
        g_searchScreenState.clear();
        g_lastSearchScreenState.clear();
        g_optionsChanged = 0;
        g_playForHypercubes = 0;
        g_playForStarGems = 0;
        g_starts = 0;
        g_pendingProc = nullptr;
        // StartInline is the default, so most tests see each search finish inside the request that
        // starts it.
        g_startSearchThread = StartInline;
        m_engine.ResetHint();
    }

    void TearDown() override
    {
        EXPECT_TRUE(WaitForIdle());
        // The real detached-thread start goes back in only after waiting for idle, for whatever
        // code runs next.
        g_startSearchThread = StartDetachedThread;
        g_newestBoard.clear();
        g_currentBoard.clear();
    }

    // The move of the hint as cell indices of the newest board.
    std::pair<int, int> HintCells() const
    {
        // Cell positions come only from the layout MakeBoard uses, so this board also decodes
        // moves found on kOtherBoardWithMove.
        const Board board = MakeBoard(kCrossingNow);
        return {CellIndexAt(board, g_hintMove.from.Load()), CellIndexAt(board, g_hintMove.to.Load())};
    }

    Engine m_engine;
};

// An empty list means no action; kPlay asks for the hinted move to be played.
const ActionList kNothing{};
const ActionList kPlay{kActionPlayMove};

TEST_F(HintRequest, FirstRequestOnAnEmptyBoardSearchesOnceAndFindsNothing)
{
    // On an empty board the inline search finds no move, leaves the busy flag at 0, and repeated
    // identical requests start nothing more.
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(g_searchBusy.load(), 0);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 1);
    EXPECT_FALSE(g_hintMove.to.IsValid());
}

TEST_F(HintRequest, FoundMoveIsAnsweredUntilSomethingChanges)
{
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(HintCells(), std::make_pair(58, 59));
    // Requests with the same board and screen state reuse the stored result without starting
    // another search.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    }
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(HintCells(), std::make_pair(58, 59));

    // A read that differs only in positions or hypercube flags is the same board.
    g_newestBoard[5].x += 3;
    g_newestBoard[6].hyper = 1;
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(g_starts, 1);

    // A board that differs in colour starts a second search, whose move is cells 0 and 1.
    g_newestBoard = MakeBoard(kOtherBoardWithMove);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(g_starts, 2);
    EXPECT_EQ(HintCells(), std::make_pair(0, 1));
}

TEST_F(HintRequest, ButtonScreensAreAnsweredAtOnceWithTheFirstButton)
{
    const std::pair<const char*, int> cases[] = {
        {"X......", 0}, {"...X...", 3}, {"....X..", 4}, {"X...X..", 0}, {".X.X...", 1},
        {"..X..X.", 2},
    };
    g_newestBoard = MakeBoard(kCrossingNow);
    for (const auto& c : cases) {
        // A move is found before each button request, so the button answer's reset of the hint
        // points is visible.
        ASSERT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
        const int startsBefore = g_starts;
        EXPECT_EQ(m_engine.GetHint(c.first), ActionList{c.second}) << c.first;
        EXPECT_EQ(g_starts, startsBefore) << c.first;
        // The button answer starts no search, invalidates both hint points and clears the last
        // searched screen state.
        EXPECT_FALSE(g_hintMove.from.IsValid()) << c.first;
        EXPECT_FALSE(g_hintMove.to.IsValid()) << c.first;
        EXPECT_TRUE(g_lastSearchScreenState.empty()) << c.first;
    }
}

TEST_F(HintRequest, ButtonAnswerMakesTheNextBoardRequestSearchAgain)
{
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(m_engine.GetHint("X......"), ActionList{0});
    // The cleared screen state makes this identical board request count as a change, so a second
    // search runs.
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(g_starts, 2);
}

TEST_F(HintRequest, MarksBeyondTheButtonsCountAsABoardScreen)
{
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(".....X."), kPlay);
    EXPECT_EQ(g_starts, 1);
    // A different screen-state string is a change, and a new search starts.
    EXPECT_EQ(m_engine.GetHint("......X"), kPlay);
    EXPECT_EQ(g_starts, 2);
    EXPECT_EQ(m_engine.GetHint("......X"), kPlay);
    EXPECT_EQ(g_starts, 2);
}

TEST_F(HintRequest, ShortScreenStatesAreReadOnlyAsFarAsTheyGo)
{
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint("..X"), ActionList{2});
    // "..X" reaches button 2. The empty string holds no button mark, so it counts as a board
    // screen and starts the only search.
    EXPECT_EQ(m_engine.GetHint(""), kPlay);
    EXPECT_EQ(g_starts, 1);
}

TEST_F(HintRequest, ReadingAnotherScreenEmptiesTheBoardAndSearchesIt)
{
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);

    g_newestBoard.clear();
    // The button answer leaves the emptied newest board unsearched. The following board request
    // copies it, searches it once and finds nothing, and later requests reuse that result.
    EXPECT_EQ(m_engine.GetHint("....X.."), ActionList{4});
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 2);
    EXPECT_TRUE(g_lastSearchedBoard.empty());
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 2);
}

TEST_F(HintRequest, ConfirmedOptionsStartANewSearchWhenIdle)
{
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    // The request consumes the flag, setting it back to 0, and searches again with the hypercube
    // option, which moves the hint to cells 50 and 58.
    g_optionsChanged = 1;
    g_playForHypercubes = 1;  // the reloaded settings: now the plain step decides
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(g_starts, 2);
    EXPECT_EQ(g_optionsChanged, 0);
    EXPECT_EQ(HintCells(), std::make_pair(50, 58));
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(g_starts, 2);
}

TEST_F(HintRequest, OptionsConfirmedDuringASearchWaitForTheNextChange)
{
    g_startSearchThread = StartLater;
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    // StartLater keeps the search pending, so the busy flag stays set and the request has no move
    // to answer yet.
    EXPECT_EQ(g_searchBusy.load(), 1);

    g_optionsChanged = 1;
    // The option change is taken during the search. The flag is reset but no second search starts,
    // and the finished search's move is answered afterwards without another start.
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_optionsChanged, 0);
    EXPECT_EQ(g_starts, 1);

    FinishPendingSearch();
    EXPECT_EQ(g_searchBusy.load(), 0);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(g_starts, 1);
}

TEST_F(HintRequest, WhileASearchRunsTheNewestBoardWaits)
{
    g_startSearchThread = StartLater;
    g_newestBoard = MakeBoard(kCrossingNow);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);

    g_newestBoard = MakeBoard(kOtherBoardWithMove);
    EXPECT_EQ(m_engine.GetHint("..X.X.."), ActionList{2});
    // While the search is pending, a board request starts nothing and the current board stays the
    // one being searched.
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(FormatBoardText(g_currentBoard), kCrossingNow);

    // The search outlives the button answer's reset and still publishes its move.
    FinishPendingSearch();
    EXPECT_EQ(HintCells(), std::make_pair(58, 59));

    // The next request takes the newest board, which differs, and starts on it.
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 2);
    EXPECT_EQ(FormatBoardText(g_currentBoard), kOtherBoardWithMove);
    FinishPendingSearch();
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
    EXPECT_EQ(HintCells(), std::make_pair(0, 1));
}

TEST_F(HintRequest, FailedStartLeavesTheEngineIdleUntilSomethingChanges)
{
    g_startSearchThread = FailToStart;
    g_newestBoard = MakeBoard(kCrossingNow);
    // A failed start leaves the busy flag at 0, and an identical request does not retry.
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_searchBusy.load(), 0);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 1);

    // An option change retries the start, and so does a different screen string (".....X." against
    // kBoardScreen), because each counts as a change.
    g_optionsChanged = 1;
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kNothing);
    EXPECT_EQ(g_starts, 2);
    EXPECT_EQ(m_engine.GetHint(".....X."), kNothing);
    EXPECT_EQ(g_starts, 3);

    g_startSearchThread = StartInline;
    // With starts working again, the same state still starts nothing; only a new board does.
    EXPECT_EQ(m_engine.GetHint(".....X."), kNothing);
    EXPECT_EQ(g_starts, 3);
    g_newestBoard = MakeBoard(kOtherBoardWithMove);
    EXPECT_EQ(m_engine.GetHint(".....X."), kPlay);
    EXPECT_EQ(g_starts, 4);
}

// Polls as the automation cycle does: the busy flag first, then the points.
std::pair<GemPoint, GemPoint> PollForMove()
{
    // Spins with no time limit, so a search that never clears the busy flag hangs the test here.
    while (g_searchBusy.load(std::memory_order_acquire) != 0) {
        std::this_thread::yield();
    }
    return {g_hintMove.from.Load(), g_hintMove.to.Load()};
}

TEST_F(HintRequest, RealSearchThreadPublishesTheMove)
{
    g_startSearchThread = StartDetachedThread;
    TestRandom random(3);
    const Board board = RandomBoard(random, {7, 0, 5, 2, 0, false});

    // The expected move comes from FindBestMoveOn on the same board. The hint is reset after it,
    // so the request starts from cleared points.
    const ChosenMove expected = FindBestMoveOn(board, false, false);
    ASSERT_TRUE(expected.from.IsValid());
    m_engine.ResetHint();

    g_newestBoard = board;
    const ActionList first = m_engine.GetHint(kBoardScreen);
    // Either answer is correct, depending on whether the detached thread has finished by the time
    // the request reads the result.
    EXPECT_TRUE(first == kNothing || first == kPlay);
    const auto move = PollForMove();
    EXPECT_EQ(move.first, expected.from);
    EXPECT_EQ(move.second, expected.to);
    EXPECT_EQ(m_engine.GetHint(kBoardScreen), kPlay);
}

TEST_F(HintRequest, RealSearchThreadsOneAfterAnother)
{
    g_startSearchThread = StartDetachedThread;
    TestRandom random(5);
    const RandomBoardKind kind{6, 0, 5, 2, 0, false};
    for (int round = 0; round < 60; ++round) {
        const Board board = RandomBoard(random, kind);
        const ChosenMove expected = FindBestMoveOn(board, false, false);
        m_engine.ResetHint();

        g_newestBoard = board;
        // Odd rounds use kBoardScreen and even rounds ".....X.". Both count as board screens but
        // differ as strings, so each round's state also changes.
        const std::string state = round % 2 ? kBoardScreen : ".....X.";
        m_engine.GetHint(state);
        // Requests while the search runs, some of them for a button screen, as a monitor would.
        for (int i = 0; i < 3; ++i) {
            m_engine.GetHint(i == 1 ? "X......" : state);
        }
        PollForMove();
        // A button answer may have reset the points after the search began; ask once more so
        // that a fresh search runs when needed.
        if (m_engine.GetHint(state) != kPlay) {
            PollForMove();
        }
        const auto move = PollForMove();
        // When the board has no move, only the from point is required to be invalid.
        if (expected.from.IsValid()) {
            EXPECT_EQ(move.first, expected.from) << round;
            EXPECT_EQ(move.second, expected.to) << round;
        } else {
            EXPECT_FALSE(move.first.IsValid()) << round;
        }
    }
}

} // namespace
