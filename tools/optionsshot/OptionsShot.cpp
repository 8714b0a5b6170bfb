// Shows one window as a person sees it in use, for a screenshot: the options dialog with some
// settings changed, or the main window's board display with a captured board and the markers of
// a hint. Once the window is drawn it writes its rectangle ("x y width height") to the ready
// file named on its command line, and ends once that file has been removed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/App.h"
#include "gamescreen/GameScreen.h"
#include "ui/BaseTemplateDlg.h"
#include "resources/ResourceIds.h"
#include "ui/KeltoDisplay.h"
#include "ui/ProgramOptions.h"
#include "ui/Settings.h"
#include "ui/SkinDialog.h"

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 50;
constexpr DWORD kGiveUpMs = 60000;

// Writes the window's rectangle once; true while the ready file is still there.
class ReadyFile {
public:
    explicit ReadyFile(std::string path) : m_path(std::move(path)) {}
    bool Write(HWND window)
    {
        RECT w;
        GetWindowRect(window, &w);
        std::FILE* f = std::fopen(m_path.c_str(), "w");
        if (!f) return false;
        std::fprintf(f, "%ld %ld %ld %ld\n", w.left, w.top, w.right - w.left, w.bottom - w.top);
        std::fclose(f);
        return true;
    }
    bool Exists() const { return GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    std::string m_path;
};

class OptionsShotDialog : public CProgramOptions {
public:
    explicit OptionsShotDialog(ReadyFile& ready) : m_ready(ready) {}

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<OptionsShotDialog>;
        static const CMessageEntry entries[] = {M::Message<WM_TIMER, &OptionsShotDialog::OnTimer>()};
        static const CMessageMap map(CProgramOptions::GetMessageMap(), entries);
        return &map;
    }
    BOOL OnInitDialog() override
    {
        CProgramOptions::OnInitDialog();
        m_started = GetTickCount();
        SetTimer(kPollTimer, kPollMs);
        return TRUE;
    }
    void OnTimer(UINT_PTR)
    {
        if (GetTickCount() - m_started > kGiveUpMs) return EndDialog(IDCANCEL);
        if (!m_written) {
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            m_written = m_ready.Write(m_hWnd);
            if (!m_written) EndDialog(IDCANCEL);
            return;
        }
        if (!m_ready.Exists()) EndDialog(IDCANCEL);
    }

private:
    ReadyFile& m_ready;
    DWORD m_started = 0;
    bool m_written = false;
};

// A board of 8 x 8 gems in the game's colours, 40 pixels a cell, on a dark ground.
void PaintBoard(CTransBmp& board)
{
    const COLORREF colours[] = {RGB(40, 200, 60),  RGB(250, 140, 20), RGB(170, 60, 210), RGB(235, 235, 235),
                                RGB(230, 40, 40),  RGB(245, 220, 40), RGB(40, 110, 240)};
    HDC screen = GetDC(nullptr);
    board.Attach(CreateCompatibleBitmap(screen, 320, 320));
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, board);
    RECT all{0, 0, 320, 320};
    HBRUSH ground = CreateSolidBrush(RGB(30, 24, 48));
    FillRect(dc, &all, ground);
    DeleteObject(ground);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            HBRUSH gem = CreateSolidBrush(colours[(row * 5 + col * 3 + row * col) % 7]);
            HGDIOBJ oldBrush = SelectObject(dc, gem);
            Ellipse(dc, col * 40 + 6, row * 40 + 6, col * 40 + 35, row * 40 + 35);
            SelectObject(dc, oldBrush);
            DeleteObject(gem);
        }
    SelectObject(dc, oldPen);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// The main window's skin with its board display, as the program lays it out.
class DisplayShotDialog : public CSkinDialog {
public:
    explicit DisplayShotDialog(ReadyFile& ready) : CSkinDialog(IDD_MAIN, IDB_SKIN, nullptr), m_ready(ready) {}

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<DisplayShotDialog>;
        static const CMessageEntry entries[] = {M::Message<WM_TIMER, &DisplayShotDialog::OnTimer>()};
        static const CMessageMap map(CSkinDialog::GetMessageMap(), entries);
        return &map;
    }
    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        m_display.SubclassDlgItem(IDC_DISPLAY, this);
        m_display.MoveWindow(8, 11, 220, 180, TRUE);
        const struct {
            int id, x, y;
        } places[] = {{IDC_SHOWHINT, 10, 235}, {IDC_PLAYHINT, 10, 269}, {IDC_AUTOPLAY, 118, 235}, {IDC_COLLAPSE, 118, 269}};
        for (const auto& p : places) GetDlgItem(p.id).MoveWindow(p.x, p.y, 100, 33, TRUE);
        SetText(0, "Monitoring game...", TRUE);
        SetText(2, "Games: 3", TRUE);
        SetText(3, "HiScore: 48210", TRUE);
        SetText(4, "Tokens: 9", TRUE);
        m_started = GetTickCount();
        SetTimer(kPollTimer, kPollMs);
        return TRUE;
    }
    void OnTimer(UINT_PTR)
    {
        if (GetTickCount() - m_started > kGiveUpMs) return EndDialog(IDCANCEL);
        if (!m_written) {
            // The board read at (100, 200) of the game's window; the hint swaps two gems of row 3.
            PaintBoard(g_boardImage);
            g_boardRect = {100, 200, 419, 519};
            g_hintMove.to.Store(GemPoint{100 + 4 * 40 + 20, 200 + 3 * 40 + 20});
            g_hintMove.from.Store(GemPoint{100 + 3 * 40 + 20, 200 + 3 * 40 + 20});
            m_display.SetScreenState(".......");
            m_display.ShowHint({kActionPlayMove});
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            m_written = m_ready.Write(m_hWnd);
            if (!m_written) EndDialog(IDCANCEL);
            return;
        }
        if (!m_ready.Exists()) EndDialog(IDCANCEL);
    }

private:
    ReadyFile& m_ready;
    KeltoDisplay m_display;
    DWORD m_started = 0;
    bool m_written = false;
};

class ShotApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (__argc < 3) return FALSE;
        ReadyFile ready(__argv[2]);
        if (std::string(__argv[1]) == "options") {
            g_playSpeed = 3;
            g_playTime = 4;
            g_minimizeToTray = 1;
            g_playSoundOnStart = 1;
            g_playForStarGems = 1;
            g_iconBrowse = static_cast<HICON>(LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_BROWSE), IMAGE_ICON,
                                                         16, 16, LR_DEFAULTCOLOR));
            g_iconTest = static_cast<HICON>(LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_TEST_SOUND),
                                                       IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
            OptionsShotDialog dialog(ready);
            dialog.DoModal();
        } else {
            DisplayShotDialog dialog(ready);
            dialog.DoModal();
        }
        return FALSE;
    }
};

ShotApp theApp;

}  // namespace
