// Date-time values and spans.
#include "framework/DateTime.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Days from 1 January 1970 to the civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // March counts as the first month, so the leap day falls at the year's end; 15 February 2000
    // is counted in 1999.
    y -= m <= 2;
    // Floor division into 400-year eras, which also works for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace for 1 January 1970: y=1969, era=4, yoe=369, doy=306, doe=135080;
    // 4*146097+135080-719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

constexpr long long kDaysFrom1899To1970 = 25569;

}  // namespace

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FromLocal(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

COleDateTime COleDateTime::FromLocal(int year, int month, int day, int hour, int minute, int second)
{
    COleDateTime value;
    // Years before 100 are rejected, and so is a day past the month's length, such as 29 February
    // in a non-leap year.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        value.m_status = invalid;
        return value;
    }
    const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                           kDaysFrom1899To1970;
    // Example: 1 January 1970 at 12:00:00 gives 0+25569 days plus 43200/86400, which is 25569.5.
    value.m_dt = static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
    return value;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan span(m_dt - other.m_dt);
    // The difference is computed anyway; only the status marks it unusable.
    if (m_status != valid || other.m_status != valid) span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

CString COleDateTimeSpan::Format(const char* format) const
{
    CString text;
    if (m_status != valid || !format) return text;
    // Example: 1.5 days rounds to 129600 seconds, so %D is 1, %H is 12 and %M and %S are 00.
    const long long total = std::llround(std::fabs(m_span) * kSecondsPerDay);
    const long long days = total / 86400;
    const int hours = static_cast<int>(total % 86400 / 3600);
    const int minutes = static_cast<int>(total % 3600 / 60);
    const int seconds = static_cast<int>(total % 60);
    // Tested after rounding, so a tiny negative span shows no "-" in front of zeros.
    if (m_span < 0 && total != 0) text += '-';
    for (const char* p = format; *p; ++p) {
        // A '%' at the end of the format is copied as it is.
        if (*p != '%' || !p[1]) {
            text += *p;
            continue;
        }
        char field[24];
        switch (*++p) {
        case 'D': std::snprintf(field, sizeof field, "%lld", days); break;
        case 'H': std::snprintf(field, sizeof field, "%02d", hours); break;
        case 'M': std::snprintf(field, sizeof field, "%02d", minutes); break;
        case 'S': std::snprintf(field, sizeof field, "%02d", seconds); break;
        case '%': std::snprintf(field, sizeof field, "%%"); break;
        // An unknown field is copied back with its percent sign.
        default: std::snprintf(field, sizeof field, "%%%c", *p); break;
        }
        text += field;
    }
    return text;
}
