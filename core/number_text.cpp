#include "core/number_text.h"

#include <locale>
#include <sstream>

template <class T>
std::optional<LeadingNumber<T>> ReadLeadingNumber(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  LeadingNumber<T> number;
  if (!(in >> number.value)) return std::nullopt;
  if (!in.eof()) number.rest = text.substr(static_cast<std::size_t>(in.tellg()));
  return number;
}

template <class T>
std::optional<T> ReadWholeNumber(const std::string& text) {
  const std::optional<LeadingNumber<T>> number = ReadLeadingNumber<T>(text);
  if (!number || !number->rest.empty()) return std::nullopt;
  return number->value;
}

template std::optional<LeadingNumber<int>> ReadLeadingNumber<int>(const std::string&);
template std::optional<LeadingNumber<float>> ReadLeadingNumber<float>(const std::string&);
template std::optional<LeadingNumber<double>> ReadLeadingNumber<double>(const std::string&);
template std::optional<int> ReadWholeNumber<int>(const std::string&);
template std::optional<float> ReadWholeNumber<float>(const std::string&);
template std::optional<double> ReadWholeNumber<double>(const std::string&);
