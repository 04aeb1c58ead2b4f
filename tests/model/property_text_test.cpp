#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "model/internal/property_text.h"
#include "tests/core/comma_locale.h"

namespace {

// The parse of a text, or nothing when the text is refused with the system's message.
template <class T>
std::optional<T> Parsed(const std::string& text) {
  try {
    return ParsePropertyValue<T>(text);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid property value");
    return std::nullopt;
  }
}

template <class T>
struct text_case {
  const char* text;
  std::optional<T> value;
};

template <class T>
void ExpectParses(std::initializer_list<text_case<T>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(Parsed<T>(c.text), c.value);
  }
}

TEST(PropertyText, IntegersAreWholeSigned32BitNumbers) {
  ExpectParses<int>({{"12", 12}, {" 12", 12}, {"\t+12", 12}, {"-3", -3}, {"12 ", {}}, {"12a", {}},
                     {"", {}}, {" ", {}}, {"1.5", {}}, {"0x10", {}}, {"2147483647", 2147483647},
                     {"-2147483648", -2147483647 - 1}, {"2147483648", {}}, {"-2147483649", {}}});
}

TEST(PropertyText, UnsignedIntegersAreReadSignedAndMustNotBeNegative) {
  ExpectParses<unsigned int>({{"12", 12u}, {" 12", 12u}, {"0", 0u}, {"-0", 0u}, {"-3", {}}, {"12 ", {}},
                              {"", {}}, {"2147483647", 2147483647u}, {"2147483648", {}}, {"4294967295", {}}});
}

TEST(PropertyText, FloatingPointInTheStreamSyntax) {
  ExpectParses<double>({{"0.3", 0.3}, {" 1e3", 1000.0}, {"-2.5E-1", -0.25}, {".5", 0.5}, {"0,3", {}},
                        {"1e999", {}}, {"nan", {}}, {"inf", {}}, {"3 ", {}}, {"", {}}});
  ExpectParses<float>({{"0.3", 0.3f}, {"1e38", 1e38f}, {"1e39", {}}, {"12a", {}}});
}

TEST(PropertyText, ShownWithSixSignificantDigits) {
  EXPECT_EQ(FormatPropertyValue(4000000000u), "4000000000");
  EXPECT_EQ(FormatPropertyValue(-1234567), "-1234567");
  EXPECT_EQ(FormatPropertyValue(0.3f), "0.3");  // the float widened to double, then rounded
  EXPECT_EQ(FormatPropertyValue(1234567.0), "1.23457e+06");
  EXPECT_EQ(FormatPropertyValue(0.0001234567), "0.000123457");
  EXPECT_EQ(FormatPropertyValue(2.0), "2");
}

// The user's locale may write a decimal comma and group thousands; the controls do neither.
TEST(PropertyText, TheUsersLocaleChangesNothing) {
  std::string shown, large;
  std::optional<double> point, comma;
  {
    const test::comma_locale german;
    if (!german.active()) GTEST_SKIP() << german.missing;
    shown = FormatPropertyValue(1.5);
    large = FormatPropertyValue(1234567);
    point = Parsed<double>("2.25");
    comma = Parsed<double>("2,25");
  }
  EXPECT_EQ(shown, "1.5");
  EXPECT_EQ(large, "1234567");
  EXPECT_EQ(point, 2.25);
  EXPECT_EQ(comma, std::nullopt);
}

}  // namespace
