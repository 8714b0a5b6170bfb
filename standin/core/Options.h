// The stand-in's command line, parsed without any window so that it can be tested anywhere.
#pragma once

#include <string>
#include <vector>

#include "standin/core/Game.h"

namespace standin {

// How the browser hosts the page: the Chrome way (a page child of class
// "Chrome_RenderWidgetHostHWND") or the Edge way (a frame of class "ApplicationFrameWindow"
// whose page child, of class "Windows.UI.Core.CoreWindow", is titled "Microsoft Edge").
enum class Host { Chrome, Edge };

struct StandinOptions {
    Host host = Host::Chrome;
    std::string windowClass = "Chrome_WidgetWin_1";  // "ApplicationFrameWindow" for Edge
    std::string title = "Gem Game - Stand-in Browser";
    bool hasPosition = false;
    int x = 40, y = 40;
    int pageWidth = kDefaultPageWidth;
    int pageHeight = kDefaultPageHeight;
    std::string boardFile;
    std::string logFile = "standin-events.jsonl";
    // The window closes itself on a cue: when it is resized, or after its n-th primary click.
    bool closeOnResize = false;
    int closeAfterClicks = 0;  // 0 = never
    // After a restore from minimised, the page keeps its shrunk size this long before it grows
    // back to the window, as a busy browser lays its page out late (0 = at once).
    int restoreLagMs = 0;
    GameOptions game;
};

extern const char kUsage[];

// Fills `out` from the arguments (program name excluded). False with a message on the first
// argument that is unknown, lacks its value or has a value out of range; a refusal still takes
// the log file, so that it can be reported there.
bool ParseOptions(const std::vector<std::string>& args, StandinOptions* out, std::string* error);

}  // namespace standin
