#pragma once
// What the property editor sees of an object: its table of properties, and the properties
// themselves as rows with hints, children and controls. Only the virtual operations live here,
// inline, so that the editor drives them without linking the model.
#include <list>
#include <map>
#include <string>

class EditableObject;
class Property;
class PropertyControl;

// The objects one row edits, in the editor's order; operations that look at one object take
// the first.
using ObjectList = std::list<EditableObject*>;

// Display name to property, in byte order of the names. It does not own the properties.
using PropertyTable = std::map<std::string, Property*>;

class Property {
 public:
  virtual ~Property() = default;
  virtual std::string Hint(const ObjectList&) { return {}; }
  virtual void SetHint(const std::string&) {}
  // The control of this row for the objects, or null for a row without one. The editor hands
  // it back to DestroyControl of the same property.
  virtual PropertyControl* CreateControl(const ObjectList&) { return nullptr; }
  virtual void DestroyControl(PropertyControl*) {}
  // Sets the control's state for the objects.
  virtual void UpdateControl(const ObjectList&, PropertyControl*) {}
  virtual PropertyTable* Children() { return nullptr; }
  // A heading row, without a value of its own.
  virtual bool IsGroup() { return false; }
  virtual bool AppliesTo(EditableObject* object) = 0;
};

class EditableObject {
 public:
  virtual ~EditableObject() = default;
  virtual PropertyTable* Properties() = 0;
  // "Composition", "Overlay", "Segment".
  virtual std::string Name() = 0;
};
