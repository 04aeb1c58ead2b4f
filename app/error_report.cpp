#include "app/error_report.h"

std::string OperationStack::ErrorMessage(const std::string& text) {
  std::string message = "Error while ";
  if (names_.empty()) {
    message += "performing general operation:\n";
  } else {
    message += names_.back() + ":\n";
    names_.clear();
  }
  message += text;
  if (message.back() != '\n') message += '.';
  return message;
}
