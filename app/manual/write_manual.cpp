// Writes the manual: the page with the menus' command list in place of its marker.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/resources/app_resources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_manual <page.html.in> <page.html>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string page = read.str();
  const std::string marker = "@COMMAND_LIST@\n";
  const std::size_t at = page.find(marker);
  if (!in || at == std::string::npos) {
    std::cerr << argv[1] << ": no " << marker;
    return 1;
  }
  page.replace(at, marker.size(), app::ManualCommandList());
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  return out ? 0 : 1;
}
