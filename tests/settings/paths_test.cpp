// Path splitting, joining and resolving against the program folder, and the folder and INI
// paths derived from the executable's path, including paths too long for the platform's buffer.
#include "ui/Paths.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitPath, CutsDriveDirectoryNameAndExtension)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* directory;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\Games\\Tool\\tool.exe", "C:", "\\Games\\Tool\\", "tool", ".exe"},
        {"sounds/a.b/chime", "", "sounds/a.b/", "chime", ""},
        {"archive.tar.gz", "", "", "archive.tar", ".gz"},
        {"C:file.", "C:", "", "file", "."},
        {".wav", "", "", "", ".wav"},
        {"dir\\", "", "dir\\", "", ""},
        {"", "", "", "", ""},
        {"x", "", "", "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.directory, c.directory);
        EXPECT_EQ(parts.name, c.name);
        EXPECT_EQ(parts.extension, c.extension);
        EXPECT_EQ(MakePath(parts), c.path);
    }
}

TEST(MakePath, AddsMissingSeparators)
{
    EXPECT_EQ(MakePath({"D:", "Music", "b", "wav"}), "D:Music\\b.wav");
    EXPECT_EQ(MakePath({"", "a/", "b", ".wav"}), "a/b.wav");
    EXPECT_EQ(MakePath({"", "", "chime", ""}), "chime");
}

TEST(ResolvePath, JoinsNamesBelowTheBaseDirectory)
{
    struct Case {
        const char* base;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Games\\Tool", "Vantrik.wav", "C:\\Games\\Tool\\Vantrik.wav"},
        {"C:/Games//Tool/", "sounds\\a.wav", "C:\\Games\\Tool\\sounds\\a.wav"},
        {"C:\\Games\\Tool", "chime", "C:\\Games\\Tool\\chime"},
        {"C:\\\\\\Games\\Tool\\\\", "x.wav", "C:\\Games\\Tool\\x.wav"},
        // The name's own directory is taken as written.
        {"C:\\Tool", "a//b/c.wav", "C:\\Tool\\a//b/c.wav"},
        {"", "a.wav", "\\a.wav"},
        // A network folder keeps the double backslash that opens it.
        {"\\\\server\\share\\Tool", "a.wav", "\\\\server\\share\\Tool\\a.wav"},
        {"//server/share//Tool", "a.wav", "\\\\server\\share\\Tool\\a.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.name);
        EXPECT_EQ(ResolvePath(c.base, c.name), c.expected);
    }
}

TEST(ResolvePath, KeepsANameWithADriveUnchanged)
{
    for (const char* base : {"C:\\Games\\Tool", "", "//server/share"}) {
        EXPECT_EQ(ResolvePath(base, "D:\\Music\\b.wav"), "D:\\Music\\b.wav");
        EXPECT_EQ(ResolvePath(base, "d:b//c.wav"), "d:b//c.wav");
    }
}

// A sound chosen on a network share is played from there; every other name, a single leading
// backslash included, is taken below the program's folder.
TEST(ResolvePath, UsesANameWithADriveOrAServerAsItStands)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"\\\\nas\\music\\chime.wav", "\\\\nas\\music\\chime.wav"},
        {"\\\\nas.home.lan\\My Music\\start chime.wav", "\\\\nas.home.lan\\My Music\\start chime.wav"},
        {"\\\\nas\\share", "\\\\nas\\share"},
        {"D:\\Music\\b.wav", "D:\\Music\\b.wav"},
        {"chime.wav", "C:\\Games\\Tool\\chime.wav"},
        {"\\nas\\chime.wav", "C:\\Games\\Tool\\\\nas\\chime.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolvePath("C:\\Games\\Tool", c.name), c.expected);
        EXPECT_EQ(HasDriveOrServer(c.name), std::string(c.name) == c.expected);
    }
}

TEST(ResolvePath, HandlesANameLongerThanThePathLimit)
{
    const std::string name = std::string(400, 'n') + ".wav";
    EXPECT_EQ(ResolvePath("C:\\Tool", name), "C:\\Tool\\" + name);
}

