// Names, numbering and log lines of the glyph learning output: glyphs that the table does not
// know are written out as pictures with a log line each, so they can be added to the table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The number of the last glyph picture written out in this process.
extern std::int32_t g_learnCounter;
// Signatures of the glyph pictures written out in this process; never cleared.
extern std::vector<std::uint32_t> g_learnSeenList;

// The learning folder for a program path: the path cut just before its last capital 'R',
// then "unknown\"; just "unknown\" (relative to the current folder) when there is no 'R'.
std::string LearningFolderFromPath(const std::string& programPath);

// A path read through a query that works as the platform's module-path query does: it fills a
// buffer of the given size and returns the number of characters written, 0 on failure, or the
// size itself when the path did not fit and was cut. The buffer grows until the whole path fits,
// since a cut path would put the learning folder somewhere else. Empty when the query fails or
// the path is longer than any path the platform allows.
using PathQuery = std::function<std::uint32_t(char* buffer, std::uint32_t size)>;
std::string ReadWholePath(const PathQuery& query);

// "<folder>new_lett_": the prefix of every picture file name.
std::string LearningFilePrefix(const std::string& folder);

// "<prefix><number>.bmp".
std::string LearningPictureName(const std::string& prefix, std::int32_t number);

// The log line for one glyph: "case 0x<signature>: return 'new lett <number>' ; <code text>",
// formatted from the signature (unsigned), the number (int) and the code text.
constexpr const char* kLearningLogFormat = "case 0x%x: return 'new lett %d' ; %s";
std::string LearningLogLine(std::uint32_t signature, std::int32_t number, const std::string& codeText);

// Numbers a glyph picture for writing out: advances g_learnCounter and records the signature.
// A signature already seen gives false and leaves the counter as it was, so every picture is
// written once and the file numbers stay consecutive.
bool TakeLearningNumber(std::uint32_t signature);

// The file name of the debug log inside the learning folder.
constexpr const char* kDebugLogName = "DebugLog.txt";
