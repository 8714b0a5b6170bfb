// The learning folder from the executable's path, and the line log beside the learnt glyphs.
#include "glyphs/DebugLog.h"

#include "glyphs/GlyphLearning.h"

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t kLogLineBuffer = 65536;
bool g_debugLogFirstCall = true;

}  // namespace

std::string LearningFolder()
{
    // A program below a long folder has a path beyond MAX_PATH; cut, it would lose the
    // characters that decide the folder.
    return LearningFolderFromPath(ReadWholePath([](char* buffer, std::uint32_t size) {
        return static_cast<std::uint32_t>(GetModuleFileNameA(nullptr, buffer, size));
    }));
}

void DebugLog(const char* format, ...)
{
    // Kept beside the learnt glyph pictures rather than at a fixed place on one machine.
    const std::string path = LearningFolder() + kDebugLogName;
    if (g_debugLogFirstCall) {
        std::remove(path.c_str());
        g_debugLogFirstCall = false;
    }
    FILE* file = std::fopen(path.c_str(), "at");
    if (!file)
        return;
    std::vector<char> line(kLogLineBuffer);
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    std::fprintf(file, "%s\n", line.data());
    std::fclose(file);
}
