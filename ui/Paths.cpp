// Path splitting, joining and resolving for the program folder.
#include "ui/Paths.h"

#include <utility>

namespace {

// Both slash kinds count as separators when splitting, though NormaliseDirectory and MakePath
// write only backslashes.
bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A base directory with '\' only, ending in exactly one '\', every run of backslashes made one.
// A leading pair stays: it opens a network path (\\server\share), which a single backslash
// would turn into a folder on the current drive.
std::string NormaliseDirectory(std::string dir)
{
    // Forward slashes become backslashes first, so the collapsing below sees a single kind of
    // separator.
    for (char& c : dir) {
        if (c == '/')
            c = '\\';
    }
    // The appended backslash guarantees the trailing one; a directory that already ends in one
    // gets a doubled pair, which the loop below collapses.
    dir += '\\';
    // Exactly two leading backslashes mark a network path; three or more are not one, and collapse
    // to a single backslash like any other run.
    const bool network = dir.size() > 2 && dir[0] == '\\' && dir[1] == '\\' && dir[2] != '\\';
    std::string out;
    out.reserve(dir.size());
    for (std::size_t i = 0; i < dir.size(); ++i) {
        // Only the second character of a network path is spared: "\\srv\\share" becomes
        // "\\srv\share\". An empty directory comes out as "\".
        if (dir[i] == '\\' && !out.empty() && out.back() == '\\' && !(network && i == 1))
            continue;
        out += dir[i];
    }
    return out;
}

} // namespace

PathParts SplitPath(std::string_view path)
{
    PathParts parts;
    // A drive is recognised only by a colon as second character, so "C:x.wav" gives drive "C:", no
    // directory and name "x".
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    // dirEnd ends one past the last separator and stays 0 when there is none, leaving the
    // directory empty.
    std::size_t dirEnd = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsSeparator(path[i]))
            dirEnd = i + 1;
    }
    parts.directory = std::string(path.substr(0, dirEnd));
    path.remove_prefix(dirEnd);
    // The dot is searched only after the directory, so "a.b\c" has no extension; "x.tar.gz" splits
    // into "x.tar" and ".gz", and ".wav" into an empty name and ".wav".
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        parts.name = std::string(path);
    } else {
        parts.name = std::string(path.substr(0, dot));
        parts.extension = std::string(path.substr(dot));
    }
    return parts;
}

std::string MakePath(const PathParts& parts)
{
    std::string path;
    if (!parts.drive.empty()) {
        path += parts.drive[0];
        path += ':';
    }
    path += parts.directory;
    if (!parts.directory.empty() && !IsSeparator(parts.directory.back()))
        path += '\\';
    path += parts.name;
    if (!parts.extension.empty()) {
        if (parts.extension[0] != '.')
            path += '.';
        path += parts.extension;
    }
    return path;
}

bool HasDriveOrServer(std::string_view fileName)
{
    return !SplitPath(fileName).drive.empty() || fileName.substr(0, 2) == "\\\\";
}

std::string ResolvePath(std::string baseDirectory, std::string_view fileName)
{
    // A network path taken below the folder would name a folder there that does not exist.
    if (HasDriveOrServer(fileName))
        return std::string(fileName);
    // Traced: base "C:/Prog" with "snd\a.wav" normalises to "C:\Prog\", then joins drive "C:",
    // directory "\Prog\snd\", name "a" and extension ".wav" into "C:\Prog\snd\a.wav".
    baseDirectory = NormaliseDirectory(std::move(baseDirectory));
    const PathParts file = SplitPath(fileName);
    const PathParts base = SplitPath(baseDirectory);
    PathParts joined;
    joined.drive = base.drive;
    joined.directory = base.directory + file.directory;
    joined.name = file.name;
    joined.extension = file.extension;
    return MakePath(joined);
}

std::string SoundPathIn(const std::string& programFolder, std::string_view fileName)
{
    if (fileName.empty())
        return {};
    if (programFolder.empty() && !HasDriveOrServer(fileName))
        return {};
    return ResolvePath(programFolder, fileName);
}

std::string DirectoryOfModulePath(std::string_view modulePath)
{
    const std::size_t slash = modulePath.rfind('\\');
    // The folder's length equals slash, so a backslash at index 259 still leaves room for the
    // terminator and one at 260 does not.
    if (slash == std::string_view::npos || slash >= kMaxPathChars)
        return {};
    return std::string(modulePath.substr(0, slash));
}

std::string IniPathOfModulePath(std::string_view modulePath)
{
    const std::size_t slash = modulePath.rfind('\\');
    if (slash == std::string_view::npos)
        return {};
    std::string path(modulePath.substr(0, slash + 1));
    path += kIniFileName;
    if (path.size() >= kMaxPathChars)
        return {};
    return path;
}
