// Saving a bug report: a new text file in a given folder, named only from the date, the time and
// a counter (nothing the person typed goes into the name), created so that it can never replace
// another file, holding the source tag and the report's text.
#pragma once

#include <windows.h>

#include <string>

struct SavedReport {
    bool ok = false;
    std::string path;  // the file written, when ok
    DWORD error = 0;   // the system's error code, when not ok
};

// "BugReport-20250102-030405.txt" for the first attempt, then "...-2.txt", "...-3.txt" and so on.
std::string ReportFileName(const SYSTEMTIME& time, int attempt);

// The file's content in UTF-8 behind a byte-order mark, so that any editor reads every character
// of the report: a short heading with the tag (printable ASCII only, at most 64 characters) and
// the time, then the text as typed. Empty when the text cannot be converted.
std::string ReportText(const char* tag, const SYSTEMTIME& time, const std::wstring& text);

// Writes the report into `folder` (ending in a backslash) under the first free name. A file that
// cannot be written completely is removed again.
SavedReport SaveReport(const std::string& folder, const char* tag, const std::wstring& text, const SYSTEMTIME& time);

// The folder of the running program's executable, with its trailing backslash; empty on failure.
std::string ProgramFolder();
