#include "tests/model/headless_editor.h"

#include <stdexcept>

namespace test {

void headless_editor::set_object(EditableObject* object) {
  ObjectList objects;
  if (object != nullptr) objects.push_back(object);
  set_objects(objects);
}

void headless_editor::set_objects(const ObjectList& objects) {
  clear();
  objects_ = objects;
  rebuild();
}

void headless_editor::refresh() {
  for (const row& r : rows_) {
    if (r.control == nullptr) continue;
    r.control->Refresh();
    r.property->UpdateControl(objects_, r.control);
  }
}

void headless_editor::rebuild() {
  clear();
  if (objects_.empty()) return;
  PropertyTable* table = objects_.front()->Properties();
  if (table != nullptr) add_rows(*table, "");
}

// A row is shown when its property applies to the first object; its children follow it.
void headless_editor::add_rows(PropertyTable& table, const std::string& prefix) {
  for (const auto& [key, property] : table) {
    if (!property->AppliesTo(objects_.front())) continue;
    row r;
    r.path = prefix + key;
    r.property = property;
    r.group = property->IsGroup();
    if (!r.group) {
      r.control = property->CreateControl(objects_);
      if (r.control != nullptr) property->UpdateControl(objects_, r.control);
    }
    rows_.push_back(r);
    if (PropertyTable* children = property->Children()) add_rows(*children, r.path + "/");
  }
}

void headless_editor::clear() {
  for (row& r : rows_) {
    if (r.control != nullptr) r.property->DestroyControl(r.control);
  }
  rows_.clear();
}

std::vector<std::string> headless_editor::paths() const {
  std::vector<std::string> out;
  for (const row& r : rows_) out.push_back(r.path);
  return out;
}

const headless_editor::row* headless_editor::find(const std::string& path) const {
  for (const row& r : rows_) {
    if (r.path == path) return &r;
  }
  return nullptr;
}

std::string headless_editor::hint(const std::string& path) const {
  const row* r = find(path);
  if (r == nullptr) throw std::out_of_range("no row " + path);
  return r->property->Hint(objects_);
}

fake_control& headless_editor::control(const std::string& path) const {
  const row* r = find(path);
  auto* control = r != nullptr ? dynamic_cast<fake_control*>(r->control) : nullptr;
  if (control == nullptr) throw std::out_of_range("no control in row " + path);
  return *control;
}

}  // namespace test
