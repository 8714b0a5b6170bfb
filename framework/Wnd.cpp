// Binding objects to windows and dispatching their messages.
#include "framework/Wnd.h"

#include <commctrl.h>

#include <cstdio>

#include "framework/DataExchange.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;
// The window property that names a window's object, for lookups from its handle (the modal
// loop's PreTranslateMessage chain, owner-draw reflection, data exchange).
constexpr const char* kObjectProperty = "Vantrik.CWnd";

void Unbind(HWND window, SUBCLASSPROC procedure)
{
    ::RemoveWindowSubclass(window, procedure, kSubclassId);
    ::RemovePropA(window, kObjectProperty);
}

}  // namespace

// One message being handled, kept on the stack of the procedure. The object may die inside its
// own handler: its destructor then marks every frame, and the procedure touches it no more.
struct CWnd::DispatchFrame {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DispatchFrame* outer;
    bool objectAlive = true;
    bool defaulted = false;
    LRESULT defaultResult = 0;
};

void ReportStoppedException(const char* where, UINT message)
{
    char text[160];
    std::snprintf(text, sizeof text, "Vantrik: an exception in %s (message 0x%04X) was stopped there\n", where,
                  message);
    ::OutputDebugStringA(text);
}

BOOL NoEraseBkgnd(CDC*)
{
    return FALSE;
}

CWnd::~CWnd()
{
    for (DispatchFrame* frame = m_frame; frame; frame = frame->outer) frame->objectAlive = false;
    if (HWND window = m_hWnd) {
        Unbind(window, SubclassProc);
        m_hWnd = nullptr;
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    // Objects belong to the thread that runs their windows; another program's window may carry
    // a property of the same name that means nothing here.
    if (!window || ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) return nullptr;
    return static_cast<CWnd*>(::GetPropA(window, kObjectProperty));
}

bool CWnd::Attach(HWND window)
{
    if (m_hWnd || !::IsWindow(window) || FromHandlePermanent(window)) return false;
    if (!::SetPropA(window, kObjectProperty, this)) return false;
    m_hWnd = window;
    if (::SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return true;
    ::RemovePropA(window, kObjectProperty);
    m_hWnd = nullptr;
    return false;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (m_hWnd || !::IsWindow(window) || FromHandlePermanent(window)) return FALSE;
    m_hWnd = window;
    PreSubclassWindow();
    m_hWnd = nullptr;
    return Attach(window);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId)
{
    if (m_hWnd) return FALSE;
    HWND window = ::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                                    ::GetModuleHandleA(nullptr), nullptr);
    if (!window) return FALSE;
    if (Attach(window)) return TRUE;
    ::DestroyWindow(window);
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    if (!dx.m_failed) return TRUE;
    if (saveAndValidate && dx.m_failedControl) ::SetFocus(dx.m_failedControl);
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

void CWnd::PreSubclassWindow()
{
}

const CMessageMap* CWnd::GetMessageMap() const
{
    static const CMessageMap root;
    return &root;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) return OnCommand(wParam, lParam) ? 0 : Default();
    if (const CMessageEntry* entry = GetMessageMap()->Find(message, 0, 0))
        return entry->thunk(*this, wParam, lParam);
    // Owner drawing is the control's own business: the parent hands the request back to it.
    if (message == WM_DRAWITEM && wParam != 0) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (CWnd* control = FromHandlePermanent(item->hwndItem))
            if (control->OnChildNotify(message, wParam, lParam, &result)) return result;
    }
    return Default();
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus and accelerators (no control window) are plain commands whatever their code.
    const UINT code = lParam ? HIWORD(wParam) : 0;
    const CMessageEntry* entry = GetMessageMap()->Find(WM_COMMAND, code, LOWORD(wParam));
    if (!entry) return FALSE;
    entry->thunk(*this, wParam, lParam);
    return TRUE;
}

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return false;
}

LRESULT CWnd::Default()
{
    DispatchFrame* frame = m_frame;
    if (!frame || !m_hWnd) return 0;
    frame->defaultResult = ::DefSubclassProc(frame->window, frame->message, frame->wParam, frame->lParam);
    frame->defaulted = true;
    return frame->defaultResult;
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR refData)
{
    auto* wnd = reinterpret_cast<CWnd*>(refData);
    if (message == WM_NCDESTROY) {
        Unbind(window, SubclassProc);
        if (wnd->m_hWnd == window) wnd->m_hWnd = nullptr;
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    DispatchFrame frame{window, message, wParam, lParam, wnd->m_frame};
    wnd->m_frame = &frame;
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        ReportStoppedException("a window procedure", message);
        // The message gets its default answer, from the handler's own call when it made one.
        if (frame.defaulted)
            result = frame.defaultResult;
        else if (::IsWindow(window))
            result = ::DefSubclassProc(window, message, wParam, lParam);
    }
    if (frame.objectAlive) wnd->m_frame = frame.outer;
    return result;
}
