// A C++ object bound to its window: a dialog, or a control that a dialog binds by subclassing.
// One static procedure serves every bound window: it finds the object through the subclass's
// reference data (and a window property, for lookups from a handle) and forwards the message to WindowProc, which looks the message up in the
// class's message map. The binding ends when the window dies (WM_NCDESTROY clears m_hWnd) or
// when the object dies (its destructor unbinds and then destroys the window), so neither outlives
// the other with a dangling pointer. No exception leaves the procedure.
#pragma once

#include <windows.h>

#include "framework/MessageMap.h"
#include "framework/Window.h"

class CDataExchange;

class CWnd : public CWindow {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object bound to the window; null when the window has none.
    static CWnd* FromHandlePermanent(HWND window);

    // Binds this object to an existing window (PreSubclassWindow runs first); FALSE when this
    // object is bound already, or the window is not there or has an object of its own.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, const CWindow* parent)
    {
        return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
    }
    // Creates a window and binds this object to it.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId);
    BOOL DestroyWindow();

    // Moves data between the controls and the members through DoDataExchange: into the members
    // when saveAndValidate, else into the controls. FALSE when an exchange failed; on save the
    // failing control gets the focus.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Sees a message of this window or of one of its children before the modal loop dispatches
    // it; TRUE keeps it from being dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    // Runs when the object is bound to an existing window, before its messages arrive here.
    virtual void PreSubclassWindow();
    virtual const CMessageMap* GetMessageMap() const;
    // Every message of the bound window (WM_NCDESTROY excepted) arrives here.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND by the message map; TRUE when an entry took it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A message that the parent reflects back to this control (WM_DRAWITEM); true when handled.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The default processing of the message being handled now; 0 outside a message or once
    // the window is gone.
    LRESULT Default();

    // Binds without PreSubclassWindow (a dialog at WM_INITDIALOG, a window just created).
    bool Attach(HWND window);

private:
    struct DispatchFrame;
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR refData);

    DispatchFrame* m_frame = nullptr;  // the innermost message being handled; frames live on the stack
};

// Logs an exception that a window, dialog or thread procedure stopped from going further.
void ReportStoppedException(const char* where, UINT message);

// The WM_ERASEBKGND handler of the windows that paint their whole area themselves: it erases
// nothing, so no background colour flashes between the erase and the paint.
BOOL NoEraseBkgnd(CDC* dc);
