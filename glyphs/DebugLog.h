// The learning folder and the line log that the glyph learning output writes into.
#pragma once

#include <string>

// The program's learning folder (ends in "unknown\"), derived from the executable's path.
std::string LearningFolder();

// Appends one printf-formatted line to "DebugLog.txt" in the learning folder; the first call of
// a process starts the file afresh. Nothing happens when the file cannot be opened. A line is
// cut at 65,535 characters.
void DebugLog(const char* format, ...);
