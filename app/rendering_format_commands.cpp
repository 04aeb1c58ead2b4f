// File > Preferences > Rendering Format: the default output format of rendering, its alpha
// channel and fields, and the "AVI" submenu's compressor items.
#include <initializer_list>
#include <string>

#include "app/tarnwick.h"
#include "platform/ui/command.h"

namespace {

constexpr unsigned ID_FORMAT_BMP = 32835, ID_FORMAT_GIF = 32843, ID_FORMAT_JPEG = 32841, ID_FORMAT_PNG = 32836,
                   ID_FORMAT_TGA = 32837, ID_FORMAT_TIFF = 32838, ID_RENDERING_ALPHA = 32869;
constexpr unsigned ID_FIELD_OFF = 33102, ID_AVI_STUB = 33101;
// The range the compressor items' handlers serve, one past the last item's id.
constexpr unsigned ID_AVI_CODER_LAST = 33100;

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
  commands().OnRange(first_avi_coder_command, ID_AVI_CODER_LAST, [this](unsigned id) { OnAviCoder(id); });
  commands().OnUpdateRange(first_avi_coder_command, ID_AVI_CODER_LAST, [this](ui::CmdUI& ui) {
    const std::size_t index = ui.id() - first_avi_coder_command;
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
