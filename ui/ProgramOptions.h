// The "Program options" dialog: shows the settings in its controls, lets the user change them,
// and on OK writes them to the INI file (SaveSettings); the command that opened it then reloads
// the settings from the file. When the file cannot be written, OK says so and the dialog stays
// open. Cancel writes nothing.
#pragma once

#include <windows.h>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/String.h"

class CProgramOptions : public CDialog {
public:
    explicit CProgramOptions(CWnd* parent = nullptr);
    ~CProgramOptions() override = default;

    // Fills the controls from the settings globals; a speed outside 1..10 becomes 4, in the
    // setting as well.
    void LoadFromSettings();
    // Moves the controls into the members and writes every option to the INI file. False when an
    // entry could not be written: the writing stops there and GetLastError tells why.
    bool SaveSettings();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const CMessageMap* GetMessageMap() const override;

    void OnDefault();
    void OnHScroll(UINT code, UINT position, HWND scrollBar);
    void OnPlaySoundClicked();
    void OnTestSound();
    void OnBrowseSound();
    void OnAlwaysPlayAgainClicked();
    void OnPlayTimeChanged();

    CButton m_btnBrowse;
    CButton m_btnTest;
    CSliderCtrl m_speedSlider;
    CComboBox m_playTimeCombo;
    BOOL m_alwaysOnTop = FALSE;
    BOOL m_alwaysHint = FALSE;
    BOOL m_minimizeToTray = FALSE;
    BOOL m_alwaysPlayAgain = FALSE;
    BOOL m_playSoundOnStart = FALSE;
    CString m_soundFile;
    BOOL m_playForHypercubes = FALSE;
    BOOL m_playForStarGems = FALSE;

private:
    // The speed group's caption, with the slider's position read back from the control.
    void UpdateSpeedCaption();
    // Tells the person, in a message box over the dialog, that the options were not saved, which
    // file could not be written and the system's reason (error).
    void WarnNotSaved(DWORD error);
};
