// The narrow string: formatting, the null text, indexing and comparisons.
#include <gtest/gtest.h>

#include <string>

#include "framework/String.h"

TEST(StringTest, FormatsWithPrintfRules)
{
    struct Case {
        int value;
        const char* expected;
    };
    // The last case is the largest 32-bit int, the widest positive %d output.
    for (const Case& c : {Case{0, "Games: 0"}, Case{-3, "Games: -3"}, Case{2147483647, "Games: 2147483647"}}) {
        CString text;
        text.Format("Games: %d", c.value);
        EXPECT_EQ(text, c.expected);
    }
    CString caption;
    caption.Format("Play Speed        %d  ", 7);
    EXPECT_EQ(caption, "Play Speed        7  ");
    CString longer;
    // Output of 5000 characters must come back whole, which its length shows.
    longer.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(longer.GetLength(), 5000);
}

TEST(StringTest, NullTextIsEmptyAndIndexingStaysInside)
{
    CString s(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s = "X..X...";
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s[0], 'X');
    EXPECT_EQ(s[3], 'X');
    // Index 7 equals the length and -1 lies before the start; both read as the terminating zero
    // instead of reaching outside the text.
    EXPECT_EQ(s[7], '\0');
    EXPECT_EQ(s[-1], '\0');
    s = nullptr;
    EXPECT_TRUE(s.IsEmpty());
    s += "ab";
    s += 'c';
    EXPECT_EQ(s, "abc");
    EXPECT_NE(s, CString("abd"));
    EXPECT_TRUE("abc" == s);
    s.Empty();
    // After Empty the conversion still yields a usable empty C string, compared here with an empty
    // std::string.
    EXPECT_EQ(static_cast<const char*>(s), std::string());
}
