// Date-time values and spans as the elapsed-time clock uses them: the span from the start of
// AutoPlay to now, shown as hours within a day, minutes and seconds.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>

#include "framework/DateTime.h"

TEST(DateTimeTest, SpansFormatAsHoursWithinADayMinutesAndSeconds)
{
    const COleDateTime start = COleDateTime::FromLocal(2024, 2, 28, 23, 59, 30);
    struct Case {
        int seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00:00"},         {65, "00:01:05"},         {3599, "00:59:59"}, {3600, "01:00:00"},
        {86399, "23:59:59"},     {86400, "00:00:00"},      {90061, "01:01:01"},
    };
    // Starting just before midnight ahead of a leap day: the readings run across both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const COleDateTime now(start.m_dt + c.seconds / 86400.0);
        EXPECT_EQ((now - start).Format("%H:%M:%S"), c.expected);
    }
    EXPECT_EQ((start - COleDateTime::FromLocal(2024, 2, 28, 23, 58, 25)).Format("%H:%M:%S %% %D"), "00:01:05 % 0");
    EXPECT_EQ((COleDateTime::FromLocal(2024, 2, 28, 23, 58, 25) - start).Format("%H:%M:%S"), "-00:01:05");
}

TEST(DateTimeTest, ValuesKnowTheirDayAndValidity)
{
    // Day 0 is 30 December 1899; the zero value is valid.
    EXPECT_EQ(COleDateTime::FromLocal(1899, 12, 30, 0, 0, 0).m_dt, 0.0);
    EXPECT_EQ(COleDateTime::FromLocal(2000, 1, 1, 12, 0, 0).m_dt, 36526.5);
    EXPECT_EQ(COleDateTime(0.0).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime().m_dt, 0.0);

    for (const auto& bad : {COleDateTime::FromLocal(2023, 2, 29, 0, 0, 0), COleDateTime::FromLocal(2024, 13, 1, 0, 0, 0),
                            COleDateTime::FromLocal(2024, 1, 1, 24, 0, 0)})
        EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const COleDateTimeSpan span = COleDateTime::GetCurrentTime() - invalid;
    EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(span.Format("%H:%M:%S"), "");
}

TEST(DateTimeTest, TheCurrentTimeIsTheLocalTimeToTheSecond)
{
    SYSTEMTIME local{};
    GetLocalTime(&local);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    const COleDateTime expected =
        COleDateTime::FromLocal(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond);
    EXPECT_LE(std::abs((now - expected).m_span) * 86400.0, 2.0);
    // Whole seconds only.
    const double seconds = now.m_dt * 86400.0;
    EXPECT_NEAR(seconds, static_cast<double>(static_cast<long long>(seconds + 0.5)), 1e-3);
}
