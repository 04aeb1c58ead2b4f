#include "app/percent_text.h"

#include <cmath>

#include "core/number_text.h"

std::optional<double> ParsePercent(const std::string& text) {
  const std::optional<LeadingNumber<double>> number = ReadLeadingNumber<double>(text);
  if (!number || !std::isfinite(number->value)) return std::nullopt;
  const std::string& rest = number->rest;
  if (rest.empty()) return number->value;
  // Blanks alone after the number are no "%" word.
  const std::size_t word = rest.find_first_not_of(" \t\n\v\f\r");
  if (word == std::string::npos || rest.compare(word, std::string::npos, "%") != 0) return std::nullopt;
  return number->value;
}
