// When a hint move may be played or shown. The search thread publishes the to point before the
// from point, and a button answer resets both on the user-interface thread; if that reset falls
// between the thread's last store of the to point and its store of the from point, the move ends
// up with a from point and no to point. Playing it would click one gem and leave it selected,
// showing it would mark half a move: such a move counts as no move at all.
#pragma once

#include "engine/Engine.h"

// Both points of g_hintMove are valid. The search may store the to point several times while it
// runs, but the from point only once, last, just before it clears g_searchBusy; and only this
// thread starts a search, clearing both points first. So a valid from point means a finished
// search, and the move read here cannot change between this read and a check of g_searchBusy.
inline bool HintMoveReady()
{
    return g_hintMove.from.IsValid() && g_hintMove.to.IsValid();
}

// The answer of a hint request with a half-published move taken out: {6} without both points
// becomes the empty list, which every caller already treats as "nothing yet".
inline ActionList WithReadyMove(ActionList actions)
{
    if (actions.size() == 1 && actions[0] == kActionPlayMove && !HintMoveReady()) actions.clear();
    return actions;
}
