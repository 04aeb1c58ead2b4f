// The library's two entries.
#include "gridset/internal/editor_window.h"
#include "gridset/resources/gridset_resources.h"
#include "widgets/resources.h"

PropertyEditor* CreatePropertyEditor() {
  // This library's copy of the framework loads its pictures from the editor's own module.
  MyFC::SetResourceModule(&gridset::GridsetResources());
  return new gridset::EditorWindow;
}

void FreePropertyEditor(PropertyEditor* editor) { delete static_cast<gridset::EditorWindow*>(editor); }
