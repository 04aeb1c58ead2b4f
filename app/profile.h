#pragma once
// The per-user settings under HKEY_CURRENT_USER\Software\<registry root>\<application name>, one
// subkey a section, as the framework's profile calls keep them. A value that is missing or of
// another type gives the default; a failed write is not reported.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/registry_tree_data.h"

class Profile {
 public:
  Profile(const std::string& registry_root, const std::string& application);

  // A REG_DWORD value.
  [[nodiscard]] std::uint32_t GetInt(const std::string& section, const std::string& entry, std::uint32_t fallback) const;
  // A REG_SZ value without its terminating zero.
  [[nodiscard]] std::string GetString(const std::string& section, const std::string& entry,
                                      const std::string& fallback) const;
  // A REG_BINARY value; nothing for a value of any other type.
  [[nodiscard]] std::optional<std::string> GetBinary(const std::string& section, const std::string& entry) const;

  bool WriteInt(const std::string& section, const std::string& entry, std::uint32_t value) const;
  bool WriteString(const std::string& section, const std::string& entry, const std::string& value) const;
  bool WriteBinary(const std::string& section, const std::string& entry, const std::string& data) const;

 private:
  std::optional<std::string> read(const std::string& section, const std::string& entry, win32::reg_type type) const;
  bool write(const std::string& section, const std::string& entry, win32::reg_type type, const std::string& data) const;
  std::string key_;
};
