// Resource ids of the template bitmaps by which the game is found and its screens and buttons
// are told apart (24 bits per pixel, cut from the game's screens). Plain macros, so that the
// resource compiler reads them too.
#pragma once

// The page marker in a strip along the window's right edge; it drives the browser resize.
#define IDB_TEMPLATE_PAGE_MARKER 988

// The left edge of the end-of-game play-again button, in three shades.
#define IDB_TEMPLATE_END_EDGE_1 998
#define IDB_TEMPLATE_END_EDGE_2 997
#define IDB_TEMPLATE_END_EDGE_3 996

// The screen templates of the locator, by screen mode.
#define IDB_TEMPLATE_MODE1_SCREEN 994
#define IDB_TEMPLATE_MODE2_SCREEN 177
#define IDB_TEMPLATE_BOARD_FRAME 157
#define IDB_TEMPLATE_BOARD_SIDE 182
#define IDB_TEMPLATE_MODE5_SCREEN 171
#define IDB_TEMPLATE_MODE6_SCREEN 174

// The button templates of the special screens, by screen mode.
#define IDB_TEMPLATE_MODE5_BUTTON_1 172
#define IDB_TEMPLATE_MODE5_BUTTON_2 173
#define IDB_TEMPLATE_MODE5_BUTTON_3 183
#define IDB_TEMPLATE_MODE1_BUTTON 995
#define IDB_TEMPLATE_MODE2_BUTTON_1 178
#define IDB_TEMPLATE_MODE2_BUTTON_2 179
#define IDB_TEMPLATE_MODE6_BUTTON_1 175
#define IDB_TEMPLATE_MODE6_BUTTON_2 176
