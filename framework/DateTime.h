// The class library's date-time value: days since 30 December 1899 as a double, with a validity
// status, and the span between two such values. The elapsed-time clock subtracts its start from
// the current local time and shows the span as "%H:%M:%S".
#pragma once

#include <windows.h>

#include "framework/String.h"

// The platform's headers define GetCurrentTime() as GetTickCount(); this layer's GetCurrentTime
// is the date-time value's.
#undef GetCurrentTime

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) {}

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // %D whole days, %H hours within the day (00..23), %M minutes, %S seconds (two digits
    // each), %% a percent sign; other characters are copied. The span is taken to the nearest
    // second; a negative span shows its magnitude after a minus sign. An invalid or null span
    // formats as an empty string.
    CString Format(const char* format) const;

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;  // 0.0, valid
    COleDateTime(double days) : m_dt(days) {}

    // The current local date and time, to the whole second.
    static COleDateTime GetCurrentTime();
    // The local date and time given; invalid for a field out of range.
    static COleDateTime FromLocal(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // The span from other to this; invalid when either value is not valid.
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
