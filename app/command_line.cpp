#include "app/command_line.h"

void TWCommandLineInfo::ParseParam(const std::string& text, bool is_switch, bool) {
  if (!is_switch) {
    path = text;
  } else if (text == "reg") {
    reg = true;
  } else if (text == "unreg") {
    unreg = true;
  }
}

TWCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments) {
  TWCommandLineInfo info;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool is_switch = !a.empty() && (a[0] == '-' || (a[0] == '/' && a.find('/', 1) == std::string::npos));
    info.ParseParam(is_switch ? a.substr(1) : a, is_switch, i + 1 == arguments.size());
  }
  return info;
}
