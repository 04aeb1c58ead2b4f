#pragma once
// File associations below HKEY_CLASSES_ROOT: extensions, the ProgIDs they name and their verbs.
// An extension is given with or without its leading "."; an empty one does nothing. Failing
// registry calls throw the system error; what was written before stays.
#include <cstdint>
#include <string>

#include "core/registry_tree.h"

// The shell's notice that associations changed. It changes nothing on this desktop, so it is
// only counted.
void SHChangeNotify();
std::uint64_t ShellChangeNotices();

class ShellAssociations {
 public:
  ShellAssociations() : tree_(win32::classes_root()) {}

  // Takes the extension over: the ProgID becomes its default, a previous default stays offered
  // under OpenWithProgids. The content type is written whenever it is not empty.
  void SetExtensionProgID(const std::string& extension, const std::string& prog_id, const std::string& content_type);
  // Associates without taking over: the default only when there is none, else offered.
  void AddExtensionProgID(const std::string& extension, const std::string& prog_id);
  // Undoes either: an emptied default, the offer removed.
  void RemoveExtensionProgID(const std::string& extension, const std::string& prog_id);
  // The extension's default value; empty when the key or the value is missing. Creates nothing.
  std::string GetExtensionProgID(const std::string& extension);
  void RegisterProgID(const std::string& prog_id, const std::string& description, const std::string& icon);
  void RegisterVerb(const std::string& prog_id, const std::string& command, const std::string& verb,
                    const std::string& menu_text, bool is_default);

 private:
  RegistryTree tree_;
};
