#include "platform/ui/options_dialog.h"

#include "platform/ui/data_exchange.h"
#include "platform/ui/message_box.h"  // IDOK, IDCANCEL

namespace ui {
namespace {

// Dialog units.
constexpr int margin = 7;
constexpr int row_height = 14;
constexpr int row_step = 18;
constexpr int label_width = 120;
constexpr int field_width = 110;
constexpr int button_width = 50;
constexpr int width = margin + label_width + field_width + margin;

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
