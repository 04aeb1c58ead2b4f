// File > Preferences > Rendering Format: the default output format of rendering, its alpha
// channel and fields, and the "AVI" submenu's compressor items.
#include <initializer_list>
#include <string>

#include "app/command_ids.h"
#include "app/tarnwick.h"
#include "platform/ui/command.h"

namespace {

struct format_item {
  unsigned id;
  const char* format;  // what the command sets
  const char* also;    // another spelling the radio mark recognises
};

constexpr format_item format_items[] = {
    {ID_FORMAT_BMP, "bmp", "bmp"}, {ID_FORMAT_GIF, "gif", "gif"}, {ID_FORMAT_JPEG, "jpg", "jpeg"},
    {ID_FORMAT_PNG, "png", "png"}, {ID_FORMAT_TGA, "tga", "tga"}, {ID_FORMAT_TIFF, "tif", "tiff"},
};

// Formats that store no alpha channel.
bool without_alpha(const std::string& format) { return format == "jpg" || format == "jpeg" || format == "gif"; }

}  // namespace

void Tarnwick::AddRenderingFormatCommands() {
  for (const format_item& item : format_items) {
    commands().On(item.id, [this, f = item.format] { SetRenderingFormat(f); });
    commands().OnUpdate(item.id, [this, item](ui::CmdUI& ui) {
      ui.Enable(true);
      ui.SetRadio(preferences_.rendering_format == item.format || preferences_.rendering_format == item.also);
    });
  }
  commands().On(ID_RENDERING_ALPHA, [this] { preferences_.rendering_alpha = !preferences_.rendering_alpha; });
  commands().OnUpdate(ID_RENDERING_ALPHA, [this](ui::CmdUI& ui) {
    const bool possible = !without_alpha(preferences_.rendering_format);
    ui.Enable(possible);
    ui.SetCheck(possible && preferences_.rendering_alpha ? 1 : 0);
  });
  for (int field : {0, 1, 2}) {
    const unsigned id = ID_FIELD_OFF + static_cast<unsigned>(field);
    commands().On(id, [this, field] { preferences_.rendering_field = field; });
    commands().OnUpdate(id, [this, field](ui::CmdUI& ui) {
      ui.Enable(true);
      ui.SetRadio(preferences_.rendering_field == field);
    });
  }
  commands().OnRange(ID_AVI_CODER_FIRST, ID_AVI_CODER_LAST, [this](unsigned id) { OnAviCoder(id); });
  commands().OnUpdateRange(ID_AVI_CODER_FIRST, ID_AVI_CODER_LAST, [this](ui::CmdUI& ui) {
    const std::size_t index = ui.id() - ID_AVI_CODER_FIRST;
    ui.Enable(index < coders_.size());
    ui.SetRadio(index < coders_.size() && preferences_.rendering_format == "avi" && compressor_.codec() == &coders_[index]);
  });
  commands().OnUpdate(ID_AVI_STUB, [this](ui::CmdUI&) {
    if (!coder_menu_built_) BuildAviCoderMenu();
  });
}

void Tarnwick::SetRenderingFormat(const std::string& format) {
  preferences_.rendering_format = format;
  UpdateAviMenuCheck();
}
