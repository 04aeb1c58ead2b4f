#pragma once
// A dialog of settings built at run time, one row each: a number within a range, a choice of
// words, a check box or a text. Compressors show their options in it.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/export.h"

namespace ui {

struct OptionRow {
  enum class Kind { integer, choice, check, text };
  Kind kind = Kind::integer;
  std::string label;
  int minimum = 0;  // integer
  int maximum = 0;
  std::vector<std::string> choices;  // choice
  int number = 0;        // integer: the value; choice: the index of the chosen word
  bool checked = false;  // check
  std::string text;      // text
};

class TWUI_API OptionsDialog : public Dialog {
 public:
  // Row i is item FirstRowId + i, its label FirstLabelId + i; OK and Cancel below the rows.
  static constexpr unsigned FirstRowId = 1000;
  static constexpr unsigned FirstLabelId = 2000;

  OptionsDialog(const std::string& title, std::vector<OptionRow> rows);
  // After OK, the values given.
  [[nodiscard]] const std::vector<OptionRow>& rows() const { return rows_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

 private:
  std::vector<OptionRow> rows_;
};

}  // namespace ui
