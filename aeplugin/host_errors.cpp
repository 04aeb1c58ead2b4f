#include "aeplugin/host_errors.h"

#include <string>

#include "aeplugin/plugin_state.h"
#include "aeplugin/suite_holder.h"

namespace {

void report(const Suite<aehost::UtilitySuite3>& utility, const std::string& text) {
  check(utility->ReportInfo(plugin_state().id, text.c_str()), "reporting error");
}

}  // namespace

aehost::Err ReportHostError(const AE_Exception& e) {
  const Suite<aehost::AnsiSuite1> ansi;
  const Suite<aehost::UtilitySuite3> utility;
  std::string text;
  check(ansi->sprintf(aehost::text_into(text), "Error while %s.", e.what()), "formatting error report");
  report(utility, text);
  return e.code();
}

aehost::Err ReportException(const std::exception& e) {
  const Suite<aehost::UtilitySuite3> utility;
  report(utility, std::string("Exception: ") + e.what());
  return aehost::kGenericError;
}
