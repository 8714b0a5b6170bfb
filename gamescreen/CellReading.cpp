// The reference colours of the board reader.
#include "gamescreen/CellReading.h"

// Each entry holds a colour, its tolerance and the resulting cell colour; purple alone gets 10
// instead of 5.
const ReferenceColour kGemReferences[kGemReferenceCount] = {
    {RGB(5, 223, 27), 5, kColourGreen},    {RGB(253, 27, 56), 5, kColourRed},
    {RGB(239, 15, 239), 10, kColourPurple}, {RGB(254, 122, 23), 5, kColourOrange},
    {RGB(254, 250, 36), 5, kColourYellow},  {RGB(22, 119, 239), 5, kColourBlue},
};

// Any one tint within 10 counts, so the order here does not matter.
const COLORREF kHypercubeTints[kHypercubeTintCount] = {RGB(165, 126, 166), RGB(181, 221, 234), RGB(233, 184, 172)};
