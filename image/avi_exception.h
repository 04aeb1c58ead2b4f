#pragma once
// The one failure type of AVI writing: a fixed text, returned by what().

#include <exception>

namespace img::avi {

class exception : public std::exception {
 public:
  explicit exception(const char* fixed_text) noexcept : text(fixed_text) {}
  const char* what() const noexcept override { return text; }

  const char* text;
};

}  // namespace img::avi
