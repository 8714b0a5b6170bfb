// The engine's searches and move choice against the step-by-step model on many boards: same
// lines, scores, moves and to points, ties and orders included.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

struct BoardSet {
    const char* name;
    RandomBoardKind kind;
    int boards;
};

// Few colours give many legal swaps, crossings and long cascades; empty cells, special gems,
// hypercubes, marks and colour codes beyond a byte reach the less common paths.
// The model is slow under the thread checker, which has nothing to find in these single-thread
// comparisons, so that build compares fewer boards.
#if defined(__SANITIZE_THREAD__)
constexpr int kShare = 4;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int kShare = 4;
#else
constexpr int kShare = 1;
#endif
#else
constexpr int kShare = 1;
#endif

const BoardSet kBoardSets[] = {
    {"seven colours", {7, 0, 0, 0, 0, false}, 60 / kShare},
    {"six colours with specials and hypercubes", {6, 0, 15, 4, 0, false}, 60 / kShare},
    {"five colours with empty cells", {5, 25, 10, 4, 0, false}, 40 / kShare},
    {"four colours", {4, 0, 10, 2, 0, false}, 12 / kShare},
    {"five colours, some cells already marked", {5, 5, 5, 0, 8, false}, 20 / kShare},
    {"wide colour codes", {5, 10, 10, 3, 0, true}, 20 / kShare},
};

std::string Describe(const char* set, int index, const Board& board)
{
    return std::string(set) + " #" + std::to_string(index) + ": " + FormatBoardText(board);
}

TEST(FastPaths, SearchesGiveTheSameLinesAndScores)
{
    Engine engine;
    TestRandom random(2024);
    for (const BoardSet& set : kBoardSets) {
        for (int i = 0; i < set.boards; ++i) {
            Board board = RandomBoard(random, set.kind);
            const Board before = board;
            const std::string what = Describe(set.name, i, board);
            const std::pair<ReferenceSearch, std::vector<int> (Engine::*)(Board&, int*)> searches[] = {
                {ReferenceSearch::kStar, &Engine::SearchStarMove},
                {ReferenceSearch::kHypercube, &Engine::SearchHypercubeMove},
                {ReferenceSearch::kRunOfFour, &Engine::SearchRunOfFourMove},
            };
            for (const auto& search : searches) {
                int expectedScore = -1;
                Board copy = board;
                const std::vector<int> expected = ReferenceSearchMove(search.first, copy, &expectedScore);
                int score = -1;
                EXPECT_EQ((engine.*search.second)(board, &score), expected) << what;
                EXPECT_EQ(score, expectedScore) << what;
                ASSERT_TRUE(SameCells(board, before)) << what;
            }
        }
    }
}

TEST(FastPaths, MoveChoiceGivesTheSameMoveUnderEveryOption)
{
    TestRandom random(99);
    const GemPoint untouched{-7, -7};
    for (const BoardSet& set : kBoardSets) {
        for (int i = 0; i < set.boards; ++i) {
            const Board board = RandomBoard(random, set.kind);
            const std::string what = Describe(set.name, i, board);
            for (int options = 0; options < 4; ++options) {
                const bool forHypercubes = (options & 1) != 0;
                const bool forStarGems = (options & 2) != 0;
                const ReferenceMove expected = ReferenceFindBestMove(board, forHypercubes, forStarGems);
                const ChosenMove chosen = FindBestMoveOn(board, forHypercubes, forStarGems, untouched);
                EXPECT_EQ(chosen.from, expected.from) << what << " options " << options;
                EXPECT_EQ(chosen.to, expected.toWritten ? expected.to : untouched)
                    << what << " options " << options;
            }
        }
    }
}

} // namespace
