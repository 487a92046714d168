#include "platform/core/text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

// Seven digits hide binary remainders: 0.1 + 0.2 becomes "0.3". 1234567 just fits, while 123456789
// needs an exponent and is rounded to 1.234568e+08. Negative zero loses its sign.
TEST(PlatformStr, DoubleUsesSevenSignificantDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {400.0, "400"},
        {266.40000000000003, "266.4"},
        {418.40000000000003, "418.4"},
        {337.5, "337.5"},
        {15.0, "15"},
        {0.0, "0"},
        {-0.0, "0"},
        {-20.0, "-20"},
        {1e-7, "1e-07"},
        {123456789.0, "1.234568e+08"},
        {1234567.0, "1234567"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(PlatformStr, IntegersBooleansAndColours)
{
    EXPECT_EQ(Str(0), "0");
    EXPECT_EQ(Str(-42), "-42");
    EXPECT_EQ(Str(2147483647), "2147483647");
    EXPECT_EQ(Str(true), "True");
    EXPECT_EQ(Str(false), "False");
    // Colours are padded to six upper-case hex digits behind a lower-case "&h".
    EXPECT_EQ(StrColor(0x408080), "&h408080");
    EXPECT_EQ(StrColor(0xffff00), "&hFFFF00");
    EXPECT_EQ(StrColor(0x000001), "&h000001");
}

TEST(PlatformVal, ReadsTheNumberATextBeginsWith)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5abc", 12.5},      {" -3", -3.0},    {"\t+7", 7.0}, {"1e3", 1000.0}, {"1E-2x", 0.01},  {"2e", 2.0},
        {"2e+", 2.0},           {".5", 0.5},      {"5.", 5.0},   {"1.2.3", 1.2},  {"-0.23", -0.23}, {"12,5", 12.0},
        {"&h1F", 31.0},         {"&H10", 16.0},   {"&hZZ", 0.0}, {"0x10", 0.0},   {"inf", 0.0},     {"nan", 0.0},
        {"-inf", 0.0},          {"1e999", 0.0},   {"", 0.0},     {"abc", 0.0},    {"-", 0.0},       {".", 0.0},
        {"00000012.INI", 12.0}, {"43.25", 43.25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

// 9e308 exceeds the largest double, about 1.8e308, and the hex text is far longer than 64 bits.
// Only finiteness is checked, not which value comes back.
TEST(PlatformVal, NeverGivesNaNOrInfinity)
{
    for (const char* text : {"1e308", "9e308", "-9e308", "1e-400", "&hFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"})
        EXPECT_TRUE(std::isfinite(Val(QString::fromLatin1(text)))) << text;
}

TEST(PlatformCDbl, TakesCommaOrPointAsDecimalSeparator)
{
    EXPECT_EQ(CDbl("90,5"), 90.5);
    EXPECT_EQ(CDbl("90.5"), 90.5);
    EXPECT_EQ(CDbl("-0,23"), -0.23);
    EXPECT_EQ(CDbl(""), 0.0);
    EXPECT_EQ(CDbl("x"), 0.0);
}

TEST(PlatformRound, HalvesGoAwayFromZero)
{
    EXPECT_EQ(Round(2.5), 3.0);
    EXPECT_EQ(Round(-2.5), -3.0);
    EXPECT_EQ(Round(-820.5), -821.0);
    EXPECT_EQ(Round(2.4999), 2.0);
    // -0.0 equals 0.0 under ==, so this does not check the sign of the zero.
    EXPECT_EQ(Round(-0.4), -0.0);
}

// Casting an out-of-range double or NaN to an integer is undefined in C++, hence the limits, and 0
// for NaN.
TEST(PlatformToInt32, TruncatesAndClamps)
{
    EXPECT_EQ(toInt32(12.9), 12);
    EXPECT_EQ(toInt32(-12.9), -12);
    EXPECT_EQ(toInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(toInt32(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(toInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PlatformTextCompare, IgnoresLetterCaseOnly)
{
    EXPECT_TRUE(textEquals("NIPPLE CONES", "nipple cones"));
    EXPECT_TRUE(textEquals("OD", "od"));
    EXPECT_FALSE(textEquals(" OD", "OD"));
    EXPECT_FALSE(textEquals("OVAL CONES ", "OVAL CONES"));
    // Positions count from 1, leaving 0 free to mean not found. Split ignores case in its
    // separator too, so "file=" and "FILE=" both cut and give three parts.
    EXPECT_EQ(InStr("xcabCorvaneRings.swf", "CABCORVANERINGS.SWF"), 2);
    EXPECT_EQ(InStr("cabCorvaneRings.swf", "cabCorvaneRings.swf"), 1);
    EXPECT_EQ(InStr("", "cabCorvaneRings.swf"), 0);
    EXPECT_EQ(Split("a file=b FILE=c", "file=").size(), 3);
    EXPECT_EQ(Trim("  x \t"), "x");
    EXPECT_EQ(Trim("   "), "");
}
