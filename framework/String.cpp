// CString formatting.
#include "framework/String.h"

#include <cstdarg>
#include <cstdio>

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // After the first vsnprintf, args may not be reused, so the second pass reads this copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        m_text.clear();
    } else {
        // One extra byte holds vsnprintf's terminator, which resize drops again: for "%d" with 42,
        // length 2, buffer 3.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, again);
        text.resize(static_cast<size_t>(length));
        m_text = std::move(text);
    }
    va_end(again);
}
