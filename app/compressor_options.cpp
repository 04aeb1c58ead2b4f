#include "app/compressor_options.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/number_text.h"
#include "platform/ui/message_box.h"  // IDOK
#include "platform/ui/options_dialog.h"

namespace {

// The dialog's number fields hold ints; an encoder's wider limits are cut to them.
int to_int(double value) {
  constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, low, high));
}

// A text that is no number (an encoder's default left empty) starts the field at its minimum.
int number_of(const vfw::option& o) {
  const std::optional<LeadingNumber<int>> number = ReadLeadingNumber<int>(o.value);
  return std::clamp(number ? number->value : to_int(o.minimum), to_int(o.minimum), to_int(o.maximum));
}

// The codec library's description of the option, with the name it goes by beside it.
std::string label_of(const vfw::option& o) { return o.help.empty() ? o.name : o.help + " (" + o.name + ")"; }

ui::OptionRow row_of(const vfw::option& o) {
  ui::OptionRow row;
  row.label = label_of(o);
  switch (o.type) {
    case vfw::option::kind::integer:
      row.kind = ui::OptionRow::Kind::integer;
      row.minimum = to_int(o.minimum);
      row.maximum = to_int(o.maximum);
      row.number = number_of(o);
      break;
    case vfw::option::kind::choice: {
      row.kind = ui::OptionRow::Kind::choice;
      row.choices = o.choices;
      const auto found = std::find(o.choices.begin(), o.choices.end(), o.value);
      row.number = found == o.choices.end() ? -1 : static_cast<int>(found - o.choices.begin());
      break;
    }
    case vfw::option::kind::real:
    case vfw::option::kind::text:
      row.kind = ui::OptionRow::Kind::text;
      row.text = o.value;
      break;
  }
  return row;
}

// A choice left without a chosen word keeps the value it had.
void take_value(vfw::option& o, const ui::OptionRow& row) {
  switch (row.kind) {
    case ui::OptionRow::Kind::integer:
      o.value = std::to_string(row.number);
      break;
    case ui::OptionRow::Kind::choice:
      if (row.number >= 0 && row.number < static_cast<int>(o.choices.size())) o.value = o.choices[row.number];
      break;
    case ui::OptionRow::Kind::check:
      break;
    case ui::OptionRow::Kind::text:
      o.value = row.text;
      break;
  }
}

}  // namespace

bool CompressorOptions::edit(std::vector<vfw::option>& options) {
  std::vector<ui::OptionRow> rows;
  for (const vfw::option& o : options) rows.push_back(row_of(o));
  ui::OptionsDialog dialog(title_, std::move(rows));
  if (dialog.DoModal() != ui::IDOK) return false;
  for (std::size_t i = 0; i < options.size(); ++i) take_value(options[i], dialog.rows()[i]);
  return true;
}
