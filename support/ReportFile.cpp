// Bug-report files beside the program.
#include "support/ReportFile.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMaxAttempts = 1000;
// A longer tag is cut at 64 kept characters.
constexpr size_t kMaxTagLength = 64;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Appends the text in UTF-8; false when the system cannot convert it (one longer than an int can
// count is beyond its calls).
bool AppendUtf8(const std::wstring& text, std::string& out)
{
    if (text.empty()) return true;
    // WideCharToMultiByte counts in int, so a longer text cannot be converted.
    if (text.size() > static_cast<size_t>(INT_MAX)) return false;
    const int length = static_cast<int>(text.size());
    // The first call only measures. The second writes into the bytes just added after the heading,
    // so the existing content stays in front.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(bytes));
    return WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[start], bytes, nullptr, nullptr) == bytes;
}

}  // namespace

std::string ReportFileName(const SYSTEMTIME& time, int attempt)
{
    char name[64];
    // Attempt 1 gets the plain name, and attempt 3 adds "-3" before ".txt".
    if (attempt <= 1) {
        std::snprintf(name, sizeof name, "BugReport-%04u%02u%02u-%02u%02u%02u.txt", time.wYear, time.wMonth,
                      time.wDay, time.wHour, time.wMinute, time.wSecond);
    } else {
        std::snprintf(name, sizeof name, "BugReport-%04u%02u%02u-%02u%02u%02u-%d.txt", time.wYear, time.wMonth,
                      time.wDay, time.wHour, time.wMinute, time.wSecond, attempt);
    }
    return name;
}

std::string ReportText(const char* tag, const SYSTEMTIME& time, const std::wstring& text)
{
    std::string cleanTag;
    // Only printable ASCII is kept, so control characters, line breaks and bytes above 0x7E are
    // dropped. A null tag leaves the Source line empty.
    for (const char* c = tag; c && *c && cleanTag.size() < kMaxTagLength; ++c)
        if (*c >= 0x20 && *c < 0x7F) cleanTag += *c;
    char written[64];
    std::snprintf(written, sizeof written, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond);
    std::string content = std::string(kByteOrderMark) + "Sparvolen 3 Kelto bug report\r\nSource: " + cleanTag +
                          "\r\nWritten: " + written + "\r\n\r\n";
    // An empty result means failure, because a successful result always contains at least the
    // heading. Empty report text still gives a heading-only file.
    if (!AppendUtf8(text, content)) return {};
    content += "\r\n";
    return content;
}

SavedReport SaveReport(const std::string& folder, const char* tag, const std::wstring& text, const SYSTEMTIME& time)
{
    SavedReport result;
    const std::string content = ReportText(tag, time, text);
    if (content.empty()) {
        result.error = ERROR_NO_UNICODE_TRANSLATION;
        return result;
    }
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::string path = folder + ReportFileName(time, attempt);
        // CREATE_NEW fails on an existing file: another report is never replaced.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            DWORD error = GetLastError();
            // A taken name moves on to the next counter; any other error ends the save at once.
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            result.error = error;
            return result;
        }
        DWORD written = 0;
        BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        DWORD error = ok ? 0 : GetLastError();
        // A failed close after a good write still counts as a failure, with the close's error
        // code.
        if (!CloseHandle(file) && ok) {
            ok = FALSE;
            error = GetLastError();
        }
        if (!ok || written != content.size()) {
            DeleteFileA(path.c_str());
            // A short write reports success with no error code, so ERROR_WRITE_FAULT stands in for
            // it.
            result.error = error ? error : ERROR_WRITE_FAULT;
            return result;
        }
        result.ok = true;
        result.path = path;
        return result;
    }
    // All 1000 names for this second are already taken.
    result.error = ERROR_FILE_EXISTS;
    return result;
}

std::string ProgramFolder()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // When the buffer is too small, the path is cut and the returned length equals the buffer
        // size. Only a shorter length proves the whole path fit.
        if (length < path.size()) {
            std::string full(path.data(), length);
            size_t slash = full.find_last_of("\\/");
            // The separator is kept so a file name can be appended directly; a path with no
            // separator gives empty.
            return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
        }
        // The buffer doubles from MAX_PATH until 33280 characters, then gives up.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}
