// The stand-in's command line, parsed without any window so that it can be tested anywhere.
#pragma once

#include <string>
#include <vector>

#include "standin/core/Game.h"

namespace standin {

struct StandinOptions {
    std::string windowClass = "Chrome_WidgetWin_1";
    std::string title = "Gem Game - Stand-in Browser";
    bool hasPosition = false;
    int x = 40, y = 40;
    int pageWidth = kDefaultPageWidth;
    int pageHeight = kDefaultPageHeight;
    std::string boardFile;
    std::string logFile = "standin-events.jsonl";
    GameOptions game;
};

extern const char kUsage[];

// Fills `out` from the arguments (program name excluded). False with a message on the first
// argument that is unknown, lacks its value or has a value out of range; a refusal still takes
// the log file, so that it can be reported there.
bool ParseOptions(const std::vector<std::string>& args, StandinOptions* out, std::string* error);

}  // namespace standin
