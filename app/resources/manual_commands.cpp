// The manual's command list: a table per menu, built from the command table as the menus are.
#include <string>

#include "app/resources/app_resources.h"
#include "app/resources/internal/command_table.h"

namespace app {
namespace {

std::string plain(const char* text) {
  std::string s = text;
  std::erase(s, '&');
  return s;
}

std::string html(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void add_row(std::string& out, const std::string& name, const char* keys, const char* what) {
  out += "<tr><td>" + html(name) + "</td><td>" + html(keys != nullptr ? keys : "") + "</td><td>" +
         html(what != nullptr ? what : "") + "</td></tr>\n";
}

// A popup's items, their names led by the popups they sit in ("Render > Composition...").
void add_rows(std::string& out, const std::vector<Command>& rows, const std::string& lead) {
  for (const Command& row : rows) {
    if (row.text == nullptr) continue;
    if (row.summary != nullptr) {
      if (*row.summary != '\0')
        add_row(out, lead + (row.summary_name != nullptr ? row.summary_name : plain(row.text)), nullptr, row.summary);
    } else if (!row.items.empty()) {
      add_rows(out, row.items, lead + plain(row.text) + " > ");
    } else {
      add_row(out, lead + plain(row.text), row.manual_keys != nullptr ? row.manual_keys : row.key, row.prompt);
    }
  }
}

// The section's anchor: its title's letters, in lower case ("aftereffects").
std::string anchor(const std::string& title) {
  std::string id;
  for (const char c : title)
    if (c != ' ') id += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return id;
}

}  // namespace

std::string ManualCommandList() {
  std::string out;
  for (const Command& menu : MenuBarCommands()) {
    const std::string title = plain(menu.text);
    if (!out.empty()) out += "\n";
    out += "<h2 id=\"" + anchor(title) + "\">" + html(title) +
           "</h2>\n<table border=\"1\" cellpadding=\"3\">\n"
           "<tr><th>Command</th><th>Key</th><th>What it does</th></tr>\n";
    add_rows(out, menu.items, "");
    out += "</table>\n";
  }
  return out;
}

}  // namespace app
