// Resource ids of the imaging tests' own bitmaps.
#pragma once

// 7 x 5, 24 bits: pixel (x, row from the top) = RGB(10x + 5, 20 row + 3, 200 - x row).
#define IDB_TEST_MARKER 601
// 4 x 3, 8 bits: palette red, green, blue; pixel (x, row) = entry (x + row) % 3.
#define IDB_TEST_PALETTE 602
// Not in the executable.
#define IDB_TEST_MISSING 699
