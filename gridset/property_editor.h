#pragma once
// The property editor library, Gridset: a table of the properties of one editable object, each
// row a name and the control its property made. The library exports only the two entries at the
// bottom; its host reaches the editor through the virtual operations of this class.
#include "model/types/editable_object.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/types.h"

namespace ui {
class Window;
}

class PropertyEditor {
 public:
  // Makes the editor's child window in `parent` at `where` (the parent's client coordinates).
  virtual bool Open(ui::Window& parent, const gdi::rect& where) = 0;
  // Moves the child window; the host calls this on every change of its size.
  virtual void Place(const gdi::rect& where) = 0;
  // The font of the rows, which every control gets as well.
  virtual void SetFont(const gdi::font& font) = 0;

  // The object whose properties are shown, or null for none. The rows of the previous one go,
  // with their controls.
  virtual void SetObject(EditableObject* object) = 0;
  // Drops pending input and shows the current values and states again.
  virtual void Refresh() = 0;
  // Makes the rows again. It runs once the event being handled now has returned, so that a
  // control may ask for it inside its own handler; several requests make one rebuild.
  virtual void Rebuild() = 0;
  // Destroys every control; the last call before FreePropertyEditor.
  virtual void Shutdown() = 0;

 protected:
  ~PropertyEditor() = default;
};

#define GRIDSET_API __attribute__((visibility("default")))

extern "C" {
GRIDSET_API PropertyEditor* CreatePropertyEditor();
GRIDSET_API void FreePropertyEditor(PropertyEditor* editor);
}
