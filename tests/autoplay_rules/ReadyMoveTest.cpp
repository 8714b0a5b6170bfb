// A hint answer is played or shown only with both points of the move: a button answer that
// resets the move while a search runs can leave the search's from point without its to point.
#include <gtest/gtest.h>

#include "autoplay/ReadyMove.h"

namespace {

struct Case {
    const char* name;
    GemPoint from;
    GemPoint to;
    ActionList answer;
    ActionList expected;
};

TEST(ReadyMove, OnlyAMoveWithBothPointsIsKept)
{
    const GemPoint none{};
    const GemPoint a{120, 300};
    const GemPoint b{160, 300};
    const Case cases[] = {
        {"whole move", a, b, {kActionPlayMove}, {kActionPlayMove}},
        {"to point reset under the search", a, none, {kActionPlayMove}, {}},
        {"to point with x only", a, GemPoint{160, -1}, {kActionPlayMove}, {}},
        {"from point missing", none, b, {kActionPlayMove}, {}},
        {"no move", none, none, {kActionPlayMove}, {}},
        {"a button answer whatever the move", a, none, {4}, {4}},
        {"button 0", none, none, {0}, {0}},
        {"nothing yet", a, b, {}, {}},
        {"point (0, 0) is a cell", GemPoint{0, 0}, GemPoint{0, 40}, {kActionPlayMove}, {kActionPlayMove}},
    };
    for (const Case& c : cases) {
        g_hintMove.from.Store(c.from);
        g_hintMove.to.Store(c.to);
        EXPECT_EQ(WithReadyMove(c.answer), c.expected) << c.name;
        EXPECT_EQ(HintMoveReady(), c.from.IsValid() && c.to.IsValid()) << c.name;
    }
    g_hintMove.from.Store(none);
    g_hintMove.to.Store(none);
}

}  // namespace
