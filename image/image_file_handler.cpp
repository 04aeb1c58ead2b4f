#include "image/image_file_handler.h"

#include <algorithm>

#include "image/ascii_case.h"

std::string ImageFileHandler::Filter() const {
  std::vector<std::string> list;
  GetExtensions(list);
  return make_extension_filter(list);
}

bool extension_list_contains(const std::vector<std::string>& list, const std::string& extension) {
  return std::find(list.begin(), list.end(), img::ascii_upper(extension)) != list.end();
}

std::string make_extension_filter(const std::vector<std::string>& list) {
  std::string filter;
  for (const std::string& extension : list) {
    if (!filter.empty()) filter += ';';
    filter += "*." + extension;
  }
  return filter;
}
