#include "app/resources/app_resources.h"

#include "platform/ui/frame_window.h"

namespace app {

const ui::ResourceModule& AppResources() {
  static const ui::ResourceModule module = [] {
    ui::ResourceModule m("Tarnwick");
    m.AddString(ui::AFX_IDS_APP_TITLE, "Tarnwick");
    m.AddString(ui::AFX_IDS_IDLEMESSAGE, "Ready");
    m.AddMenu(IDR_MAINFRAME, MainMenu(m));
    m.AddAccelerators(IDR_MAINFRAME, MainFrameAccelerators());
    m.AddAccelerators(IDR_MASK_EDITING, MaskEditingAccelerators());
    AddPictures(m);
    AddDialogs(m);
    return m;
  }();
  return module;
}

}  // namespace app
