// The file-open dialog as the options dialog's Browse button uses it: cancelled, nothing is
// chosen; confirmed with a file name, its full path is.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/FileDialog.h"
#include "tests/support/WindowTestSupport.h"

namespace {

// The file dialog of this thread, once it shows.
HWND FindFileDialog()
{
    struct Search {
        HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lp) -> BOOL {
            char cls[32] = {};
            GetClassNameA(window, cls, sizeof cls);
            if (std::string(cls) == "#32770" && IsWindowVisible(window)) {
                reinterpret_cast<Search*>(lp)->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Types the name into the dialog's file name field: the edit inside its file name box (0x47C,
// a combo box or an extended one), else the plain file name edit (0x480).
bool TypeFileName(HWND dialog, const char* name)
{
    HWND field = nullptr;
    if (HWND box = GetDlgItem(dialog, 0x47C)) {
        EnumChildWindows(
            box,
            [](HWND child, LPARAM lp) -> BOOL {
                char cls[16] = {};
                GetClassNameA(child, cls, sizeof cls);
                if (std::string(cls) != "Edit") return TRUE;
                *reinterpret_cast<HWND*>(lp) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&field));
    }
    if (!field) field = GetDlgItem(dialog, 0x480);
    if (!field) return false;
    SetWindowTextA(field, name);
    return true;
}

}  // namespace

TEST(FileDialogTest, CancelledChoosesNothing)
{
    CFileDialog dialog(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    test_support::Script script({{"shown", [] {
                                      HWND found = FindFileDialog();
                                      if (found) PostMessageA(found, WM_COMMAND, IDCANCEL, 0);
                                      return found != nullptr;
                                  }}},
                                nullptr, 15000);
    script.Start();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST(FileDialogTest, ConfirmedGivesTheFullPath)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "vantrik file dialog test.wav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    CFileDialog dialog(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    bool typed = false;
    test_support::Script script({{"shown", [&] {
                                      HWND found = FindFileDialog();
                                      if (!found) return false;
                                      typed = TypeFileName(found, path.c_str());
                                      PostMessageA(found, WM_COMMAND, typed ? IDOK : IDCANCEL, 0);
                                      return true;
                                  }}},
                                nullptr, 15000);
    script.Start();
    const INT_PTR result = dialog.DoModal();
    DeleteFileA(path.c_str());
    ASSERT_TRUE(typed);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName()), path);
}
