#include "app/resources/app_resources.h"

#include "platform/ui/frame_window.h"

namespace app {
namespace {

struct app_resources {
  ui::ResourceModule module{"Tarnwick"};
  MainMenuPlaces places;
};

const app_resources& resources() {
  static const app_resources built = [] {
    app_resources r;
    ui::ResourceModule& m = r.module;
    m.AddString(ui::AFX_IDS_APP_TITLE, "Tarnwick");
    m.AddString(ui::AFX_IDS_IDLEMESSAGE, "Ready");
    MainMenuResource menu = MainMenu(m);
    m.AddMenu(IDR_MAINFRAME, std::move(menu.bar));
    r.places = std::move(menu.places);
    m.AddAccelerators(IDR_MAINFRAME, MainFrameAccelerators());
    m.AddAccelerators(IDR_MASK_EDITING, MaskEditingAccelerators());
    AddPictures(m);
    AddDialogs(m);
    return r;
  }();
  return built;
}

}  // namespace

const ui::ResourceModule& AppResources() { return resources().module; }

const MainMenuPlaces& MenuPlaces() { return resources().places; }

}  // namespace app
