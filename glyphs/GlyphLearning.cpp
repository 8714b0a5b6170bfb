// Learning-output names and numbering, kept apart from the file writing so they need no files.
#include "glyphs/GlyphLearning.h"

#include <algorithm>
#include <cstdio>

// Starts at 0 and is advanced before each use, so the first picture taken is number 1 and the
// counter always equals the number of distinct signatures taken.
std::int32_t g_learnCounter = 0;
std::vector<std::uint32_t> g_learnSeenList;

std::string LearningFolderFromPath(const std::string& programPath)
{
    // For D:\xR\a.exe the cut gives D:\x and the folder D:\xunknown\.
    const std::string::size_type cut = programPath.rfind('R');
    const std::string base = cut == std::string::npos ? std::string() : programPath.substr(0, cut);
    return base + "unknown\\";
}

std::string ReadWholePath(const PathQuery& query)
{
    // The first try holds every ordinary path; the longest path the platform allows is 32,767
    // characters, so the last try always fits one.
    constexpr std::uint32_t kFirstTry = 260;
    constexpr std::uint32_t kLastTry = 65536;
    std::vector<char> buffer;
    // The sizes tried are 260, 520, 1040 and so on, doubling up to 33280; the next size, 66560,
    // passes kLastTry and ends the loop with an empty result.
    for (std::uint32_t size = kFirstTry; size <= kLastTry; size *= 2) {
        buffer.assign(size, '\0');
        const std::uint32_t length = query(buffer.data(), size);
        if (length == 0)
            return std::string();
        // A length equal to the size means the query cut the path, so the loop tries again with a
        // doubled buffer.
        if (length < size)
            return std::string(buffer.data(), length);
    }
    return std::string();
}

std::string LearningFilePrefix(const std::string& folder)
{
    return folder + "new_lett_";
}

std::string LearningPictureName(const std::string& prefix, std::int32_t number)
{
    return prefix + std::to_string(number) + ".bmp";
}

std::string LearningLogLine(std::uint32_t signature, std::int32_t number, const std::string& codeText)
{
    const auto sig = static_cast<unsigned>(signature);
    const auto num = static_cast<int>(number);
    // A first call with no buffer only measures the line, without its terminator; a negative
    // result means formatting failed.
    const int length = std::snprintf(nullptr, 0, kLearningLogFormat, sig, num, codeText.c_str());
    if (length <= 0)
        return std::string();
    // One extra byte holds the terminator that snprintf writes; the resize then drops it, so the
    // string keeps exactly length characters.
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&line[0], line.size(), kLearningLogFormat, sig, num, codeText.c_str());
    line.resize(static_cast<std::size_t>(length));
    return line;
}

bool TakeLearningNumber(std::uint32_t signature)
{
    // A linear search over every signature taken so far; a repeated signature returns before the
    // counter moves.
    if (std::find(g_learnSeenList.begin(), g_learnSeenList.end(), signature) != g_learnSeenList.end())
        return false;
    g_learnSeenList.push_back(signature);
    ++g_learnCounter;
    return true;
}
