#include "platform/ui/data_exchange.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

namespace ui {
namespace {

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<int> ParseDialogInt(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end || std::isdigit(static_cast<unsigned char>(text[begin])) == 0) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, magnitude, 10);
  if (error != std::errc() || stop != text.data() + end) return std::nullopt;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
}

void DataExchange::Int(unsigned id, int& value) {
  if (failed_) return;
  if (!saving_) return dialog_.SetDlgItemText(id, std::to_string(value));
  const auto parsed = ParseDialogInt(dialog_.GetDlgItemText(id));
  if (!parsed) return fail(id, "Please enter an integer.");
  value = *parsed;
}

void DataExchange::IntRange(unsigned id, int& value, int minimum, int maximum) {
  int taken = value;
  Int(id, taken);
  if (failed_ || !saving_) return;
  if (taken < minimum || taken > maximum)
    return fail(id, "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".");
  value = taken;
}

void DataExchange::Choice(unsigned id, int& index) {
  if (failed_) return;
  if (saving_)
    index = dialog_.GetChoice(id);
  else
    dialog_.SetChoice(id, index);
}

void DataExchange::Text(unsigned id, std::string& value) {
  if (failed_) return;
  if (saving_)
    value = dialog_.GetDlgItemText(id);
  else
    dialog_.SetDlgItemText(id, value);
}

void DataExchange::Check(unsigned id, bool& value) {
  if (failed_) return;
  if (saving_)
    value = dialog_.IsDlgButtonChecked(id);
  else
    dialog_.CheckDlgButton(id, value);
}

void DataExchange::fail(unsigned id, const std::string& warning) {
  failed_ = true;
  MessageBox(warning, BoxButtons::ok, BoxIcon::warning, {}, dialog_.id());
  dialog_.FocusItem(id);
}

}  // namespace ui
