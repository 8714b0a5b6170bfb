// How one board cell is decided from colour counts in its sample box: the six gem colours by
// their reference colours in a fixed order, white by exact counts, hypercubes by their tints.
// The counts come from a callback, so the rule is tested on the host on in-memory pictures and
// runs on the window snapshot in the program.
#pragma once

#include "imaging/PlatformTypes.h"
#include "engine/Board.h"

#include <cstdint>

struct ReferenceColour {
    COLORREF colour;
    int32_t tolerance;
    CellColour cellColour;
};

// The gem colours in the order they are tested: the first with a pixel in the box wins.
constexpr int kGemReferenceCount = 6;
extern const ReferenceColour kGemReferences[kGemReferenceCount];

constexpr COLORREF kWhiteGemColour = RGB(254, 254, 254);
constexpr COLORREF kPureWhite = RGB(255, 255, 255);
constexpr int32_t kWhiteGemMinimum = 6;    // more than 5 exact pixels of (254, 254, 254)
constexpr int32_t kPureWhiteMinimum = 151;  // or more than 150 of (255, 255, 255)
constexpr int kHypercubeTintCount = 3;
extern const COLORREF kHypercubeTints[kHypercubeTintCount];
constexpr int32_t kHypercubeTintTolerance = 10;
constexpr int32_t kNearWhiteTolerance = 5;
constexpr int32_t kHypercubeNearWhiteLimit = 150;  // a hypercube has fewer near-white pixels

// Decides colour, special and hyper of the cell from count(colour, tolerance), the number of box
// pixels within the tolerance of the colour. The cell's position is left alone.
template <typename Count>
void DecideCell(crystals& cell, Count&& count)
{
    for (const ReferenceColour& ref : kGemReferences) {
        if (count(ref.colour, ref.tolerance) > 0) {
            cell.colour = ref.cellColour;
            // Near the colour but never exactly it: a gem that differs from the plain ones.
            if (count(ref.colour, 0) == 0) cell.special = 1;
            return;
        }
    }
    if (count(kWhiteGemColour, 0) >= kWhiteGemMinimum || count(kPureWhite, 0) >= kPureWhiteMinimum) {
        cell.colour = kColourWhite;
        return;
    }
    bool tinted = false;
    for (COLORREF tint : kHypercubeTints)
        if (!tinted && count(tint, kHypercubeTintTolerance) > 0) tinted = true;
    if (tinted && count(kPureWhite, kNearWhiteTolerance) < kHypercubeNearWhiteLimit) cell.hyper = 1;
}
