#include "model/internal/property_text.h"

#include <cstdint>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/number_text.h"

namespace {

template <class T>
std::string Format(T value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

template <class T>
T ReadWhole(const std::string& text) {
  const std::optional<T> value = ReadWholeNumber<T>(text);
  if (!value) throw std::runtime_error("Invalid property value");
  return *value;
}

}  // namespace

std::string FormatPropertyValue(unsigned int value) { return Format(value); }
std::string FormatPropertyValue(int value) { return Format(value); }
std::string FormatPropertyValue(float value) { return Format(static_cast<double>(value)); }
std::string FormatPropertyValue(double value) { return Format(value); }

template <>
int ParsePropertyValue<int>(const std::string& text) {
  return ReadWhole<std::int32_t>(text);
}

template <>
unsigned int ParsePropertyValue<unsigned int>(const std::string& text) {
  const std::int32_t value = ReadWhole<std::int32_t>(text);
  if (value < 0) throw std::runtime_error("Invalid property value");
  return static_cast<unsigned int>(value);
}

template <>
float ParsePropertyValue<float>(const std::string& text) {
  return ReadWhole<float>(text);
}

template <>
double ParsePropertyValue<double>(const std::string& text) {
  return ReadWhole<double>(text);
}
