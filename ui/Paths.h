// Path rules of the program folder: splitting and joining paths, resolving the user's file names
// against the program's folder, and deriving the folder and the INI file from the executable's
// path. Pure string work, so it builds and is tested on the host as well.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The platform's path limit, terminator included.
constexpr std::size_t kMaxPathChars = 260;
constexpr const char* kIniFileName = "Vantrik.ini";

// A path cut into drive ("C:" or empty), directory (up to and including the last '\' or '/'),
// name (up to the last '.') and extension (from that '.' on).
struct PathParts {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
};

PathParts SplitPath(std::string_view path);
// The inverse of SplitPath; adds the separators a part lacks (a '\' after the directory, a '.'
// before the extension).
std::string MakePath(const PathParts& parts);

// Whether a file name says where it lies by itself: it carries a drive letter ("D:\Music\b.wav")
// or is a network path, opened by two backslashes ("\\nas\music\chime.wav").
bool HasDriveOrServer(std::string_view fileName);

// The path to use for a file name the user gave: unchanged when it has a drive or a server
// (HasDriveOrServer), else taken below the base directory (whose separators are normalised to
// single backslashes).
std::string ResolvePath(std::string baseDirectory, std::string_view fileName);

// The path played for a sound file name: ResolvePath of the program's folder and the name. Empty
// (nothing to play) for an empty name, or for a name without a drive or a server while the
// program's folder is unknown (empty): resolving it then would point at the root of the current
// drive.
std::string SoundPathIn(const std::string& programFolder, std::string_view fileName);

// The folder of an executable, from its whole path (however long its file name): everything
// before the last backslash. Empty when the path has no backslash, or when the folder does not
// fit kMaxPathChars (259 characters and the terminator), as the platform's path calls need.
std::string DirectoryOfModulePath(std::string_view modulePath);

// The INI file beside an executable, from its whole path: everything after the last backslash
// replaced by kIniFileName. Empty when there is no backslash, or when the result would not fit
// kMaxPathChars: a shortened path would name another file. The file name's own length does not
// matter.
std::string IniPathOfModulePath(std::string_view modulePath);
