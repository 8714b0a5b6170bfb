// The file-open dialog of the class library, over the common dialog.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "framework/String.h"

class CWnd;

class CFileDialog {
public:
    // filter: pairs of "description|pattern|", or null for none. Without a parent the dialog is
    // owned by this thread's active window.
    CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when the user chose a file, IDCANCEL otherwise (also when the path does not fit).
    INT_PTR DoModal();
    // The full path chosen; empty before a successful DoModal.
    CString GetPathName() const;

    OPENFILENAMEA m_ofn{};

private:
    BOOL m_open;
    bool m_chosen = false;
    CWnd* m_parent;  // not owned
    CString m_defaultExtension;
    CString m_filter;  // with its '|' separators
    char m_file[MAX_PATH] = {};
};
