#pragma once
// The resources of one library (the application, the trackline library, the property editor):
// strings by number, menus, accelerator tables and dialog templates by number, pictures by name. Names compare
// without case, as resource names do.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/export.h"
#include "platform/ui/menu.h"

namespace ui {

// A picture with its mask: mask pixels that are not black mark the picture's own pixels.
struct Picture {
  gdi::surface image{0, 0};
  std::optional<gdi::surface> mask;
  gdi::point hot_spot;  // of a cursor
};

class TWUI_API ResourceModule {
 public:
  explicit ResourceModule(std::string name) : name_(std::move(name)) {}

  [[nodiscard]] const std::string& name() const { return name_; }

  void AddString(unsigned id, std::string text);
  // Empty when the module has no such string.
  [[nodiscard]] std::optional<std::string> LoadString(unsigned id) const;

  void AddMenu(unsigned id, std::shared_ptr<const Menu> menu);
  // A copy of its own for the caller to change; null when absent.
  [[nodiscard]] std::shared_ptr<Menu> LoadMenu(unsigned id) const;

  void AddAccelerators(unsigned id, AcceleratorTable table);
  [[nodiscard]] const AcceleratorTable* LoadAccelerators(unsigned id) const;

  void AddDialog(unsigned id, DialogTemplate layout);
  // Null when absent.
  [[nodiscard]] const DialogTemplate* LoadDialog(unsigned id) const;

  void AddBitmap(std::string_view name, Picture picture);
  void AddCursor(std::string_view name, Picture picture);
  void AddIcon(unsigned id, Picture picture);
  [[nodiscard]] const Picture* LoadBitmap(std::string_view name) const;
  [[nodiscard]] const Picture* LoadCursor(std::string_view name) const;
  [[nodiscard]] const Picture* LoadIcon(unsigned id) const;
  [[nodiscard]] const std::map<std::string, Picture>& bitmaps() const { return bitmaps_; }
  [[nodiscard]] const std::map<std::string, Picture>& cursors() const { return cursors_; }

 private:
  std::string name_;
  std::map<unsigned, std::string> strings_;
  std::map<unsigned, std::shared_ptr<const Menu>> menus_;
  std::map<unsigned, AcceleratorTable> accelerators_;
  std::map<unsigned, DialogTemplate> dialogs_;
  std::map<std::string, Picture> bitmaps_;  // by upper-case name
  std::map<std::string, Picture> cursors_;
  std::map<unsigned, Picture> icons_;
};

}  // namespace ui
