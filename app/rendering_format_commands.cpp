#include "app/rendering_format_commands.h"

#include <initializer_list>
#include <string>
#include <vector>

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

void AddRenderingFormatCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  Preferences& preferences = app.preferences();
  for (const format_item& item : format_items) {
    map.On(item.id, [&app, f = item.format] { app.SetRenderingFormat(f); });
    map.OnUpdate(item.id, [&preferences, item](ui::CmdUI& ui) {
      ui.Enable(true);
      ui.SetRadio(preferences.rendering_format == item.format || preferences.rendering_format == item.also);
    });
  }
  map.On(ID_RENDERING_ALPHA, [&preferences] { preferences.rendering_alpha = !preferences.rendering_alpha; });
  map.OnUpdate(ID_RENDERING_ALPHA, [&preferences](ui::CmdUI& ui) {
    const bool possible = !without_alpha(preferences.rendering_format);
    ui.Enable(possible);
    ui.SetCheck(possible && preferences.rendering_alpha ? 1 : 0);
  });
  for (int field : {0, 1, 2}) {
    const unsigned id = ID_FIELD_OFF + static_cast<unsigned>(field);
    map.On(id, [&preferences, field] { preferences.rendering_field = field; });
    map.OnUpdate(id, [&preferences, field](ui::CmdUI& ui) {
      ui.Enable(true);
      ui.SetRadio(preferences.rendering_field == field);
    });
  }
  map.OnRange(ID_AVI_CODER_FIRST, ID_AVI_CODER_LAST, [&app](unsigned id) { app.OnAviCoder(id); });
  map.OnUpdateRange(ID_AVI_CODER_FIRST, ID_AVI_CODER_LAST, [&app](ui::CmdUI& ui) {
    const std::vector<VideoCodecInfo>& coders = app.avi_coders();
    const std::size_t index = ui.id() - ID_AVI_CODER_FIRST;
    ui.Enable(index < coders.size());
    ui.SetRadio(index < coders.size() && app.preferences().rendering_format == "avi" &&
                app.compressor().codec() == &coders[index]);
  });
  map.OnUpdate(ID_AVI_STUB, [&app](ui::CmdUI&) {
    if (!app.IsAviCoderMenuBuilt()) app.BuildAviCoderMenu();
  });
}

void Tarnwick::SetRenderingFormat(const std::string& format) {
  preferences_.rendering_format = format;
  UpdateAviMenuCheck();
}
