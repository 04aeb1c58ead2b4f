#include "platform/win32/command_line.h"

namespace win32 {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The backslashes starting at `at`, and the quote after them when there is one.
void read_backslashes(const std::string& line, std::size_t& at, std::string& argument, bool& quoted) {
  std::size_t count = 0;
  while (at < line.size() && line[at] == '\\') ++count, ++at;
  if (at == line.size() || line[at] != '"') {
    argument.append(count, '\\');
    return;
  }
  argument.append(count / 2, '\\');
  if (count % 2 == 1) {
    argument += '"';
  } else {
    quoted = !quoted;
  }
  ++at;
}

std::string read_program(const std::string& line, std::size_t& at) {
  std::string program;
  bool quoted = false;
  for (; at < line.size() && (quoted || !is_blank(line[at])); ++at) {
    if (line[at] == '"') {
      quoted = !quoted;
    } else {
      program += line[at];
    }
  }
  return program;
}

std::string read_argument(const std::string& line, std::size_t& at) {
  std::string argument;
  bool quoted = false;
  while (at < line.size() && (quoted || !is_blank(line[at]))) {
    if (line[at] == '\\') {
      read_backslashes(line, at, argument, quoted);
    } else if (line[at] == '"') {
      quoted = !quoted;
      ++at;
    } else {
      argument += line[at++];
    }
  }
  return argument;
}

void skip_blanks(const std::string& line, std::size_t& at) {
  while (at < line.size() && is_blank(line[at])) ++at;
}

}  // namespace

std::vector<std::string> split_command_line(const std::string& line) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  skip_blanks(line, at);
  if (at == line.size()) return arguments;
  arguments.push_back(read_program(line, at));
  for (skip_blanks(line, at); at < line.size(); skip_blanks(line, at)) {
    arguments.push_back(read_argument(line, at));
  }
  return arguments;
}

}  // namespace win32
