#pragma once
// Puts the process under a decimal-comma locale while it lives: the C++ global locale and the C
// library's, both given back afterwards. The German locale comes from scripts/install-deps.sh.
#include <clocale>
#include <locale>
#include <stdexcept>

namespace test {

class comma_locale {
 public:
  comma_locale() {
    try {
      previous_ = std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
      return;
    }
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    active_ = true;
  }
  ~comma_locale() {
    if (!active_) return;
    std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }
  comma_locale(const comma_locale&) = delete;
  comma_locale& operator=(const comma_locale&) = delete;

  // False where the machine lacks the locale; a test then skips with `missing`.
  bool active() const { return active_; }
  static constexpr const char* missing = "de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it)";

 private:
  std::locale previous_;
  bool active_ = false;
};

}  // namespace test
