#pragma once
// The program's command line: the switches "reg" and "unreg" and the path of a file to open.
#include <string>
#include <vector>

struct TWCommandLineInfo {
  std::string path;  // the last argument that is not a switch
  bool reg = false;
  bool unreg = false;

  // One argument; a switch comes without its leading "/" or "-". Switches compare exactly.
  void ParseParam(const std::string& text, bool is_switch, bool is_last);
};

// The arguments after the program's name. "-x" is a switch, and so is "/x" when it holds no
// further "/": paths here begin with "/" too ("/reg" is a switch, "/home/u/a.twp" a path).
TWCommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);
