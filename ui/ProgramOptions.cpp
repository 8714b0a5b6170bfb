// The options dialog: loading the controls from the settings, the enabling rules, the speed
// caption, the sound file's Test and Browse buttons, Default, and OK through SaveSettings, which
// keeps the dialog open, and says why, when the file cannot be written.
#include "ui/ProgramOptions.h"

#include <windows.h>
#include <mmsystem.h>

#include <cwctype>
#include <iterator>
#include <string>

#include "framework/DataExchange.h"
#include "framework/FileDialog.h"
#include "resources/ResourceIds.h"
#include "ui/BaseTemplateDlg.h"
#include "ui/Config.h"
#include "ui/ProgramFolder.h"
#include "ui/Settings.h"

namespace {

// Eight blanks between the words and the number, two after it, as the group box has always shown.
constexpr const char* kSpeedCaptionFormat = "Play Speed        %d  ";
constexpr int kSpeedMin = 1;
constexpr int kSpeedMax = 10;

constexpr const char* kSoundDefaultExtension = "wav";
constexpr const char* kSoundFilePattern = "*.wav";

constexpr const wchar_t* kNotSavedCaption = L"Program options";
constexpr const wchar_t* kNotSavedFileCouldNotBeWritten =
    L"The options were not saved.\n\nThis file could not be written:\n";
constexpr const wchar_t* kNotSavedChoicesKept =
    L"Your choices are still in this dialog: make the file writable and press OK again, or press Cancel.";

// The INI file's whole path as the person knows it. Read with the wide call: the code-page path
// that the file is written through has lost the letters that the code page cannot spell, and is
// missing when too long to use, which may be the very reason the file could not be written.
std::wstring IniFilePathForPeople()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size())));
    path.resize(path.rfind(L'\\') + 1);  // nothing left of a path without a folder
    for (const char* c = kIniFileName; *c; ++c) path += static_cast<wchar_t>(*c);
    return path;
}

// The system's own words for an error code, or its number when it has none.
std::wstring SystemReason(DWORD error)
{
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  static_cast<DWORD>(std::size(text)), nullptr);
    while (length > 0 && std::iswspace(text[length - 1])) --length;
    if (length == 0) return L"System error " + std::to_wstring(error) + L".";
    return std::wstring(text, length);
}

}  // namespace

CProgramOptions::CProgramOptions(CWnd* parent) : CDialog(IDD_OPTIONS, parent)
{
}

const CMessageMap* CProgramOptions::GetMessageMap() const
{
    using M = CMessageMapOf<CProgramOptions>;
    static const CMessageEntry entries[] = {
        M::Command<IDC_DEFAULTS, &CProgramOptions::OnDefault>(),
        M::Message<WM_HSCROLL, &CProgramOptions::OnHScroll>(),
        M::Command<IDC_PLAY_SOUND_ON_START, &CProgramOptions::OnPlaySoundClicked>(),
        M::Command<IDC_TEST_SOUND, &CProgramOptions::OnTestSound>(),
        M::Command<IDC_BROWSE_SOUND, &CProgramOptions::OnBrowseSound>(),
        M::Command<IDC_ALWAYS_PLAY_AGAIN, &CProgramOptions::OnAlwaysPlayAgainClicked>(),
        M::Control<CBN_SELCHANGE, IDC_PLAY_TIME, &CProgramOptions::OnPlayTimeChanged>(),
    };
    static const CMessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

void CProgramOptions::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BROWSE_SOUND, m_btnBrowse);
    DDX_Control(dx, IDC_TEST_SOUND, m_btnTest);
    DDX_Control(dx, IDC_PLAY_SPEED, m_speedSlider);
    DDX_Control(dx, IDC_PLAY_TIME, m_playTimeCombo);
    DDX_Check(dx, IDC_ALWAYS_ON_TOP, m_alwaysOnTop);
    DDX_Check(dx, IDC_ALWAYS_HINT, m_alwaysHint);
    DDX_Check(dx, IDC_MINIMIZE_TO_TRAY, m_minimizeToTray);
    DDX_Check(dx, IDC_ALWAYS_PLAY_AGAIN, m_alwaysPlayAgain);
    DDX_Check(dx, IDC_PLAY_SOUND_ON_START, m_playSoundOnStart);
    DDX_Text(dx, IDC_SOUND_FILE, m_soundFile);
    DDX_Check(dx, IDC_PLAY_FOR_HYPERCUBES, m_playForHypercubes);
    DDX_Check(dx, IDC_PLAY_FOR_STAR_GEMS, m_playForStarGems);
}

BOOL CProgramOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_speedSlider.SetRange(kSpeedMin, kSpeedMax, FALSE);
    m_speedSlider.SetTicFreq(1);
    m_btnBrowse.SetIcon(g_iconBrowse);
    m_btnTest.SetIcon(g_iconTest);
    // The reload reads at most this many characters of a value: a longer name would be written
    // whole but come back cut, and the next OK would write the cut name.
    GetDlgItem(IDC_SOUND_FILE).SendMessage(EM_LIMITTEXT, CConfig::kMaxValueChars - 1);
    LoadFromSettings();
    return TRUE;
}

