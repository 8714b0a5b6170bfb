// The bug-report window: a text box for the report, Save and Close. Saving writes the report with
// its source tag as a new text file beside the program and says where; nothing is sent. A report
// closed unsaved is shown again the next time the window opens while the program runs.
#pragma once

#include "support/SupportWindow.h"

#include <string>

class BugReportWindow : public SupportWindow {
public:
    // The tag of the call that opens the window; kept while the window is open.
    void SetTag(const char* tag) { m_tag = tag ? tag : ""; }

private:
    const char* ClassName() const override;
    const char* Title() const override;
    SIZE ClientSize() override { return {460, 330}; }
    void OnCreate() override;
    void OnLayout(int width, int height) override;
    void OnCommand(int id) override;
    void OnDestroy() override;
    void Save();

    std::string m_tag;
    std::wstring m_draft;  // the text of the last window, unless it was saved as it stands
    std::wstring m_saved;  // the text as last saved in this window
    HWND m_intro = nullptr;
    HWND m_text = nullptr;
    HWND m_status = nullptr;
    HWND m_save = nullptr;
    HWND m_close = nullptr;
};
