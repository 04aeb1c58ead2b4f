// The short way to six digits against the standard library's exact expansion, over the values
// where a shortcut goes wrong first: rounding boundaries, powers of ten, every magnitude.
#include "xml/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string exact(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

std::string quick(double value) {
  char text[32];
  return std::string(text, xml::detail::format_six_digits(text, value));
}

TEST(NumberFormat, WritesWhatTheExactExpansionWrites) {
  std::vector<double> values = {0.0,     -0.0,      1.0,        -1.0,     0.5,       1e-5,     1e-4,    0.0001234565,
                                123456.5, 1234565.0, 999999.5,   999999.4, 9999995.0, 99999.95, 100000.0, 1e6,
                                1e15,     1e-15,     1e25,       1e-16,    1e300,     5e-324,   0.1,     0.3,
                                2.5,      1.000005,  1.0000049999, 3.14159265358979};
  for (double limit : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                       std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    values.push_back(limit);
  for (int e = -20; e <= 30; ++e) {
    const double p = std::pow(10.0, e);
    for (double m : {1.0, 9.999995, 9.999994999, 1.000005, 1.0000050001, 5.0, 2.345675, 9.99999})
      for (double v : {m * p, std::nextafter(m * p, 0.0), std::nextafter(m * p, 1e308)}) values.push_back(v);
  }
  // The motion a tracker stores: small steps on 1 and on growing offsets.
  for (int k = 0; k < 20000; ++k) {
    const double t = k * 0.001 + k % 100;
    values.insert(values.end(), {t, -t / 3, 1 + t / 7e4, t / 9e5, 1 - t / 7e4});
  }
  std::mt19937_64 random(47);
  std::uniform_real_distribution<double> exponent(-18, 28), mantissa(1, 10);
  for (int i = 0; i < 200000; ++i) values.push_back(mantissa(random) * std::pow(10.0, std::floor(exponent(random))));
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t b = bits(random);
    double v;
    std::memcpy(&v, &b, sizeof v);
    values.push_back(v);
  }
  int differing = 0;
  for (double v : values) {
    if (quick(v) != exact(v) && ++differing <= 10) ADD_FAILURE() << exact(v) << " written as " << quick(v);
  }
  EXPECT_EQ(differing, 0);
}

// The short decimals the reader takes are read to the bit as std::from_chars reads them: the
// texts the writer makes, decimals of every length and place of the point with and without an
// exponent, and the forms that are left to the caller.
TEST(NumberFormat, ReadsShortDecimalsAsTheExactReadingDoes) {
  std::vector<std::string> texts = {"0",    "-0",      "007",    "5.",     ".5",      "1.",       "-",
                                    "",     "1e5",     "+1",     "1.2.3",  "-.5",     "--1",      "1-",
                                    " 1",   "999999999999999",   "9999999999999999",  "0.000000000000001",
                                    "-0.00555556",       "123456.789012345",  "1e",    "1e+",      "1e-",
                                    "1E5",  "1e+05",   "1e-06",  "-0e5",   "1.5e-3",  "5.e3",     ".5e3",
                                    "1e22", "1e23",    "1e-22",  "1e-23",  "9.99999999999999e22", "1e0022",
                                    "1e00022", "1e5.",  "1e5e5",  "1e--5",  "1e+-5",   "1e 5",     "1.1111e-06 ",
                                    "999999999999999e-22", "0.000000000000001e-7"};
  std::mt19937_64 random(4747);
  std::uniform_int_distribution<int> length(1, 17), digit(0, 9), coin(0, 1), exponent(-30, 30);
  for (int i = 0; i < 300000; ++i) {
    std::string text = coin(random) ? "-" : "";
    const int n = length(random);
    const int point = std::uniform_int_distribution<int>(0, n)(random);
    for (int k = 0; k < n; ++k) {
      if (k == point && k > 0) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    // Appended piece by piece: "literal" + std::string raises a false -Wrestrict at -O3.
    if (i % 3 == 0) text.append(coin(random) ? "e" : "E").append(std::to_string(exponent(random)));
    if (i % 3 == 1) text.append("e+0").append(std::to_string(exponent(random) / 3 + 10));
    texts.push_back(text);
  }
  for (int k = 0; k < 20000; ++k) {
    const double t = k * 0.001 + k % 100;
    for (double v : {t, -t / 3, 1 + t / 7e4, t / 9e5, 1 - t / 7e4}) texts.push_back(quick(v));
  }
  int differing = 0;
  for (const std::string& text : texts) {
    double read = 0;
    if (!xml::detail::read_short_decimal(text.data(), text.data() + text.size(), read)) continue;
    double exact = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
    const bool same = error == std::errc() && stop == text.data() + text.size() &&
                      std::memcmp(&read, &exact, sizeof read) == 0;
    if (!same && ++differing <= 10) ADD_FAILURE() << text << " read as " << read << ", exactly " << exact;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
