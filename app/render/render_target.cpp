#include "app/render/render_target.h"

#include <vector>

#include "core/path.h"
#include "image/ascii_case.h"
#include "image/image_chains.h"
#include "image/image_file_handler.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace {

using img::equals_ignoring_case;

constexpr unsigned image_filter = 1, avi_filter = 2;

ui::FileDialogSpec output_dialog(const std::string& name, const std::string& extension, const std::string& filter) {
  ui::FileDialogSpec spec;
  spec.open = false;
  spec.title = "Choose Directory for Output Sequence";
  spec.filter = filter;
  spec.default_extension = extension;
  spec.initial_path = name;
  spec.initial_path += '.';
  spec.initial_path += extension;
  spec.filter_index = equals_ignoring_case(extension, "avi") ? avi_filter : image_filter;
  spec.flags = ui::OFN_OVERWRITEPROMPT | ui::OFN_HIDEREADONLY | ui::OFN_NOCHANGEDIR | ui::OFN_PATHMUSTEXIST;
  return spec;
}

bool writers_serve(const std::string& extension) {
  std::vector<std::string> list;
  ImageWriterChain().GetExtensions(list);
  return extension_list_contains(list, extension);
}

void warn(const char* text) { ui::MessageBox(text, ui::BoxButtons::ok, ui::BoxIcon::warning); }

}  // namespace

std::optional<RenderTarget> ChooseRenderTarget(const std::string& proposed_name, const std::string& proposed_extension,
                                               const std::string& filter) {
  for (;;) {
    const auto chosen = ui::RunFileDialog(output_dialog(proposed_name, proposed_extension, filter));
    if (!chosen) return std::nullopt;
    RenderTarget target;
    split_path(chosen->path, &target.drive, &target.directory, &target.name, &target.extension);
    if (!target.extension.empty() && target.extension.front() == '.') target.extension.erase(0, 1);
    if (equals_ignoring_case(target.extension, "avi")) {
      target.avi = true;
      return target;
    }
    if (!equals_ignoring_case(target.name, proposed_name)) {
      warn("Change of file name is prohibited,\nyou should point out output directory only.");
      continue;
    }
    // The proposed format, or another that the image writers serve, for this rendering only.
    if (equals_ignoring_case(target.extension, proposed_extension) || writers_serve(target.extension)) return target;
    warn("Entered format (file extension) is not supported.");
  }
}
