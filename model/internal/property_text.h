#pragma once
// The texts of the text-edit property controls: written and read in the classic locale whatever
// the user's locale is.
#include <string>

// Decimal integers; floating-point values as a double in the stream's default format (at most
// six significant digits, an exponent when needed).
std::string FormatPropertyValue(unsigned int value);
std::string FormatPropertyValue(int value);
std::string FormatPropertyValue(float value);
std::string FormatPropertyValue(double value);

// The whole text must be one value of the type: leading white space is skipped, nothing may
// follow. Integers are read as signed 32-bit numbers, and an unsigned one must not be negative.
// Anything else throws std::runtime_error "Invalid property value".
template <class T>
T ParsePropertyValue(const std::string& text);
