// The class library's narrow string: one byte per character, always terminated, formatted with
// printf rules. Passing a CString to a variadic function is refused by the compiler: pass
// static_cast<const char*>(s) instead.
#pragma once

#include <string>

// Lets compilers that know the GNU format attribute check Format's arguments against its format
// string; others (MSVC among them) see nothing.
#if defined(__GNUC__) || defined(__clang__)
#define VANTRIK_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define VANTRIK_PRINTF_FORMAT(formatIndex, firstArg)
#endif

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}  // a null text is empty
    CString(const std::string& text) : m_text(text) {}

    CString& operator=(const char* text)
    {
        m_text = text ? text : "";
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text) m_text += text;
        return *this;
    }
    CString& operator+=(char c)
    {
        m_text += c;
        return *this;
    }

    operator const char*() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The character at index; '\0' outside the string.
    char GetAt(int index) const
    {
        return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : '\0';
    }
    char operator[](int index) const { return GetAt(index); }

    // Replaces the text with the printf formatting of the arguments.
    void Format(const char* format, ...) VANTRIK_PRINTF_FORMAT(2, 3);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }

private:
    std::string m_text;
};
