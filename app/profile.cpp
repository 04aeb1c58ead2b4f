#include "app/profile.h"

#include <cstring>

#include "platform/win32/registry.h"

namespace {

// Closes the key when it goes.
struct open_key {
  win32::reg_key key = nullptr;
  ~open_key() {
    if (key != nullptr) win32::reg_close_key(key);
  }
};

}  // namespace

Profile::Profile(const std::string& registry_root, const std::string& application)
    : key_("Software\\" + registry_root + "\\" + application) {}

std::optional<std::string> Profile::read(const std::string& section, const std::string& entry, win32::reg_type type) const {
  open_key section_key;
  if (win32::reg_open_key(win32::current_user(), key_ + "\\" + section, &section_key.key) != win32::reg_success)
    return std::nullopt;
  win32::reg_type found = win32::reg_type::none;
  std::string data;
  if (win32::reg_query_value(section_key.key, entry, &found, &data) != win32::reg_success ||
      found != type)
    return std::nullopt;
  return data;
}

bool Profile::write(const std::string& section, const std::string& entry, win32::reg_type type, const std::string& data) const {
  open_key section_key;
  return win32::reg_create_key(win32::current_user(), key_ + "\\" + section, &section_key.key) == win32::reg_success &&
         win32::reg_set_value(section_key.key, entry, type, data) == win32::reg_success;
}

std::uint32_t Profile::GetInt(const std::string& section, const std::string& entry, std::uint32_t fallback) const {
  const auto data = read(section, entry, win32::reg_type::dword);
  if (!data || data->size() != sizeof(std::uint32_t)) return fallback;
  std::uint32_t value = 0;
  std::memcpy(&value, data->data(), sizeof value);  // little-endian, as the hive stores it
  return value;
}

std::string Profile::GetString(const std::string& section, const std::string& entry, const std::string& fallback) const {
  auto data = read(section, entry, win32::reg_type::sz);
  if (!data) return fallback;
  if (const auto end = data->find('\0'); end != std::string::npos) data->resize(end);
  return *data;
}

std::optional<std::string> Profile::GetBinary(const std::string& section, const std::string& entry) const {
  return read(section, entry, win32::reg_type::binary);
}

bool Profile::WriteInt(const std::string& section, const std::string& entry, std::uint32_t value) const {
  std::string data(sizeof value, '\0');
  std::memcpy(data.data(), &value, sizeof value);
  return write(section, entry, win32::reg_type::dword, data);
}

bool Profile::WriteString(const std::string& section, const std::string& entry, const std::string& value) const {
  return write(section, entry, win32::reg_type::sz, value + '\0');
}

bool Profile::WriteBinary(const std::string& section, const std::string& entry, const std::string& data) const {
  return write(section, entry, win32::reg_type::binary, data);
}
