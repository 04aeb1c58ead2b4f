#include "app/render/render_writers.h"

#include "app/tarnwick.h"
#include "core/path.h"
#include "image/avi_writer.h"
#include "image/discrete_writer.h"
#include "image/field_writer.h"
#include "model/composition_document.h"
#include "platform/ui/message_box.h"

namespace {

std::unique_ptr<ImageWriter> avi_writer(Tarnwick& app, const RenderTarget& target) {
  if (!app.IsAviCoderMenuBuilt()) app.BuildAviCoderMenu();
  if (app.compressor().codec() == nullptr) {
    ui::MessageBox("Please choose AVI coder through\nFile|Preferences|Rendering Format|AVI menu.", ui::BoxButtons::ok,
                   ui::BoxIcon::warning);
    return nullptr;
  }
  const CompositionDocument& document = *app.document();
  AviFrameFormat format;
  format.width = static_cast<std::uint32_t>(document.FrameSize().width);
  format.height = static_cast<std::uint32_t>(document.FrameSize().height);
  format.rate = document.Framerate();
  format.alpha = app.preferences().rendering_alpha ? 1 : 0;
  const std::string path = make_path(&target.drive, &target.directory, &target.name, &target.extension);
  return std::make_unique<AviWriter>(app.compressor(), path, format);
}

std::unique_ptr<ImageWriter> sequence_writer(Tarnwick& app, const RenderTarget& target) {
  const CompositionDocument& document = *app.document();
  return std::make_unique<DiscreteWriter>(target.drive, target.directory, target.extension,
                                          app.preferences().rendering_alpha ? 1u : 0u, document.FrameFiles(),
                                          document.WorkArea().first);
}

}  // namespace

std::unique_ptr<ImageWriter> BuildRenderWriters(Tarnwick& app, const RenderTarget& target) {
  std::unique_ptr<ImageWriter> writer = target.avi ? avi_writer(app, target) : sequence_writer(app, target);
  const int field = app.preferences().rendering_field;
  if (writer && field != 0) writer = std::make_unique<FieldWriter>(std::move(writer), field == 1);
  return writer;
}
