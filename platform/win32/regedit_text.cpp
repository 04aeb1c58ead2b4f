#include "platform/win32/internal/regedit_text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace win32 {
namespace {

constexpr std::string_view header = "REGEDIT4";
constexpr std::size_t hex_bytes_per_line = 24;

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// A string value is written in quotes when its bytes are one line of text and one final zero.
bool writes_as_quoted_string(const reg_value& value) {
  if (value.type != reg_type::sz || value.data.empty() || value.data.back() != '\0') return false;
  return value.data.find_first_of(std::string_view("\0\r\n", 3)) == value.data.size() - 1;
}

std::string hex_bytes(const std::string& data) {
  std::string out;
  char digits[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0) out += (i % hex_bytes_per_line == 0) ? ",\\\n  " : ",";
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(data[i]));
    out += digits;
  }
  return out;
}

std::string formatted_data(const reg_value& value) {
  if (writes_as_quoted_string(value)) return quoted(value.data.substr(0, value.data.size() - 1));
  if (value.type == reg_type::dword && value.data.size() == 4) {
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[i]);
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", number);
    return digits;
  }
  if (value.type == reg_type::binary) return "hex:" + hex_bytes(value.data);
  char kind[16];
  std::snprintf(kind, sizeof kind, "hex(%x):", static_cast<unsigned>(value.type));
  return kind + hex_bytes(value.data);
}

void format_key(const reg_node& key, const std::string& path, std::string& out) {
  out += "[" + path + "]\n";
  for (const reg_value& value : key.values) {
    out += (value.name.empty() ? std::string("@") : quoted(value.name)) + "=" + formatted_data(value) + "\n";
  }
  out += "\n";
  for (const auto& subkey : key.subkeys) format_key(*subkey, path + "\\" + subkey->name, out);
}

// Logical lines: carriage returns dropped, a line ending in a backslash after hex data joined
// with the next one.
std::vector<std::string> logical_lines(std::string_view text) {
  std::vector<std::string> lines;
  bool continues = false;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (continues) {
      line.erase(0, line.find_first_not_of(" \t"));
      lines.back() += line;
    } else {
      lines.push_back(line);
    }
    continues = lines.back().size() > 1 && lines.back().back() == '\\' && lines.back().find("=hex") != std::string::npos;
    if (continues) lines.back().pop_back();
  }
  return lines;
}

// Reads a quoted text at `pos` (which holds the opening quote); moves `pos` past the closing one.
std::optional<std::string> unquote(const std::string& line, std::size_t& pos) {
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\') {
      if (++pos == line.size()) return std::nullopt;
      c = line[pos];
    }
    out += c;
  }
  return std::nullopt;
}

std::optional<std::string> parse_hex_bytes(std::string_view text) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos == text.size()) break;
    unsigned value = 0;
    int digits = 0;
    for (; pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos])) && digits < 2; ++digits, ++pos) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos])));
      value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0) return std::nullopt;
    bytes += static_cast<char>(value);
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos < text.size() && text[pos++] != ',') return std::nullopt;
  }
  return bytes;
}

// The N of "hex(N)": at most eight hexadecimal digits, as a type is 32 bits.
std::optional<reg_type> parse_type(std::string_view digits) {
  std::uint32_t number = 0;
  const char* end = digits.data() + digits.size();
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  const auto [stop, error] = std::from_chars(digits.data(), end, number, 16);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return static_cast<reg_type>(number);
}

std::optional<reg_value> parse_data(std::string_view text) {
  reg_value value;
  if (!text.empty() && text.front() == '"') {
    std::string line(text);
    std::size_t pos = 0;
    auto content = unquote(line, pos);
    if (!content || pos != line.size()) return std::nullopt;
    value.type = reg_type::sz;
    value.data = *content + '\0';
    return value;
  }
  if (text.substr(0, 6) == "dword:") {
    const std::string digits(text.substr(6));
    if (digits.size() != 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    const auto number = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    value.type = reg_type::dword;
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>(number >> (8 * i) & 0xFF);
    return value;
  }
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = text.substr(0, colon);
  if (kind == "hex") {
    value.type = reg_type::binary;
  } else if (kind.size() > 5 && kind.substr(0, 4) == "hex(" && kind.back() == ')') {
    auto type = parse_type(kind.substr(4, kind.size() - 5));
    if (!type) return std::nullopt;
    value.type = *type;
  } else {
    return std::nullopt;
  }
  auto bytes = parse_hex_bytes(text.substr(colon + 1));
  if (!bytes) return std::nullopt;
  value.data = std::move(*bytes);
  return value;
}

std::optional<reg_value> parse_value_line(const std::string& line) {
  std::size_t pos = 0;
  std::string name;
  if (line[0] == '@') {
    pos = 1;
  } else if (line[0] == '"') {
    auto unquoted = unquote(line, pos);
    if (!unquoted) return std::nullopt;
    name = std::move(*unquoted);
  } else {
    return std::nullopt;
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  auto value = parse_data(std::string_view(line).substr(pos + 1));
  if (value) value->name = std::move(name);
  return value;
}

// The keys and values read so far, by key and case-folded name: a section may name keys that
// exist already and a later line of a name replaces its value, and finding either must not cost
// a pass over a key of many subkeys or values.
class name_index {
 public:
  reg_node& subkey(reg_node& key, const std::string& name) {
    const auto [slot, added] = keys_[&key].subkeys.try_emplace(folded_registry_name(name), nullptr);
    if (added) slot->second = &key.add_subkey(name);
    return *slot->second;
  }

  void add_value(reg_node& key, reg_value value) {
    const auto [slot, added] = keys_[&key].values.try_emplace(folded_registry_name(value.name), key.values.size());
    if (added) {
      key.values.push_back(std::move(value));
    } else {
      key.values[slot->second] = std::move(value);
    }
  }

 private:
  struct key_names {
    std::unordered_map<std::string, reg_node*> subkeys;
    std::unordered_map<std::string, std::size_t> values;  // positions in the key's values
  };
  std::unordered_map<const reg_node*, key_names> keys_;
};

// The key of a section line, created along its path; null when it lies outside the root or
// deeper than keys may lie.
reg_node* section_key(const std::string& line, const std::string& root_name, reg_node& root, name_index& index) {
  if (line.back() != ']') return nullptr;
  const std::string path = line.substr(1, line.size() - 2);
  std::vector<std::string> names = split_key_path(path);
  if (names.empty() || names.size() - 1 > max_key_depth || !same_registry_name(names.front(), root_name)) {
    return nullptr;
  }
  reg_node* key = &root;
  for (std::size_t i = 1; i < names.size(); ++i) key = &index.subkey(*key, names[i]);
  return key;
}

}  // namespace

std::string format_regedit4(const reg_node& root, const std::string& root_name) {
  std::string out = std::string(header) + "\n\n";
  format_key(root, root_name, out);
  return out;
}

std::optional<reg_node> parse_regedit4(std::string_view text, const std::string& root_name) {
  const std::vector<std::string> lines = logical_lines(text);
  std::size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  if (first == lines.size() || lines[first] != header) return std::nullopt;
  reg_node root;
  reg_node* key = nullptr;
  name_index index;
  for (std::size_t i = first + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      key = section_key(line, root_name, root, index);
      if (key == nullptr) return std::nullopt;
      continue;
    }
    auto value = parse_value_line(line);
    if (!key || !value) return std::nullopt;
    index.add_value(*key, std::move(*value));
  }
  return root;
}

}  // namespace win32
