#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "calc/numfield.h"
#include "tests/support.h"

class FormatValueTest : public ProgramTest {};

TEST_F(FormatValueTest, WritesTheFieldTextOrRng) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int width;
        const char* text;
    } cases[] = {
        {0.0f, 7, "N/A"},
        // Fixed form: precision is what the width leaves after the integer digits.
        {1234.5678f, 7, "1234.57"},
        {0.5f, 8, "0.500000"},
        {0.05f, 8, "0.050000"}, // precision held to width - 2
        {0.00002f, 8, "0.000020"}, // just above the exponent form
        {12345678.0f, 8, "12345678"},
        {12345678.0f, 9, " 12345678"}, // no decimals: padded on the left
        {99999992.0f, 8, "99999992"},  // just below the exponent form
        {-12.5f, 7, "-12.500"},
        {-40.0f, 6, "-40.00"},
        {-0.000002f, 8, "-0.00000"}, // negatives never take the exponent form
        // Rounding correction: printed 10.00000 first, one decimal dropped.
        {9.99996f, 7, "9.99996"},
        {9.999996f, 7, "10.0000"},
        {-9.999996f, 7, "-10.000"},
        // Rounding adds a digit with no decimal left to drop: the text stays if it fits.
        {99999.6f, 6, "100000"},
        // Exponent form, three exponent digits and explicit sign.
        {123456789.0f, 8, "1.2E+008"},
        {123456789.0f, 10, "1.2E+008"},
        {123456789.0f, 7, " 1E+008"},
        {100000000.0f, 8, "  1E+008"},
        {0.000002f, 8, "  2E-006"},
        {0.000002f, 7, " 2E-006"},
        {0.000009f, 8, "  9E-006"},
        {1e-30f, 8, "  1E-030"},
        // Does not fit.
        {123456789.0f, 6, "RNG"},
        {0.000002f, 6, "RNG"},
        {12345678.0f, 7, "RNG"},
        {99999.6f, 5, "RNG"},
        {-123456789.0f, 8, "RNG"},
        {kNaN, 8, "RNG"},
        {kInf, 8, "RNG"},
        {-kInf, 8, "RNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " in width " << c.width);
        reset_program_state();
        std::string blank_line = screen_span(25, 1, 74);
        char text[40];
        std::memset(text, 'x', sizeof text);
        bool fits = format_value(c.value, text, c.width);
        EXPECT_STREQ(text, c.text);
        for (int i = c.width + 1; i < 40; ++i) ASSERT_EQ(text[i], 'x') << "written at " << i;
        EXPECT_EQ(fits, std::strcmp(c.text, "RNG") != 0);
        // The range error is the caller's to show: the CSV and the sheet call this too.
        EXPECT_EQ(screen_span(25, 1, 74), blank_line);
    }
}

TEST_F(FormatValueTest, ClearsTheOldTextAndReadsBack) {
    char text[9] = "12345678";
    format_value(0.0f, text, 8);
    EXPECT_EQ(std::string(text, 9), std::string("N/A\0\0\0\0\0\0", 9));
    EXPECT_EQ(field_value(text), 0.0);
    format_value(-2.5f, text, 8);
    EXPECT_EQ(field_value(text), -2.5);

    format_value(0.000002f, text, 8);
    EXPECT_NEAR(field_value(text), 0.000002, 1e-12);
    format_value(123456789.0f, text, 8);
    EXPECT_EQ(field_value(text), 1.2e8);
}

TEST(FieldValue, ReadsTheLeadingDecimalNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0.0},
        {"N/A", 0.0},
        {"  N/A  ", 0.0},
        {"RNG", 0.0},
        {"12.5 psi", 12.5},
        {"  -40.00", -40.0},
        {"+.5", 0.5},
        {"1.2E+008", 1.2e8},
        {"  2E-006", 2e-6},
        {"3.5e2", 350.0},
        {"7E", 7.0},      // an exponent without digits is not part of the number
        {"1,5", 1.0},     // a comma ends the number
        {"0x10", 0.0},    // decimal only
        {"inf", 0.0},
        {"nan", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"1E-999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(field_value(c.text), c.value);
    }
    EXPECT_EQ(field_value("1E999"), HUGE_VAL);
    EXPECT_EQ(field_value("-1E999"), -HUGE_VAL);
}

TEST(Numfield, SensorSizeFromModelText) {
    struct Case {
        const char* model;
        int index;
    } cases[] = {
        {"QA01-05-V", 0},
        {"QA01-10-H", 1},
        {"QA01-15-V", 2},
        {"QA01 15", 2},   // blanks separate too
        {"QA01--10", 1},  // empty tokens do not count
        {"QA01-20-H", 3}, // not a sensor size
        {"QA01-V", -1},   // no digits in the size token
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(sensor_size_from_model(c.model), c.index);
    }
    for (const char* model : {"QA01", "", "  - ", "QA01-"}) {
        SCOPED_TRACE(model);
        int index = sensor_size_from_model(model);
        EXPECT_TRUE(index < 0 || index > 2) << index;
    }
}
