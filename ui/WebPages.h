// The web pages the program opens: the game room's pages from the Rooms menu and the maker's
// pages from the About box. Every page goes through OpenWebPage, the one place where the shell
// is asked to show an address, so tests can put their own opener there and see the exact
// address without a browser starting.
#pragma once

// The hosts are ours; the paths and queries are the ones the room and the maker serve.
constexpr const char* kRoomGamePage = "http://room.example/games/spv3?pageSection=cp_home_game_list";
constexpr const char* kRoomBookmarkPage = "http://social.example/apps/taviroom/bookmark?count=0";
constexpr const char* kRoomTab20Page = "http://room.example/games/quack?tab=20s";
constexpr const char* kRoomTab30Page = "http://room.example/games/quack?tab=30s";
constexpr const char* kRoomTab40Page = "http://room.example/games/quack?tab=40s";
constexpr const char* kRoomTab50Page = "http://room.example/games/quack?tab=50";
constexpr const char* kMakerHomePage = "https://vantrik.example";
constexpr const char* kMakerContactPage = "https://vantrik.example/contact-support.php";

// What the About box shows for the two pages.
constexpr const char* kMakerWebAddress = "vantrik.example";
constexpr const char* kMakerSupportEmail = "support@vantrik.example";

// Opens a page in the default browser: the shell's "open" verb with these parameters (null for
// none), no working folder, shown with SW_SHOW. The shell's answer is not looked at: with no
// browser nothing opens and nothing is said.
void OpenWebPage(const char* url, const char* parameters);

// Replaces what OpenWebPage calls (null puts the shell back); returns the one replaced.
using WebPageOpener = void (*)(const char* url, const char* parameters);
WebPageOpener SetWebPageOpener(WebPageOpener opener);
