// The support library's five actions, imported by name by the program: the Options and Help
// menus call them. Each shows a small window of the library's own on the caller's thread (whose
// message loop serves it) and returns at once; nothing is ever sent anywhere.
#pragma once

#include <windows.h>

#ifdef VANTRIK_SUPPORT_BUILD
#define VANTRIK_SUPPORT_API extern "C" __declspec(dllexport)
#else
#define VANTRIK_SUPPORT_API extern "C" __declspec(dllimport)
#endif

// How to ask for a new feature.
VANTRIK_SUPPORT_API void RequestAFeature();
// How to tell a friend about the program.
VANTRIK_SUPPORT_API void ReferAKelto();
// The instructions.
VANTRIK_SUPPORT_API void HelpFile();
// The website and its forum.
VANTRIK_SUPPORT_API void Forum();
// Opens the bug-report window (or brings the open one to the front). The person writes a report
// that is saved, with the tag, as a new text file beside the program's executable. The window is
// owned by `owner` when that is a window.
VANTRIK_SUPPORT_API void BugReport(char* tag, HWND owner);

// The bug-report window while it exists: the program pauses its monitoring while it is open.
constexpr const char* kBugReportClass = "libBRDlg";
constexpr const char* kBugReportTitle = "Send Bug Report";
// The class of the four information windows.
constexpr const char* kSupportInfoClass = "VantrikSupportInfo";
