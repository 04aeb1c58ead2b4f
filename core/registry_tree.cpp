#include "core/registry_tree.h"

#include <memory>

#include "core/exception.h"

namespace {

using win32::reg_key;
using win32::reg_status;

void check(reg_status status, const char* operation) {
  if (status != win32::reg_success) throw xtd::exception(Win32Error(operation, status));
}

RegistryTree::Key* key_of(xml::document::handle h) { return static_cast<RegistryTree::Key*>(h); }

// A new record with a second handle to `key`.
RegistryTree::Key* duplicate(reg_key key, const std::string& name) {
  auto record = std::make_unique<RegistryTree::Key>();
  check(win32::reg_open_key(key, "", &record->hkey), "RegOpenKeyEx(duplicate)");
  record->name = name;
  return record.release();
}

win32::reg_key_info key_info(reg_key key) {
  win32::reg_key_info info;
  check(win32::reg_query_info_key(key, &info), "RegQueryInfoKey");
  return info;
}

// Walks entries 0 .. count-1 of a key as they were when the iterator was made.
class counted_position {
 public:
  explicit counted_position(std::uint32_t count) : count_(count) {}
  void first() { index_ = 0; }
  void next() { ++index_; }
  bool at_end() const { return index_ >= count_; }
  std::uint32_t index() const { return index_; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t count_;
};

class ValueIterator : public xml::document::attribute_iterator {
 public:
  explicit ValueIterator(reg_key key) : key_(key), position_(key_info(key).values) {}
  void first() override { position_.first(); }
  std::string current() override {
    std::string name;
    check(win32::reg_enum_value(key_, position_.index(), &name), "RegEnumValue");
    return name;
  }
  void next() override { position_.next(); }
  bool at_end() override { return position_.at_end(); }

 private:
  reg_key key_;
  counted_position position_;
};

class SubkeyIterator : public xml::document::element_iterator {
 public:
  explicit SubkeyIterator(reg_key key) : key_(key), position_(key_info(key).subkeys) {}
  void first() override { position_.first(); }
  xml::document::handle current() override {
    auto record = std::make_unique<RegistryTree::Key>();
    check(win32::reg_enum_key(key_, position_.index(), &record->name), "RegEnumKeyEx");
    check(win32::reg_open_key(key_, record->name, &record->hkey), "RegOpenKeyEx");
    return record.release();
  }
  void next() override { position_.next(); }
  bool at_end() override { return position_.at_end(); }

 private:
  reg_key key_;
  counted_position position_;
};

class NamedSubkeyIterator : public xml::document::element_iterator {
 public:
  NamedSubkeyIterator(reg_key parent, std::string name) : name_(std::move(name)) {
    if (win32::reg_open_key(parent, name_, &child_) != win32::reg_success) child_ = nullptr;
  }
  ~NamedSubkeyIterator() override {
    if (child_) win32::reg_close_key(child_);
  }
  void first() override { done_ = false; }
  xml::document::handle current() override { return duplicate(child_, name_); }
  void next() override { done_ = true; }
  bool at_end() override { return done_ || child_ == nullptr; }

 private:
  reg_key child_ = nullptr;
  bool done_ = false;
  std::string name_;
};

}  // namespace

RegistryTree::RegistryTree(win32::reg_key predefined) {
  check(win32::reg_open_key(predefined, "", &root_.hkey), "RegOpenKeyEx(duplicate)");
}

RegistryTree::~RegistryTree() { win32::reg_close_key(root_.hkey); }

xml::node RegistryTree::Root() { return xml::node(this, clone_handle(&root_)); }

void RegistryTree::DeleteSubkey(const std::string& name) {
  check(win32::reg_delete_key(root_.hkey, name), "RegDeleteKey");
}

void RegistryTree::ClearKey(handle h, bool attributes, bool children) {
  const reg_key key = key_of(h)->hkey;
  const win32::reg_key_info info = key_info(key);
  std::string name;
  for (std::uint32_t i = 0; attributes && i < info.values; ++i) {
    check(win32::reg_enum_value(key, 0, &name), "RegEnumValue");
    check(win32::reg_delete_value(key, name), "RegDeleteValue");
  }
  for (std::uint32_t i = 0; children && i < info.subkeys; ++i) {
    check(win32::reg_enum_key(key, 0, &name), "RegEnumKeyEx");
    check(win32::reg_delete_key(key, name), "RegDeleteKey");
  }
}

xml::document::handle RegistryTree::clone_handle(handle h) {
  return duplicate(key_of(h)->hkey, key_of(h)->name);
}

void RegistryTree::release_handle(handle h) {
  Key* key = key_of(h);
  if (key == nullptr) return;
  if (key->hkey) win32::reg_close_key(key->hkey);
  delete key;
}

bool RegistryTree::is_null(handle h) { return h == nullptr; }

std::string RegistryTree::name(handle h) { return key_of(h)->name; }

xml::document::attribute_iterator* RegistryTree::attributes(handle h) { return new ValueIterator(key_of(h)->hkey); }

bool RegistryTree::get_attribute(handle h, const std::string& name, std::string& value) {
  std::string data;
  if (win32::reg_query_value(key_of(h)->hkey, name, nullptr, &data) != win32::reg_success) return false;
  // Only a terminating zero is dropped: a value stored without one keeps its last byte.
  if (!data.empty() && data.back() == '\0') data.pop_back();
  value = std::move(data);
  return true;
}

void RegistryTree::set_attribute(handle h, const std::string& name, const std::string& value) {
  check(win32::reg_set_value(key_of(h)->hkey, name, win32::reg_type::sz, value + '\0'), "RegSetValueEx");
}

xml::document::element_iterator* RegistryTree::children(handle h) { return new SubkeyIterator(key_of(h)->hkey); }

xml::document::element_iterator* RegistryTree::children_named(handle h, const std::string& name) {
  return new NamedSubkeyIterator(key_of(h)->hkey, name);
}

xml::document::handle RegistryTree::add_child(handle h, const std::string& name) {
  auto record = std::make_unique<Key>();
  check(win32::reg_create_key(key_of(h)->hkey, name, &record->hkey), "RegCreateKeyEx");
  record->name = name;
  return record.release();
}

void RegistryTree::clear_element(handle h, bool attributes, bool children) { ClearKey(h, attributes, children); }

void RegistryTree::remove_element(handle) {}
