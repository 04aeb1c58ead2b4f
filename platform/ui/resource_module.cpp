#include "platform/ui/resource_module.h"

#include <cctype>

namespace ui {
namespace {

std::string upper(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

const Picture* find(const std::map<std::string, Picture>& pictures, std::string_view name) {
  const auto found = pictures.find(upper(name));
  return found == pictures.end() ? nullptr : &found->second;
}

}  // namespace

void ResourceModule::AddString(unsigned id, std::string text) { strings_[id] = std::move(text); }

std::optional<std::string> ResourceModule::LoadString(unsigned id) const {
  const auto found = strings_.find(id);
  if (found == strings_.end()) return std::nullopt;
  return found->second;
}

void ResourceModule::AddDialog(unsigned id, DialogTemplate layout) { dialogs_[id] = std::move(layout); }

const DialogTemplate* ResourceModule::LoadDialog(unsigned id) const {
  const auto found = dialogs_.find(id);
  return found == dialogs_.end() ? nullptr : &found->second;
}

void ResourceModule::AddMenu(unsigned id, std::shared_ptr<const Menu> menu) { menus_[id] = std::move(menu); }

std::shared_ptr<Menu> ResourceModule::LoadMenu(unsigned id) const {
  const auto found = menus_.find(id);
  return found == menus_.end() ? nullptr : CopyMenu(*found->second);
}

void ResourceModule::AddAccelerators(unsigned id, AcceleratorTable table) { accelerators_[id] = std::move(table); }

const AcceleratorTable* ResourceModule::LoadAccelerators(unsigned id) const {
  const auto found = accelerators_.find(id);
  return found == accelerators_.end() ? nullptr : &found->second;
}

void ResourceModule::AddBitmap(std::string_view name, Picture picture) { bitmaps_[upper(name)] = std::move(picture); }
void ResourceModule::AddCursor(std::string_view name, Picture picture) { cursors_[upper(name)] = std::move(picture); }
void ResourceModule::AddIcon(unsigned id, Picture picture) { icons_[id] = std::move(picture); }

const Picture* ResourceModule::LoadBitmap(std::string_view name) const { return find(bitmaps_, name); }
const Picture* ResourceModule::LoadCursor(std::string_view name) const { return find(cursors_, name); }

const Picture* ResourceModule::LoadIcon(unsigned id) const {
  const auto found = icons_.find(id);
  return found == icons_.end() ? nullptr : &found->second;
}

}  // namespace ui
