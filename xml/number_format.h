#pragma once
// Doubles in the text form of the documents: six significant digits in general notation, the
// text std::to_chars(general, 6) gives (and the classic-locale stream with its default precision),
// formed with two multiplications instead of an exact decimal expansion, and the short decimals
// such text holds read back with one multiplication or division. Header-only: it is compiled into the clients, as
// the node code is.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace xml::detail {

// Two digits at once: the text of 0 .. 99.
inline const char* two_digits(unsigned n) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  return kPairs + 2 * n;
}

// Writes at most 24 characters at `out` and returns their end.
inline char* format_six_digits(char* out, double value) {
  constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const auto exact_way = [&] { return std::to_chars(out, out + 24, value, std::chars_format::general, 6).ptr; };
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-15 && magnitude < 1e25)) return exact_way();  // zero, tiny, huge, inf, NaN
  // The decimal exponent, first from the binary one (at most one too small), so that the six
  // digits are magnitude * 10^(5 - exponent), scaled by an exact power of ten. Here every value
  // is normal, so the binary exponent is in the bits; 78913 / 2^18 is log10(2) closely enough
  // that the shift gives the floor of the product for every exponent in this range.
  const int binary_exponent = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
  int exponent = (binary_exponent * 78913) >> 18;
  const auto scaled_by = [&](int e) {
    const int k = 5 - e;
    return k >= 0 ? magnitude * kPowers[k] : magnitude / kPowers[-k];
  };
  // One rounding error of at most 2^-53 relative lies in `scaled`: a value this close to a
  // half could round either way, and the exact expansion decides. `scaled` is positive and
  // below 10^7, so truncation is its floor.
  const auto whole_of = [](double x) { return static_cast<double>(static_cast<std::int64_t>(x)); };
  const auto near_half = [&](double x) { return std::fabs(x - whole_of(x) - 0.5) < 1e-8; };
  double scaled = scaled_by(exponent);
  if (near_half(scaled)) return exact_way();
  if (scaled >= 999999.5) scaled = scaled_by(++exponent);
  const double whole = whole_of(scaled);
  const double fraction = scaled - whole;
  if (near_half(scaled) || scaled < 99999.5) return exact_way();
  auto digits = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1u : 0u);
  if (digits == 1000000u) {
    digits = 100000u;
    ++exponent;
  }
  char d[6];
  std::memcpy(d, two_digits(digits / 10000), 2);
  std::memcpy(d + 2, two_digits(digits / 100 % 100), 2);
  std::memcpy(d + 4, two_digits(digits % 100), 2);
  int significant = 6;
  while (significant > 1 && d[significant - 1] == '0') --significant;
  if (std::signbit(value)) *out++ = '-';
  if (exponent < -4 || exponent >= 6) {
    *out++ = d[0];
    if (significant > 1) *out++ = '.';
    for (int i = 1; i < significant; ++i) *out++ = d[i];
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    // Below 100 in this range of magnitudes.
    std::memcpy(out, two_digits(static_cast<unsigned>(exponent < 0 ? -exponent : exponent)), 2);
    return out + 2;
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    for (int i = 0; i < significant; ++i) *out++ = d[i];
    return out;
  }
  for (int i = 0; i <= exponent; ++i) *out++ = d[i];
  if (significant > exponent + 1) {
    *out++ = '.';
    for (int i = exponent + 1; i < significant; ++i) *out++ = d[i];
  }
  return out;
}

// Reads the whole text when it is a decimal of at most 15 digits, with or without an exponent
// ("-0.00555556", "12", "1.11111e-06"), whose scale is a power of ten from 10^-22 to 10^22: its
// digits are an exact integer and that power is exact, so the one multiplication or division
// rounds as the exact decimal value does, which is what std::from_chars gives. Anything else
// (more digits, "5.", ".5", "1e", a sign other than a leading '-' or the exponent's) answers
// false and is left to the caller.
inline bool read_short_decimal(const char* at, const char* end, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLargest = 22;
  const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  // More than 19 digits would wrap the sum; such a text is refused below all the same.
  std::uint64_t digits = 0;
  const char* first = at;
  for (; at != end && digit(*at) < 10; ++at) digits = digits * 10 + digit(*at);
  if (at == first) return false;
  int count = static_cast<int>(at - first);
  int scale = 0;
  if (at != end && *at == '.') {
    const char* decimals = ++at;
    for (; at != end && digit(*at) < 10; ++at) digits = digits * 10 + digit(*at);
    if (at == decimals) return false;
    scale = -static_cast<int>(at - decimals);
    count -= scale;
  }
  if (count > 15) return false;
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    const bool below = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) ++at;
    const char* exponent_first = at;
    int exponent = 0;
    for (; at != end && digit(*at) < 10 && at - exponent_first < 4; ++at)
      exponent = exponent * 10 + static_cast<int>(digit(*at));
    if (at == exponent_first) return false;
    scale += below ? -exponent : exponent;
  }
  if (at != end || scale < -kLargest || scale > kLargest) return false;
  const auto whole = static_cast<double>(digits);
  const double magnitude = scale < 0 ? whole / kPowers[-scale] : whole * kPowers[scale];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace xml::detail
