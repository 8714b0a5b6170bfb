// The program's own folder and the sound file played from it. Windows only.
#pragma once

#include <string>

// The running executable's whole path, read into a buffer that grows until the path fits (a
// path cut at kMaxPathChars cannot tell where the cut fell); empty when the platform gives none.
std::string ModuleFilePath();

// The folder of the running executable, without a trailing backslash; empty when that folder
// does not fit kMaxPathChars (DirectoryOfModulePath).
std::string GetModuleDirectory();

// The path played for a sound file name: SoundPathIn the running program's folder.
std::string SoundFilePath(const std::string& fileName);

// Starts playing the sound file asynchronously (the start-up sound and the options dialog's test
// button). A file that cannot be found gives the platform's default sound; nothing is reported.
void PlaySoundFile(const std::string& fileName);

// Replaces the platform call behind PlaySoundFile (null puts sndPlaySound back) and returns the
// one replaced: tests see the path and the flags, and nothing is heard.
using SoundPlayer = void (*)(const char* path, unsigned flags);
SoundPlayer SetSoundPlayer(SoundPlayer player);
