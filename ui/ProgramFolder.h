// The program's own folder and the sound file played from it. Windows only.
#pragma once

#include <string>

// The running executable's full path as the platform reports it into kMaxPathChars characters;
// a path that fills the buffer was cut and is passed on whole, so that the path rules refuse it.
std::string ModuleFilePath();

// The folder of the running executable, without a trailing backslash; empty when the platform
// cut the executable's path at kMaxPathChars (the folder is then unknown).
std::string GetModuleDirectory();

// The path played for a sound file name: SoundPathIn the running program's folder.
std::string SoundFilePath(const std::string& fileName);

// Starts playing the sound file asynchronously (the start-up sound and the options dialog's test
// button). A file that cannot be found gives the platform's default sound; nothing is reported.
void PlaySoundFile(const std::string& fileName);
