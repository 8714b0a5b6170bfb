// Modal dialogs: creation, the modal loop, the standard commands and the initialisation data.
#include "framework/Dialog.h"

#include <cstring>
#include <utility>

#include "framework/App.h"
#include "framework/Controls.h"

// The state of one DoModal, on its stack. The dialog object may die inside one of its own
// handlers while the loop runs: its destructor then marks the state, and DoModal returns
// without touching the object again.
struct CDialog::ModalState {
    bool ended = false;
    INT_PTR result = -1;
    bool objectAlive = true;
};

namespace {

// The dialog that DoModal is creating on this thread, until its window is bound.
thread_local CDialog* t_creating = nullptr;

// Gives the message to the bound windows from its target up to its top-level window.
bool PreTranslate(MSG& msg)
{
    for (HWND window = msg.hwnd; window;) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(window))
            if (wnd->PreTranslateMessage(&msg)) return true;
        const bool child = (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0;
        window = child ? ::GetParent(window) : nullptr;
    }
    return false;
}

}  // namespace

CDialog::~CDialog()
{
    if (m_modal) {
        m_modal->objectAlive = false;
        m_modal->ended = true;
    }
}

HWND CDialog::ModalOwner() const
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        if (main && main != this) owner = main->m_hWnd;
    }
    if (!owner) owner = ::GetActiveWindow();
    return owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd || m_modal) return -1;
    EnsureCommonControls();
    ModalState state;
    m_modal = &state;
    HWND owner = ModalOwner();
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);

    // A thread hook binds the object when the system creates the dialog's window, before its
    // first message; the dialog procedure only ever sees the bound object.
    CDialog* const outerCreating = std::exchange(t_creating, this);
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, BindOnCreate, nullptr, ::GetCurrentThreadId());
    HWND window = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), owner, DialogProc,
                                       reinterpret_cast<LPARAM>(this));
    if (hook) ::UnhookWindowsHookEx(hook);
    t_creating = outerCreating;
    if (window && !state.ended && !::IsWindowVisible(window)) ::ShowWindow(window, SW_SHOWNORMAL);
    MSG msg;
    while (window && !state.ended && ::IsWindow(window)) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            // The quit request belongs to the loops outside this one.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (PreTranslate(msg) || ::IsDialogMessageA(window, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }

    // As the system's own modal dialogs end: the owner is enabled and activated before the
    // dialog goes, so the activation does not pass to another program's window.
    if (disableOwner) ::EnableWindow(owner, TRUE);
    if (window && ::IsWindow(window)) {
        if (owner && ::GetActiveWindow() == window) ::SetActiveWindow(owner);
        ::DestroyWindow(window);
    }
    if (state.objectAlive) m_modal = nullptr;
    return state.result;
}

void CDialog::EndDialog(int result)
{
    if (!m_modal) return;
    m_modal->result = result;
    m_modal->ended = true;
    // Wakes the modal loop when this runs inside another loop (a pump or a nested dialog).
    if (m_hWnd) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

LRESULT CALLBACK CDialog::BindOnCreate(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_creating) {
        // The system may create windows of its own first (an input method window): only a
        // dialog-class window is the one being created.
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[16] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (std::strcmp(className, "#32770") == 0) std::exchange(t_creating, nullptr)->Attach(window);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    // Everything else reaches the object through its subclass; DefDlgProc does the rest.
    if (message != WM_INITDIALOG) return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog || (dialog->m_hWnd != window && !dialog->Attach(window))) return TRUE;
    try {
        return dialog->OnInitDialog();
    } catch (...) {
        ReportStoppedException("a dialog procedure", message);
        return TRUE;
    }
}

BOOL CDialog::OnInitDialog()
{
    ExecuteDlgInit();
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

const CMessageMap* CDialog::GetMessageMap() const
{
    using M = CMessageMapOf<CDialog>;
    static const CMessageEntry entries[] = {
        M::Command<IDOK, &CDialog::OnOK>(),
        M::Command<IDCANCEL, &CDialog::OnCancel>(),
    };
    static const CMessageMap map(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    const UINT code = lParam ? HIWORD(wParam) : 0;
    CWinApp* app = AfxGetApp();
    return code == 0 && app && app->OnCommand(LOWORD(wParam));
}

bool CDialog::ExecuteDlgInit()
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(m_templateId), MAKEINTRESOURCEA(kDialogInitResourceType));
    if (!found) return true;
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* data = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!data) return false;

    DWORD at = 0;
    // Records are packed, so every field is copied out rather than read in place.
    auto read = [&](void* field, DWORD bytes) {
        if (size - at < bytes) return false;
        std::memcpy(field, data + at, bytes);
        at += bytes;
        return true;
    };
    for (;;) {
        WORD control = 0, message = 0;
        DWORD length = 0;
        if (!read(&control, sizeof control)) return false;
        if (control == 0) return true;
        if (!read(&message, sizeof message) || !read(&length, sizeof length) || size - at < length) return false;
        const auto* bytes = reinterpret_cast<const char*>(data + at);
        at += length;
        if (message != CB_ADDSTRING) continue;
        if (length == 0 || bytes[length - 1] != '\0') return false;
        ::SendDlgItemMessageA(m_hWnd, control, message, 0, reinterpret_cast<LPARAM>(bytes));
    }
}
