// The support library's five exported actions. Each window is one object for the life of the
// library; the windows run on the thread that calls, which is the program's user-interface thread.
#include "support/Support.h"

#include "support/BugReportWindow.h"
#include "support/InfoWindow.h"

namespace {

constexpr char kFeatureText[] =
    "Missing something? Tell us what you would like Sparvolen 3 Kelto to do.\r\n\r\n"
    "Write down what you want, when you would use it and how you play today, and send it through "
    "the feature page:\r\n\r\n"
    "    https://vantrik.example/feature-request\r\n\r\n"
    "This window opens and sends nothing: copy the address into your browser.";

constexpr char kReferText[] =
    "Enjoying Sparvolen 3 Kelto? Tell a friend about it.\r\n\r\n"
    "Give them this address, where they can download the program:\r\n\r\n"
    "    https://vantrik.example/download\r\n\r\n"
    "This window opens and sends nothing: copy the address to pass it on.";

constexpr char kHelpText[] =
    "1. Open the game in your web browser and start it. Keep its window on the screen; Sparvolen 3 "
    "Kelto finds it by itself and shows \"Monitoring game...\" once it sees the game.\r\n\r\n"
    "2. Show Hint marks the best move on the small board picture. Play Hint plays one move for you. "
    "AutoPlay plays move after move, and presses the buttons between games, until you press STOP.\r\n\r\n"
    "3. To stop AutoPlay from anywhere but the STOP button, hold the left mouse button down without "
    "moving the mouse until AutoPlay stops, which takes a few seconds.\r\n\r\n"
    "4. Collapse hides the board picture; Expand brings it back.\r\n\r\n"
    "5. Program options, in the Options menu, sets the play speed, how long AutoPlay plays, whether the window "
    "stays on top, hints, the start-up sound and what to play for.\r\n\r\n"
    "More help: https://vantrik.example/help";

constexpr char kForumText[] =
    "The Sparvolen 3 Kelto website has news, answers to common questions, and a forum where players "
    "share tips:\r\n\r\n"
    "    https://vantrik.example/\r\n"
    "    https://vantrik.example/forum\r\n\r\n"
    "This window opens nothing: copy an address into your browser.";

InfoWindow g_featureWindow("Request a feature", kFeatureText);
InfoWindow g_referWindow("Tell a friend", kReferText);
InfoWindow g_helpWindow("Instructions", kHelpText);
InfoWindow g_forumWindow("Website", kForumText);
BugReportWindow g_bugReportWindow;

// The four take no owner: the caller's active window (its main dialog) owns the window, which so
// stays above it even when that is topmost.
void OpenInfo(InfoWindow& window) { window.Open(GetActiveWindow()); }

}  // namespace

VANTRIK_SUPPORT_API void RequestAFeature() { OpenInfo(g_featureWindow); }
VANTRIK_SUPPORT_API void ReferAKelto() { OpenInfo(g_referWindow); }
VANTRIK_SUPPORT_API void HelpFile() { OpenInfo(g_helpWindow); }
VANTRIK_SUPPORT_API void Forum() { OpenInfo(g_forumWindow); }

VANTRIK_SUPPORT_API void BugReport(char* tag, HWND owner)
{
    if (!g_bugReportWindow.hwnd()) g_bugReportWindow.SetTag(tag);
    g_bugReportWindow.Open(owner);
}
