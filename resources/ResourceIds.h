// Every resource, control and command id of the program, for the C++ code and the resource
// compiler alike (plain #defines, which both read). The game-screen reader's template bitmaps
// have their own header, TemplateIds.h.
#pragma once

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_MAIN 102
#define IDD_OPTIONS 130

// Menus: the main dialog's menu bar and the tray icon's popup menu
#define IDR_MAINMENU 129
#define IDR_TRAYMENU 137

// Icons
#define IDI_PROGRAM 128
#define IDI_TEST_SOUND 133
#define IDI_BROWSE 134

// Bitmaps: the main dialog's skin and the board display's two markers
#define IDB_SKIN 156
#define IDB_MARKER_GEM 158
#define IDB_MARKER_FRAME 165

// Button looks, 100 x 33 each, in the order normal, hover, pressed, disabled
#define IDB_COLLAPSE_NORMAL 138
#define IDB_COLLAPSE_HOVER 139
#define IDB_COLLAPSE_PRESSED 140
#define IDB_COLLAPSE_DISABLED 160
#define IDB_EXPAND_NORMAL 141
#define IDB_EXPAND_HOVER 142
#define IDB_EXPAND_PRESSED 143
#define IDB_EXPAND_DISABLED 161
#define IDB_PLAYHINT_NORMAL 144
#define IDB_PLAYHINT_HOVER 145
#define IDB_PLAYHINT_PRESSED 146
#define IDB_PLAYHINT_DISABLED 162
#define IDB_SHOWHINT_NORMAL 147
#define IDB_SHOWHINT_HOVER 148
#define IDB_SHOWHINT_PRESSED 149
#define IDB_SHOWHINT_DISABLED 163
#define IDB_AUTOPLAY_NORMAL 150
#define IDB_AUTOPLAY_HOVER 151
#define IDB_AUTOPLAY_PRESSED 152
#define IDB_AUTOPLAY_DISABLED 164
#define IDB_STOP_NORMAL 153
#define IDB_STOP_HOVER 154
#define IDB_STOP_PRESSED 155
#define IDB_STOP_DISABLED 159

// Dialog initialisation data: a resource of this type carries a dialog's list-filling messages
// (records {WORD control, WORD message, DWORD byte length, bytes}, ended by a WORD 0), named by
// the dialog's template id.
#define RT_DLGINIT_DATA 240

// Controls of the main dialog (IDD_MAIN)
#define IDC_AUTOPLAY 1003
#define IDC_SHOWHINT 1004
#define IDC_PLAYHINT 1005
#define IDC_COLLAPSE 1006
#define IDC_DISPLAY 1009
#define IDC_SPARE_TEXT 1010
#define IDC_TEST_BUTTON 1011

// Controls of the About box (IDD_ABOUTBOX)
#define IDC_TRADEMARKS 999
#define IDC_LEGAL_WARNING 1000
#define IDC_WEB_LINK 1062
#define IDC_CONTACT_LINK 1063

// Controls of the options dialog (IDD_OPTIONS)
#define IDC_SPEED_GROUP 1001
#define IDC_PLAY_FOR_HYPERCUBES 1012
#define IDC_PLAY_FOR_STAR_GEMS 1013
#define IDC_TEST_SOUND 1036
#define IDC_BROWSE_SOUND 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_PLAY_SPEED 1045
#define IDC_PLAY_SOUND_ON_START 1047
#define IDC_DEFAULTS 1161
#define IDC_MINIMIZE_TO_TRAY 1263

// Commands of the menu bar (IDR_MAINMENU)
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_ROOM_PAGE 32778
#define ID_INSTRUCTIONS 32781

// Commands without a menu item
#define ID_REFER_A_KELTO 32773
#define ID_ROOM_BOOKMARK 32779
#define ID_ROOM_TAB20 32782
#define ID_ROOM_TAB30 32783
#define ID_ROOM_TAB40 32784
#define ID_ROOM_TAB50 32785
#define ID_NOTHING_A 32786
#define ID_NOTHING_B 32787

// Commands of the tray menu (IDR_TRAYMENU)
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791

// The class library's own commands: leave the application (the tray menu's Exit) and help
#define ID_APP_EXIT 57665
#define ID_HELP 57670