void CProgramOptions::LoadFromSettings()
{
    m_alwaysHint = g_alwaysHint;
    m_minimizeToTray = g_minimizeToTray;
    m_alwaysOnTop = g_alwaysOnTop;
    m_alwaysPlayAgain = g_alwaysPlayAgain;
    m_playTimeCombo.SetCurSel(g_playTime);
    m_playSoundOnStart = g_playSoundOnStart;
    m_soundFile = g_soundFile;
    m_playForStarGems = g_playForStarGems.load(std::memory_order_relaxed);
    m_playForHypercubes = g_playForHypercubes.load(std::memory_order_relaxed);

    if (g_playSpeed < kSpeedMin || g_playSpeed > kSpeedMax) g_playSpeed = kPlaySpeedDefault;
    m_speedSlider.SetPos(g_playSpeed);
    UpdateSpeedCaption();

    UpdateData(FALSE);
    OnPlaySoundClicked();
    OnAlwaysPlayAgainClicked();
}

bool CProgramOptions::SaveSettings()
{
    UpdateData(TRUE);
    const CConfig config;
    return config.WriteInt(kIniSectionSpeed, kIniKeyPlaySpeed, m_speedSlider.GetPos()) &&
           config.WriteInt(kIniSectionGeneral, kIniKeyAlwaysHint, m_alwaysHint) &&
           config.WriteInt(kIniSectionGeneral, kIniKeyMinimizeToTray, m_minimizeToTray) &&
           config.WriteInt(kIniSectionGeneral, kIniKeyAlwaysOnTop, m_alwaysOnTop) &&
           config.WriteInt(kIniSectionAutoPlay, kIniKeyAlwaysPlayAgain, m_alwaysPlayAgain) &&
           config.WriteInt(kIniSectionAutoPlay, kIniKeyPlayTime, m_playTimeCombo.GetCurSel()) &&
           config.WriteInt(kIniSectionSound, kIniKeyPlaySoundOnStart, m_playSoundOnStart) &&
           config.WriteString(kIniSectionSound, kIniKeySoundFile, m_soundFile) &&
           config.WriteInt(kIniSectionGame, kIniKeyStarGems, m_playForStarGems) &&
           config.WriteInt(kIniSectionGame, kIniKeyHypercube, m_playForHypercubes);
}

void CProgramOptions::UpdateSpeedCaption()
{
    CString caption;
    caption.Format(kSpeedCaptionFormat, m_speedSlider.GetPos());
    SetDlgItemText(IDC_SPEED_GROUP, caption);
}

// OK: the options go to the file, and the reload that follows also reads the move-choice options.
// Closing after a failed write would lose the choices: the reload would put the old values back.
void CProgramOptions::OnOK()
{
    if (!SaveSettings()) {
        WarnNotSaved(GetLastError());
        return;
    }
    g_optionsChanged = 1;
    CDialog::OnOK();
}

void CProgramOptions::WarnNotSaved(DWORD error)
{
    const std::wstring text = kNotSavedFileCouldNotBeWritten + IniFilePathForPeople() + L"\n\n" +
                              SystemReason(error) + L"\n\n" + kNotSavedChoicesKept;
    ::MessageBoxW(m_hWnd, text.c_str(), kNotSavedCaption, MB_OK | MB_ICONWARNING);
}

// "Default": the defaults go into the controls only; nothing is written until OK.
void CProgramOptions::OnDefault()
{
    m_alwaysHint = TRUE;
    m_alwaysOnTop = TRUE;
    m_alwaysPlayAgain = TRUE;
    m_minimizeToTray = FALSE;
    m_playTimeCombo.SetCurSel(kPlayTimeNever);
    m_playSoundOnStart = FALSE;
    m_soundFile = kDefaultSoundFile;
    m_playForStarGems = FALSE;
    m_playForHypercubes = FALSE;
    m_speedSlider.SetPos(kPlaySpeedDefault);
    UpdateSpeedCaption();
    UpdateData(FALSE);
    OnPlaySoundClicked();
    OnAlwaysPlayAgainClicked();
}

// The slider moved (by mouse or keyboard).
void CProgramOptions::OnHScroll(UINT, UINT, HWND)
{
    UpdateSpeedCaption();
    Default();
}

// "Play sound on startup" clicked: the sound file's edit, Test and Browse follow it.
void CProgramOptions::OnPlaySoundClicked()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_SOUND_FILE).EnableWindow(m_playSoundOnStart);
    GetDlgItem(IDC_TEST_SOUND).EnableWindow(m_playSoundOnStart);
    GetDlgItem(IDC_BROWSE_SOUND).EnableWindow(m_playSoundOnStart);
}

// "Always play again" clicked: the play time applies only while it is ticked, and unticking it
// chooses "Never Stop".
void CProgramOptions::OnAlwaysPlayAgainClicked()
{
    const BOOL wasTicked = m_alwaysPlayAgain;
    UpdateData(TRUE);
    m_playTimeCombo.EnableWindow(m_alwaysPlayAgain);
    if (wasTicked && !m_alwaysPlayAgain) m_playTimeCombo.SetCurSel(kPlayTimeNever);
}

// A play time was chosen: a time-limited run always plays again.
void CProgramOptions::OnPlayTimeChanged()
{
    UpdateData(TRUE);
    m_alwaysPlayAgain = TRUE;
    UpdateData(FALSE);
}

// Test: plays the typed sound file from the program's folder (a name with a drive as it stands).
void CProgramOptions::OnTestSound()
{
    UpdateData(TRUE);
    if (m_soundFile.IsEmpty()) return;
    PlaySoundFile(m_soundFile.Str());
}

// Browse: a file-open dialog for a WAV file; a confirmed choice replaces the sound file's text.
void CProgramOptions::OnBrowseSound()
{
    CFileDialog dialog(TRUE, kSoundDefaultExtension, kSoundFilePattern, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dialog.DoModal() != IDOK) return;
    m_soundFile = dialog.GetPathName();
    SetDlgItemText(IDC_SOUND_FILE, m_soundFile);
}
