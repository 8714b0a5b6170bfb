// Shows the skinned main dialog with the program's art as a person sees it in use: the buttons on
// their places, the five text slots filled, Play Hint disabled and the pointer over AutoPlay.
// When the hover look shows, it writes the dialog's window rectangle ("x y width height") to the
// ready file named on its command line, and ends once that file has been removed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/App.h"
#include "resources/ResourceIds.h"
#include "ui/SkinDialog.h"

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 50;
constexpr DWORD kGiveUpMs = 60000;

class ShotDialog : public CSkinDialog {
public:
    explicit ShotDialog(std::string readyFile) : CSkinDialog(IDD_MAIN, IDB_SKIN, nullptr), m_readyFile(std::move(readyFile)) {}

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<ShotDialog>;
        static const CMessageEntry entries[] = {M::Message<WM_TIMER, &ShotDialog::OnTimer>()};
        static const CMessageMap map(CSkinDialog::GetMessageMap(), entries);
        return &map;
    }

    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        // The board display is not part of this picture: the skin shows through its place.
        GetDlgItem(IDC_DISPLAY).ShowWindow(SW_HIDE);
        const struct {
            int id, x, y;
        } places[] = {{IDC_SHOWHINT, 10, 235}, {IDC_PLAYHINT, 10, 269}, {IDC_AUTOPLAY, 118, 235}, {IDC_COLLAPSE, 118, 269}};
        for (const auto& p : places) GetDlgItem(p.id).MoveWindow(p.x, p.y, 100, 33, TRUE);
        SetText(0, "Monitoring game...", TRUE);
        SetText(1, "01:23:45", TRUE);
        SetText(2, "Games: 12", TRUE);
        SetText(3, "HiScore: 184250", TRUE);
        SetText(4, "Tokens: 36", TRUE);
        m_btnPlayHint.EnableWindow(FALSE);
        m_started = GetTickCount();
        SetTimer(kPollTimer, kPollMs);
        return TRUE;
    }

    // Runs every poll: first the pointer goes over AutoPlay, then the ready file is written once
    // the hover look is up, then the dialog ends when the file is gone.
    void OnTimer(UINT_PTR)
    {
        if (GetTickCount() - m_started > kGiveUpMs) {
            EndDialog(IDCANCEL);
            return;
        }
        if (!m_pointed) {
            RECT r;
            m_btnAutoPlay.GetWindowRect(&r);
            SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            m_pointed = true;
            return;
        }
        if (!m_ready) {
            if (GetCapture() != m_btnAutoPlay.m_hWnd) return;
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            RECT w;
            GetWindowRect(&w);
            std::FILE* f = std::fopen(m_readyFile.c_str(), "w");
            if (!f) {
                EndDialog(IDCANCEL);
                return;
            }
            std::fprintf(f, "%ld %ld %ld %ld\n", w.left, w.top, w.right - w.left, w.bottom - w.top);
            std::fclose(f);
            m_ready = true;
            return;
        }
        if (GetFileAttributesA(m_readyFile.c_str()) == INVALID_FILE_ATTRIBUTES) EndDialog(IDOK);
    }

private:
    std::string m_readyFile;
    DWORD m_started = 0;
    bool m_pointed = false;
    bool m_ready = false;
};

class ShotApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (__argc < 2) return FALSE;
        ShotDialog dialog(__argv[1]);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

ShotApp theApp;

}  // namespace
