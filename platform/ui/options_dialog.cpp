#include "platform/ui/options_dialog.h"

#include <algorithm>

#include "platform/ui/data_exchange.h"
#include "platform/ui/message_box.h"  // IDOK, IDCANCEL

namespace ui {
namespace {

// Dialog units.
constexpr int margin = 7;
constexpr int row_height = 14;
constexpr int row_step = 18;
constexpr int narrowest_label = 120;
constexpr int widest_label = 320;
constexpr int char_width = 4;  // an average character is four dialog units wide
constexpr int field_width = 110;
constexpr int button_width = 50;

// Wide enough for the longest label on one line, within limits.
int label_width_of(const std::vector<OptionRow>& rows) {
  std::size_t longest = 0;
  for (const OptionRow& row : rows)
    if (row.kind != OptionRow::Kind::check) longest = std::max(longest, row.label.size());
  return std::clamp(static_cast<int>(longest) * char_width + 8, narrowest_label, widest_label);
}

DialogItemType field_type(OptionRow::Kind kind) {
  switch (kind) {
    case OptionRow::Kind::integer:
    case OptionRow::Kind::text:
      break;
    case OptionRow::Kind::choice:
      return DialogItemType::choice;
    case OptionRow::Kind::check:
      return DialogItemType::check_box;
  }
  return DialogItemType::edit;
}

DialogTemplate layout_of(const std::string& title, const std::vector<OptionRow>& rows) {
  const int label_width = label_width_of(rows);
  const int width = margin + label_width + field_width + margin;
  DialogTemplate layout;
  layout.caption = title;
  layout.cx = width;
  int y = margin;
  for (unsigned i = 0; i < rows.size(); ++i, y += row_step) {
    const OptionRow& row = rows[i];
    const unsigned field = OptionsDialog::FirstRowId + i;
    if (row.kind == OptionRow::Kind::check) {
      layout.items.push_back({DialogItemType::check_box, field, row.label, margin, y, label_width + field_width, row_height, WS_TABSTOP});
      continue;
    }
    layout.items.push_back({DialogItemType::text, OptionsDialog::FirstLabelId + i, row.label, margin, y + 2, label_width - 4, row_height - 2, 0});
    layout.items.push_back({field_type(row.kind), field, {}, margin + label_width, y, field_width, row_height, WS_TABSTOP});
  }
  y += margin;
  layout.items.push_back({DialogItemType::button, IDOK, "OK", width - margin - 2 * button_width - 4, y, button_width, row_height,
                          WS_TABSTOP | BS_DEFPUSHBUTTON});
  layout.items.push_back({DialogItemType::button, IDCANCEL, "Cancel", width - margin - button_width, y, button_width, row_height, WS_TABSTOP});
  layout.cy = y + row_height + margin;
  return layout;
}

}  // namespace

OptionsDialog::OptionsDialog(const std::string& title, std::vector<OptionRow> rows)
    : Dialog(layout_of(title, rows)), rows_(std::move(rows)) {}

bool OptionsDialog::OnInitDialog() {
  for (unsigned i = 0; i < rows_.size(); ++i)
    for (const std::string& word : rows_[i].choices) AddChoice(FirstRowId + i, word);
  return Dialog::OnInitDialog();
}

void OptionsDialog::DoDataExchange(DataExchange& exchange) {
  for (unsigned i = 0; i < rows_.size(); ++i) {
    OptionRow& row = rows_[i];
    const unsigned id = FirstRowId + i;
    switch (row.kind) {
      case OptionRow::Kind::integer:
        exchange.IntRange(id, row.number, row.minimum, row.maximum);
        break;
      case OptionRow::Kind::choice:
        exchange.Choice(id, row.number);
        break;
      case OptionRow::Kind::check:
        exchange.Check(id, row.checked);
        break;
      case OptionRow::Kind::text:
        exchange.Text(id, row.text);
        break;
    }
  }
}

}  // namespace ui
