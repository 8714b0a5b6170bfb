// The file-open dialog.
#include "framework/FileDialog.h"

#include <cstring>

#include "framework/Wnd.h"

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_parent(parent), m_defaultExtension(defaultExtension), m_filter(filter)
{
    if (fileName) {
        // Copies at most MAX_PATH - 1 characters; strncpy leaves a truncated copy unterminated, so
        // the last byte is forced to zero.
        std::strncpy(m_file, fileName, MAX_PATH - 1);
        m_file[MAX_PATH - 1] = '\0';
    }
    m_ofn.lStructSize = sizeof m_ofn;
    // The common dialog reads the initial name from m_file and writes the chosen path back into
    // it, up to nMaxFile bytes.
    m_ofn.lpstrFile = m_file;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    // Cleared first so that a cancelled second call leaves GetPathName empty.
    m_chosen = false;
    // The filter's separators become the zeros the common dialog expects; the string's own
    // terminator and one more zero end the list.
    std::string filter = m_filter.Str();
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.push_back('\0');
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : filter.c_str();
    m_ofn.lpstrDefExt = m_defaultExtension.IsEmpty() ? nullptr : static_cast<const char*>(m_defaultExtension);
    m_ofn.hwndOwner = m_parent ? m_parent->m_hWnd : ::GetActiveWindow();
    m_chosen = (m_open ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn)) != FALSE;
    // The converted filter is local to this call, so the pointer is not kept past it.
    m_ofn.lpstrFilter = nullptr;
    return m_chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_chosen ? CString(m_file) : CString();
}
