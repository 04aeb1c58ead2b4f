#include "aeplugin/app_window.h"

#include <string>
#include <string_view>

#include "aeplugin/suite_holder.h"
#include "core/exception.h"

namespace {

constexpr std::string_view kAppTitle = "Tarnwick";

struct Search {
  const aehost::WindowSuite1* windows = nullptr;
  aehost::WindowH found = nullptr;
  aehost::Err error = aehost::kNoError;
};

bool visit(void* context, aehost::WindowH window) {
  auto& search = *static_cast<Search*>(context);
  std::string title;
  search.error = search.windows->GetWindowTitle(window, aehost::text_into(title));
  if (search.error != aehost::kNoError) return false;
  if (title.size() >= kAppTitle.size() && title.compare(title.size() - kAppTitle.size(), kAppTitle.size(), kAppTitle) == 0) {
    search.found = window;
    return false;
  }
  return true;
}

}  // namespace

// The window suite's codes are system error codes.
aehost::WindowH FindAppWindow() {
  const Suite<aehost::WindowSuite1> windows;
  Search search;
  search.windows = windows.operator->();
  aehost::Err result = windows->EnumTopLevelWindows(visit, &search);
  if (result == aehost::kNoError) result = search.error;
  if (result != aehost::kNoError && search.found == nullptr) throw xtd::exception(Win32Error("EnumWindows", result));
  return search.found;
}

bool IsAppRunning() { return FindAppWindow() != nullptr; }

void SwitchToApp() {
  const aehost::WindowH window = FindAppWindow();
  if (window == nullptr) return;
  const Suite<aehost::WindowSuite1> windows;
  if (const aehost::Err result = windows->BringWindowToTop(window); result != aehost::kNoError)
    throw xtd::exception(Win32Error("BringWindowToTop", result));
}
