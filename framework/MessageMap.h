// Message maps: a static table per window class of typed one-line entries, each binding a window
// message, a command id or a control notification to a handler. The entry's template decodes
// wParam and lParam into the handler's typed arguments, so a handler with the wrong signature
// does not compile. A class's map chains to its base class's map; the first entry found wins.
//
//     const CMessageMap* CMyDialog::GetMessageMap() const
//     {
//         using M = CMessageMapOf<CMyDialog>;
//         static const CMessageEntry entries[] = {
//             M::Message<WM_TIMER, &CMyDialog::OnTimer>(),        // void OnTimer(UINT_PTR id)
//             M::Command<kIdOptions, &CMyDialog::OnOptions>(),    // menu item or button click
//             M::Control<CBN_SELCHANGE, kIdCombo, &CMyDialog::OnComboChanged>(),
//         };
//         static const CMessageMap map(CDialog::GetMessageMap(), entries);
//         return &map;
//     }
//
// A handler is a member function of the class (or of a base), or a free function without
// arguments for commands. Messages without a decoder below take LRESULT (WPARAM, LPARAM).
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>
#include <utility>

#include "framework/Dc.h"
#include "framework/Geometry.h"

class CWnd;

// Calls the handler of one entry with the message's parameters; returns the message's result.
using CMessageThunk = LRESULT (*)(CWnd& target, WPARAM wParam, LPARAM lParam);

struct CMessageEntry {
    UINT message;  // WM_COMMAND for commands and control notifications
    UINT code;     // notification code; 0 for menu items, accelerators and BN_CLICKED
    UINT id;       // command or control id
    CMessageThunk thunk;
};

class CMessageMap {
public:
    CMessageMap() = default;  // the empty map at the root of every chain
    template <std::size_t N>
    CMessageMap(const CMessageMap* base, const CMessageEntry (&entries)[N]) : m_base(base), m_entries(entries), m_count(N)
    {
    }

    // The entry for a window message (code and id 0) or a command, from this map down its bases.
    const CMessageEntry* Find(UINT message, UINT code, UINT id) const
    {
        for (const CMessageMap* map = this; map; map = map->m_base)
            for (std::size_t i = 0; i < map->m_count; ++i) {
                const CMessageEntry& e = map->m_entries[i];
                if (e.message == message && e.code == code && e.id == id) return &e;
            }
        return nullptr;
    }

private:
    const CMessageMap* m_base = nullptr;
    const CMessageEntry* m_entries = nullptr;
    std::size_t m_count = 0;
};

namespace message_map_detail {

template <auto Handler, class T, class... Args>
decltype(auto) Invoke(T& self, Args&&... args)
{
    if constexpr (std::is_member_function_pointer_v<decltype(Handler)>)
        return (self.*Handler)(std::forward<Args>(args)...);
    else
        return Handler(std::forward<Args>(args)...);
}

// How each message's parameters reach its handler. Unlisted messages are passed on raw.
template <UINT Message>
struct Decoder {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM l) { return Invoke<H>(self, w, l); }
};

// void OnPaint(), void OnClose()
template <>
struct Decoder<WM_PAINT> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM, LPARAM) { Invoke<H>(self); return 0; }
};
template <>
struct Decoder<WM_CLOSE> : Decoder<WM_PAINT> {};

// BOOL OnEraseBkgnd(CDC* dc)
template <>
struct Decoder<WM_ERASEBKGND> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM)
    {
        CDC dc;
        dc.m_hDC = dc.m_hAttribDC = reinterpret_cast<HDC>(w);
        return Invoke<H>(self, &dc);
    }
};

// void OnSize(UINT type, int cx, int cy)
template <>
struct Decoder<WM_SIZE> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM l)
    {
        Invoke<H>(self, static_cast<UINT>(w), static_cast<int>(LOWORD(l)), static_cast<int>(HIWORD(l)));
        return 0;
    }
};

// void OnTimer(UINT_PTR id)
template <>
struct Decoder<WM_TIMER> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM) { Invoke<H>(self, static_cast<UINT_PTR>(w)); return 0; }
};

// void OnSysCommand(UINT id, LPARAM lParam)
template <>
struct Decoder<WM_SYSCOMMAND> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM l) { Invoke<H>(self, static_cast<UINT>(w), l); return 0; }
};

// HCURSOR OnQueryDragIcon()
template <>
struct Decoder<WM_QUERYDRAGICON> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(Invoke<H>(self)); }
};

// void OnHScroll(UINT code, UINT position, HWND scrollBar)
template <>
struct Decoder<WM_HSCROLL> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM l)
    {
        Invoke<H>(self, static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w)), reinterpret_cast<HWND>(l));
        return 0;
    }
};

// void OnMouseMove(UINT flags, CPoint point), the same for WM_LBUTTONDOWN; the point is signed
// (a captured pointer left or above the window gives negative coordinates).
template <>
struct Decoder<WM_MOUSEMOVE> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM l)
    {
        Invoke<H>(self, static_cast<UINT>(w), CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))));
        return 0;
    }
};
template <>
struct Decoder<WM_LBUTTONDOWN> : Decoder<WM_MOUSEMOVE> {};

// void OnKillFocus(HWND newFocus)
template <>
struct Decoder<WM_KILLFOCUS> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM) { Invoke<H>(self, reinterpret_cast<HWND>(w)); return 0; }
};

// void OnCaptureChanged(HWND newCapture)
template <>
struct Decoder<WM_CAPTURECHANGED> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM, LPARAM l) { Invoke<H>(self, reinterpret_cast<HWND>(l)); return 0; }
};

// BOOL OnSetCursor(HWND window, UINT hitTest, UINT message)
template <>
struct Decoder<WM_SETCURSOR> {
    template <auto H, class T>
    static LRESULT Call(T& self, WPARAM w, LPARAM l)
    {
        return Invoke<H>(self, reinterpret_cast<HWND>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)));
    }
};

}  // namespace message_map_detail

// The entries of class T's map; T derives from CWnd.
template <class T>
struct CMessageMapOf {
    // A window message, decoded for its handler.
    template <UINT Msg, auto Handler>
    static constexpr CMessageEntry Message() { return {Msg, 0, 0, &MessageThunk<Msg, Handler>}; }

    // A command: a menu item, an accelerator or a button's BN_CLICKED; void handler().
    template <UINT Id, auto Handler>
    static constexpr CMessageEntry Command() { return {WM_COMMAND, 0, Id, &CommandThunk<Handler>}; }

    // A control's notification by code and control id; void handler().
    template <UINT Code, UINT Id, auto Handler>
    static constexpr CMessageEntry Control() { return {WM_COMMAND, Code, Id, &CommandThunk<Handler>}; }

private:
    template <UINT Msg, auto Handler>
    static LRESULT MessageThunk(CWnd& target, WPARAM w, LPARAM l)
    {
        return message_map_detail::Decoder<Msg>::template Call<Handler>(static_cast<T&>(target), w, l);
    }
    template <auto Handler>
    static LRESULT CommandThunk(CWnd& target, WPARAM, LPARAM)
    {
        message_map_detail::Invoke<Handler>(static_cast<T&>(target));
        return 0;
    }
};
