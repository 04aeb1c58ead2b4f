#pragma once
// The names of the long operations under way, innermost last, and the text of the one box in
// which the loop reports what escaped a command or a posted message.
#include <string>
#include <vector>

class OperationStack {
 public:
  // At the start of an operation, before anything that can fail.
  void Push(const std::string& name) { names_.push_back(name); }
  // When the operation ends without an exception, however it ends.
  void Pop() {
    if (!names_.empty()) names_.pop_back();
  }
  [[nodiscard]] const std::vector<std::string>& names() const { return names_; }

  // "Error while <innermost operation>:\n<text>", with a period unless the text ends a line.
  // The operations that failed are gone afterwards: the stack is emptied.
  std::string ErrorMessage(const std::string& text);

 private:
  std::vector<std::string> names_;
};