TEST(SoundPathIn, PlaysNothingItCannotPlace)
{
    EXPECT_EQ(SoundPathIn("C:\\Tool", "Vantrik.wav"), "C:\\Tool\\Vantrik.wav");
    EXPECT_EQ(SoundPathIn("C:\\Tool", ""), "");
    // The folder is unknown when it does not fit the platform's path limit.
    EXPECT_EQ(SoundPathIn("", "Vantrik.wav"), "");
    EXPECT_EQ(SoundPathIn("", "D:\\Music\\b.wav"), "D:\\Music\\b.wav");
    EXPECT_EQ(SoundPathIn("", "\\\\nas\\music\\chime.wav"), "\\\\nas\\music\\chime.wav");
}

TEST(ModulePaths, FolderAndIniFileBesideTheExecutable)
{
    EXPECT_EQ(DirectoryOfModulePath("C:\\Games\\Tool\\tool.exe"), "C:\\Games\\Tool");
    EXPECT_EQ(IniPathOfModulePath("C:\\Games\\Tool\\tool.exe"), "C:\\Games\\Tool\\Vantrik.ini");
    EXPECT_EQ(DirectoryOfModulePath("C:\\tool.exe"), "C:");
    EXPECT_EQ(IniPathOfModulePath("C:\\tool.exe"), "C:\\Vantrik.ini");
    EXPECT_EQ(DirectoryOfModulePath("tool.exe"), "");
    EXPECT_EQ(IniPathOfModulePath("tool.exe"), "");
    EXPECT_EQ(IniPathOfModulePath(""), "");
}

// The executable's path is read whole, so its file name may be of any length; only the folder,
// and the folder with a backslash and the INI name, must fit the platform's 260 characters.
TEST(ModulePaths, OnlyTheFolderAndTheIniPathMustFitTheBuffer)
{
    const std::string folder = "C:\\" + std::string(200, 'f');
    // Longest module path that fits: 259 characters and the terminator.
    const std::string fits = folder + "\\" + std::string(259 - folder.size() - 1, 'e');
    ASSERT_EQ(fits.size(), 259u);
    EXPECT_EQ(DirectoryOfModulePath(fits), folder);
    EXPECT_EQ(IniPathOfModulePath(fits), folder + "\\Vantrik.ini");

    // One character more was once all a 260-character read could tell; read whole, the path
    // still names the same folder.
    const std::string longer = fits + "e";
    EXPECT_EQ(DirectoryOfModulePath(longer), folder);
    EXPECT_EQ(IniPathOfModulePath(longer), folder + "\\Vantrik.ini");

    // The executable fits but its folder, a backslash and the INI name do not (260 characters).
    const std::string deepFolder = "C:\\" + std::string(245, 'd');
    const std::string deep = deepFolder + "\\t.exe";
    ASSERT_LT(deep.size(), kMaxPathChars);
    EXPECT_EQ(DirectoryOfModulePath(deep), deepFolder);
    EXPECT_EQ(IniPathOfModulePath(deep), "");
    // One character shorter fits exactly.
    const std::string edge = deepFolder.substr(0, deepFolder.size() - 1) + "\\t.exe";
    EXPECT_EQ(IniPathOfModulePath(edge).size(), 259u);
}

// A file name far beyond 260 characters (Windows allows long paths) in a short folder, and
// folders at and beyond their limits, whatever the file name.
TEST(ModulePaths, ALongFileNameStillNamesItsFolder)
{
    struct Case {
        size_t folderChars;
        size_t nameChars;
        bool folderKnown;
        bool iniFits;
    };
    const Case cases[] = {
        {20, 1000, true, true},
        {20, 255, true, true},
        {247, 300, true, true},   // folder + "\Vantrik.ini": 259 characters
        {248, 300, true, false},  // 260
        {248, 5, true, false},
        {259, 5, true, false},    // the folder alone still fits
        {260, 5, false, false},
        {400, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.folderChars) + " + " + std::to_string(c.nameChars));
        const std::string folder = "C:\\" + std::string(c.folderChars - 3, 'f');
        ASSERT_EQ(folder.size(), c.folderChars);
        const std::string module = folder + "\\" + std::string(c.nameChars - 4, 'n') + ".exe";
        EXPECT_EQ(DirectoryOfModulePath(module), c.folderKnown ? folder : "");
        EXPECT_EQ(IniPathOfModulePath(module), c.iniFits ? folder + "\\Vantrik.ini" : "");
    }
}

} // namespace
