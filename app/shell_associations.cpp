#include "app/shell_associations.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> notices{0};

std::string dotted(const std::string& extension) { return extension[0] == '.' ? extension : "." + extension; }

std::string default_value(const xml::node& key) {
  std::string value;
  key.get_attribute("", value);
  return value;
}

xml::node find(const xml::node& parent, const std::string& path) { return parent.child(xml::filter(path), xml::node()); }

}  // namespace

void SHChangeNotify() { ++notices; }
std::uint64_t ShellChangeNotices() { return notices; }

void ShellAssociations::SetExtensionProgID(const std::string& extension, const std::string& prog_id,
                                           const std::string& content_type) {
  if (extension.empty()) return;
  xml::node key = tree_.Root().add_child(dotted(extension));
  const std::string old = default_value(key);
  if (!content_type.empty()) key.set_attribute("Content Type", content_type);
  if (old == prog_id) return;
  key.set_attribute("", prog_id);
  if (!old.empty()) key.add_child("OpenWithProgids").add_child(old);
  SHChangeNotify();
}

void ShellAssociations::AddExtensionProgID(const std::string& extension, const std::string& prog_id) {
  if (extension.empty()) return;
  xml::node key = tree_.Root().add_child(dotted(extension));
  const std::string old = default_value(key);
  if (old.empty()) {
    key.set_attribute("", prog_id);
    SHChangeNotify();
    return;
  }
  if (old == prog_id) return;
  xml::node offered = key.add_child("OpenWithProgids");
  if (!find(offered, prog_id).is_null()) return;
  offered.add_child(prog_id);
  SHChangeNotify();
}

void ShellAssociations::RemoveExtensionProgID(const std::string& extension, const std::string& prog_id) {
  if (extension.empty()) return;
  const std::string name = dotted(extension);
  xml::node key = find(tree_.Root(), name);
  if (key.is_null()) return;
  if (default_value(key) == prog_id) {
    key.set_attribute("", "");
    SHChangeNotify();
  }
  if (!find(key, "OpenWithProgids\\" + prog_id).is_null()) {
    tree_.DeleteSubkey(name + "\\OpenWithProgids\\" + prog_id);
    SHChangeNotify();
  }
}

std::string ShellAssociations::GetExtensionProgID(const std::string& extension) {
  if (extension.empty()) return {};
  const xml::node key = find(tree_.Root(), dotted(extension));
  return key.is_null() ? std::string() : default_value(key);
}

void ShellAssociations::RegisterProgID(const std::string& prog_id, const std::string& description,
                                       const std::string& icon) {
  xml::node key = tree_.Root().add_child(prog_id);
  key.set_attribute("", description);
  key.add_child("DefaultIcon").set_attribute("", icon);
}

void ShellAssociations::RegisterVerb(const std::string& prog_id, const std::string& command, const std::string& verb,
                                     const std::string& menu_text, bool is_default) {
  xml::node shell = tree_.Root().add_child(prog_id).add_child("Shell");
  if (is_default) shell.set_attribute("", verb);
  xml::node verb_key = shell.add_child(verb);
  if (!menu_text.empty()) verb_key.set_attribute("", menu_text);
  verb_key.add_child("command").set_attribute("", command);
}
