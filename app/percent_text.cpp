#include "app/percent_text.h"

#include <cmath>
#include <locale>
#include <sstream>

std::optional<double> ParsePercent(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double number = 0;
  if (!(in >> number) || !std::isfinite(number)) return std::nullopt;
  if (in.peek() == std::char_traits<char>::eof()) return number;
  std::string word;
  if (!(in >> word) || word != "%" || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return number;
}
