// Number texts parse and format exactly as C's atoi/atof/printf do in the C locale, and
// FormatGeneral as Delphi's FloatToStr, whatever locale the process has set.
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <limits>
#include <string>

using namespace platform::text;

namespace {

// Switches the whole process to a locale for one test and back afterwards.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : previous(std::setlocale(LC_ALL, nullptr))
    {
        active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    [[nodiscard]] bool ok() const { return active; }

private:
    std::string previous;
    bool active = false;
};

std::string Printf(const char* format, double value)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

const double kSamples[] = {0.0, -0.0, 1.0, -1.5, 0.1, 2.675, 0.125, 1234567.0, 100000.0, 1e-5, 0.0001,
                           123456.789, 1e20, -3.25e-7, 1.0 / 3.0, 1e300};

}  // namespace

TEST(Numbers, ParseIntHasAtoiSemantics)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"  -12abc", -12}, {"+7", 7}, {"\t\n42", 42}, {"1e3", 1}, {"", 0}, {"abc", 0}, {"0x10", 0},
        {"- 5", 0}, {"+-5", 0}, {"007", 7}, {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"99999999999999999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt(c.text), c.value);
    }
}

// Hexadecimal follows C99/glibc atof ("0x10" is 16), not the digits-only reading of older runtimes.
TEST(Numbers, ParseDoubleHasAtofSemantics)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1e3", 1000}, {"  -1.5xyz", -1.5}, {"", 0}, {"abc", 0}, {".5", 0.5}, {"5.", 5}, {"0x10", 16},
        {"1,5", 1}, {"+2.5E-1", 0.25}, {"1e", 1}, {"1e400", HUGE_VAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.value);
    }
    EXPECT_TRUE(std::isnan(ParseDouble("nan")));
    EXPECT_EQ(ParseDouble(std::string_view("12345", 2)), 12);  // a view is read only up to its end
}

// Plain decimals take a faster road than strtod; they must land on the very same double, rounding
// edges, signed zero and out-of-range values included.
TEST(Numbers, ParseDoubleMatchesStrtodBitForBit)
{
    const char* const texts[] = {"0.1", "-0", "-0.0e5", "9007199254740993", "2.2250738585072011e-308",
                                 "4.9e-324", "1e-400", "-1e400", "123456789012345678901234567890.5",
                                 "1.5e+3", "7e-5x", "0X1p3", "-0x10", "00012", "1.7976931348623157e308",
                                 "0.30000000000000004", "5e-324", "-12.345678901234567"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const double expected = std::strtod(text, nullptr);
        const double parsed = ParseDouble(text);
        EXPECT_EQ(std::memcmp(&expected, &parsed, sizeof parsed), 0) << parsed << " vs " << expected;
    }
}

TEST(Numbers, StrictParsingWantsOneWholeNumber)
{
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    const IntCase ints[] = {
        {" 42 ", true, 42}, {"+42", true, 42}, {"-42", true, -42}, {"42x", false, 0}, {"", false, 0},
        {"+-1", false, 0}, {"2147483648", false, 0}, {"1.0", false, 0}, {"4 2", false, 0},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        int value = -1;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : -1);
    }

    struct DoubleCase {
        const char* text;
        bool ok;
        double value;
    };
    const DoubleCase doubles[] = {
        {" 1.5 ", true, 1.5}, {"1e3", true, 1000}, {"-.5", true, -0.5}, {"1.5x", false, 0}, {"", false, 0},
        {".", false, 0}, {"1,5", false, 0}, {"inf", false, 0}, {"nan", false, 0}, {"1e400", false, 0},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(TryParseDouble(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : -1);
    }
}

TEST(Numbers, FormatsMatchPrintfInTheCLocale)
{
    for (double v : kSamples) {
        SCOPED_TRACE(v);
        EXPECT_EQ(FormatG(v), Printf("%g", v));
        EXPECT_EQ(FormatF(v), Printf("%f", v));
        EXPECT_EQ(FormatFixed(v, 0), Printf("%.0f", v));
        EXPECT_EQ(FormatFixed(v, 2), Printf("%.2f", v));
        EXPECT_EQ(FormatFixed(v, 17), Printf("%.17f", v));
    }
    EXPECT_EQ(FormatFixed(1.25, -3), "1");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(LLONG_MIN), "-9223372036854775808");
}

TEST(Numbers, FormatGeneralIsDelphiFloatToStr)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1234.5, "1234.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1234567890.123456789, "1234567890.12346"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "1E15"},  // rounds up to 16 integer digits
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {1e100, "1E100"},
        {-2.5e300, "-2.5E300"},
        {0.0001, "0.0001"},  // Delphi's switch is at 1E-4, not at the 1E-5 its help names
        {0.000123, "0.000123"},
        {0.00001, "1E-5"},
        {4.42615029219009e-5, "4.42615029219009E-5"},
        {1.5e-7, "1.5E-7"},
        {-1e-100, "-1E-100"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {HUGE_VAL, "INF"},
        {-HUGE_VAL, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGeneral(c.value), c.text);
    }
}

TEST(Numbers, DecimalCommaLocaleChangesNothing)
{
    const ScopedLocale german("de_DE.UTF-8");
    if (!german.ok()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ASSERT_EQ(Printf("%g", 1.5), "1,5");  // the locale really is in force

    EXPECT_EQ(FormatG(1.5), "1.5");
    EXPECT_EQ(FormatF(1.5), "1.500000");
    EXPECT_EQ(FormatFixed(-2.25, 1), "-2.2");
    EXPECT_EQ(FormatGeneral(1234.5), "1234.5");
    EXPECT_EQ(FormatGeneral(1.5e-7), "1.5E-7");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble("1,5"), 1);
    double value = 0;
    EXPECT_TRUE(TryParseDouble("2.75", value));
    EXPECT_EQ(value, 2.75);
    EXPECT_FALSE(TryParseDouble("2,75", value));
    EXPECT_EQ(ParseInt("1.234"), 1);
}
