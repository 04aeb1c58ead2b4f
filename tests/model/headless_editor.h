#pragma once
// The property editor without a window: given an object, it walks the object's property table
// as the outside editor does (the rows that apply, groups and children, hints, one control per
// row that has one, set to its state) and destroys the controls through their properties.
#include <memory>
#include <string>
#include <vector>

#include "model/types/editable_object.h"
#include "tests/model/fake_control_factory.h"

namespace test {

class headless_editor {
 public:
  struct row {
    // The key, with the parents' keys before it: "Work area/From".
    std::string path;
    Property* property = nullptr;
    bool group = false;
    // Null for a row without a control.
    PropertyControl* control = nullptr;
  };

  headless_editor() = default;
  ~headless_editor() { clear(); }
  headless_editor(const headless_editor&) = delete;
  headless_editor& operator=(const headless_editor&) = delete;

  // Shows the object (null for none), rebuilding every row.
  void set_object(EditableObject* object);
  // Shows several objects at once, each row editing all of them.
  void set_objects(const ObjectList& objects);
  // Every control shows the current value again, and its state is set anew.
  void refresh();
  // Destroys every control and builds the rows again.
  void rebuild();

  const ObjectList& objects() const { return objects_; }
  const std::vector<row>& rows() const { return rows_; }
  // The paths of the rows, in the editor's order.
  std::vector<std::string> paths() const;
  // The row of the path, or null when the object shows no such row.
  const row* find(const std::string& path) const;
  // The row's hint, asked now (it may follow the value and the hint language).
  std::string hint(const std::string& path) const;
  // The row's control as the fake factory made it; throws std::out_of_range without one.
  fake_control& control(const std::string& path) const;

 private:
  void add_rows(PropertyTable& table, const std::string& prefix);
  void clear();

  ObjectList objects_;
  std::vector<row> rows_;
};

}  // namespace test
