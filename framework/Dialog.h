// Modal dialogs from dialog templates. DoModal creates the dialog, binds this object to it as the
// window is created (so the object sees its creation messages, WM_SIZE among them, before
// OnInitDialog) and runs the modal loop, which gives each message to the PreTranslateMessage of
// the bound windows from its target up to its top-level window, then to the dialog's keyboard
// handling, then dispatches it. Timers and posted messages of other windows are dispatched as
// usual, so nested modal loops (another dialog, a file dialog, a menu) keep them running.
#pragma once

#include <windows.h>

#include "framework/DataExchange.h"
#include "framework/Wnd.h"

// Resource type of a dialog's initialisation data (combo box items), named by the dialog's
// template id: records of {WORD control id, WORD message, DWORD byte count, bytes}, ended by a
// WORD 0. Only CB_ADDSTRING records, whose bytes are the item's text with its terminating zero,
// are executed; records of other messages are skipped.
constexpr WORD kDialogInitResourceType = 240;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_pParentWnd(parent) {}
    ~CDialog() override;

    // Runs the dialog until EndDialog; returns its result, or -1 when the dialog could not be
    // created. The owner (the parent given, else the application's main window, else this
    // thread's active window) is disabled meanwhile.
    virtual INT_PTR DoModal();
    // Ends the modal loop after the message being handled; the dialog's window is destroyed
    // before DoModal returns.
    void EndDialog(int result);

    // Runs the initialisation data, then the data exchange into the controls; TRUE lets the
    // system set the focus.
    virtual BOOL OnInitDialog();
    // IDOK: the data exchange into the members; ends the dialog with IDOK when it succeeds.
    virtual void OnOK();
    // IDCANCEL (also Esc and the close box): ends the dialog with IDCANCEL.
    virtual void OnCancel();

protected:
    const CMessageMap* GetMessageMap() const override;
    // Commands that no map entry takes go on to the application (the application-exit command).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Executes the initialisation data of this dialog's template, when there is any. Returns
    // false for a malformed resource (a record running past its end, or a text without its
    // terminating zero): the records before the fault are applied, the rest is ignored.
    bool ExecuteDlgInit();

    UINT m_templateId;
    CWnd* m_pParentWnd;  // not owned

private:
    struct ModalState;
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK BindOnCreate(int code, WPARAM wParam, LPARAM lParam);
    HWND ModalOwner() const;

    ModalState* m_modal = nullptr;  // the running modal loop's state, on DoModal's stack
};
