#include "app/segment_commands.h"

#include <functional>
#include <sstream>
#include <system_error>

#include "app/command_ids.h"
#include "app/dialog_folder.h"
#include "app/main_frame.h"
#include "app/tarnwick.h"
#include "app/view/tw_view.h"
#include "image/binary_stream.h"
#include "image/mask_file.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/win32/replace_file.h"

namespace {

const char* const bitmap_filter = "Bitmap Files (*.bmp)|*.bmp||";

bool not_fully_computed(const TWSegment& s) {
  return s.TimeSpan().first < s.DataSpan().first || s.DataSpan().last < s.TimeSpan().last;
}
bool data_beyond_span(const TWSegment& s) {
  return s.DataSpan().first < s.TimeSpan().first || s.TimeSpan().last < s.DataSpan().last;
}
bool idle(const TWSegment& s) { return s.State() == SegmentState::Idle; }

bool any_segment(const CompositionDocument& document, const std::function<bool(const TWSegment&)>& test) {
  for (int i = 0; i < document.SegmentCount(); ++i)
    if (test(document.SegmentAt(i))) return true;
  return false;
}

// "%s" filled by substitution: a path is never read as a format.
std::string substitute(std::string text, const std::vector<std::string>& values) {
  std::size_t at = 0;
  for (const std::string& value : values) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    at += value.size();
  }
  return text;
}

bool proceed(const std::string& text) {
  return ui::MessageBox(text, ui::BoxButtons::ok_cancel, ui::BoxIcon::warning) == ui::IDOK;
}

ui::FileDialogSpec mask_dialog(bool open, const CompositionDocument& document) {
  ui::FileDialogSpec spec;
  spec.open = open;
  spec.initial_path = DialogFolder(&document);
  spec.title = open ? "Import Mask" : "Export Mask";
  spec.filter = bitmap_filter;
  spec.default_extension = "bmp";
  spec.flags = ui::OFN_HIDEREADONLY | (open ? ui::OFN_FILEMUSTEXIST : ui::OFN_PATHMUSTEXIST | ui::OFN_OVERWRITEPROMPT);
  return spec;
}

// The mask for the composition from the file's; empty when the user declined it.
std::optional<img::bitmask> mask_for_composition(const std::string& path, const CompositionDocument& document) {
  img::bitmask read;
  read_mask_bmp_file(path, read);
  const std::uint64_t set = read.count(), all = std::uint64_t{read.width} * read.height;
  if ((set == 0 || set == all) &&
      !proceed(substitute("Bitmap (%s) contains no %s pixels.\nProceed?", {path, set == 0 ? "white" : "black"})))
    return std::nullopt;
  const auto width = static_cast<std::uint32_t>(document.FrameSize().width);
  const auto height = static_cast<std::uint32_t>(document.FrameSize().height);
  if (read.width == width && read.height == height) return read;
  if (!proceed(substitute("Dimensions of the bitmap (%s) differ from composition dimensions.\nProceed?", {path})))
    return std::nullopt;
  img::bitmask fitted(width, height, 4);
  fitted.fill(false);
  copy_mask_region(fitted, {0, 0, width, height}, read, {0, 0});
  return fitted;
}

void import_mask(Tarnwick& app) {
  CompositionDocument& document = *app.document();
  TWSegment* segment = ActiveSegment(document);
  if (segment == nullptr || !idle(*segment)) return;
  const auto chosen = ui::RunFileDialog(mask_dialog(true, document));
  if (!chosen) return;
  app.operations().Push("importing mask");
  if (const auto mask = mask_for_composition(chosen->path, document)) {
    document.Shell().StopComposing();
    segment->Interface().SetMask(*mask);
  }
  app.operations().Pop();
}

// The old file stays whole when the new one cannot be written completely.
void export_mask(Tarnwick& app) {
  TWSegment* segment = ActiveSegment(*app.document());
  if (segment == nullptr) return;
  const auto chosen = ui::RunFileDialog(mask_dialog(false, *app.document()));
  if (!chosen) return;
  app.operations().Push("exporting mask");
  std::stringbuf bytes;
  xtd::bostream out(&bytes);
  write_mask_bmp(out, segment->Mask());
  if (const int error = win32::replace_file(chosen->path, bytes.str()))
    throw std::system_error(error, std::generic_category(), chosen->path);
  app.operations().Pop();
}

// With Auto Follow on, the view shows the frames as they are computed.
void follow_if_asked(Tarnwick& app) {
  TWView& view = app.GetMainFrame()->view();
  if (view.AutoFollow()) view.SetPlayMode(TWView::Follow);
}

// Whether or not the segment was queued: a refused mask still leaves the view following.
void process(Tarnwick& app) {
  TWSegment* segment = ActiveSegment(*app.document());
  if (segment == nullptr) return;
  segment->StartProcessing();
  follow_if_asked(app);
}

void process_all(Tarnwick& app) {
  CompositionDocument& document = *app.document();
  bool queued = false;
  for (int i = 0; i < document.SegmentCount(); ++i) queued = document.SegmentAt(i).StartProcessing() || queued;
  if (queued) follow_if_asked(app);
}

// Stops the run and empties the queue in one step, without waiting: the run that was going
// reports its end in a status message.
void cancel_all() {
  if (SegmentProcessor* processor = InstalledSegmentProcessor()) processor->StopAll();
}

void clear(CompositionDocument& document) {
  if (ActiveSegment(document) != nullptr)
    document.CompositionInterface().DeleteSegment();
  else if (document.IsOverlaySelected())
    document.Overlay().Interface().Clear();
}

void activate(CompositionDocument& document, bool below) {
  const int active = document.ActiveSegment(), count = document.SegmentCount();
  if (active < 0)
    document.SetActiveSegment(below ? 0 : count - 1);
  else
    document.SetActiveSegment(below ? active + 1 : active - 1);
}

}  // namespace

TWSegment* ActiveSegment(const CompositionDocument& document) {
  const int active = document.ActiveSegment();
  return active >= 0 && active < document.SegmentCount() ? &document.SegmentAt(active) : nullptr;
}

void AddSegmentCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  const auto document = [&app]() -> CompositionDocument& { return *app.document(); };
  const auto active = [=]() { return ActiveSegment(document()); };
  map.On(ID_NEW_SEGMENT, [=] { document().CompositionInterface().CreateSegment(document().CurrentFrame(), false); });
  map.On(ID_NEW_FROM_ACTIVE, [=] { document().CompositionInterface().CreateSegment(document().CurrentFrame(), true); });
  map.On(ID_ACTIVATE_BELOW, [=] { activate(document(), true); });
  map.On(ID_ACTIVATE_ABOVE, [=] { activate(document(), false); });
  map.On(ID_IMPORT_MASK, [&app] { import_mask(app); });
  map.On(ID_EXPORT_MASK, [&app] { export_mask(app); });
  map.On(ID_PROCESS, [&app] { process(app); });
  map.On(ID_CANCEL, [=] {
    if (TWSegment* s = active()) s->RequestCancel();
  });
  map.On(ID_PROCESS_ALL, [&app] { process_all(app); });
  map.On(ID_CANCEL_ALL, [] { cancel_all(); });
  map.On(ID_TRIM, [=] {
    if (TWSegment* s = active()) s->Interface().TrimData();
  });
  map.On(ID_EDIT_CLEAR, [=] { clear(document()); });

  const auto enable_when = [&map, &app](unsigned id, std::function<bool(const CompositionDocument&)> rule) {
    map.OnUpdate(id, [&app, rule](ui::CmdUI& ui) { ui.Enable(app.document() != nullptr && rule(*app.document())); });
  };
  const auto with_active = [](std::function<bool(const TWSegment&)> rule) {
    return [rule](const CompositionDocument& d) {
      const TWSegment* s = ActiveSegment(d);
      return s != nullptr && rule(*s);
    };
  };
  enable_when(ID_NEW_SEGMENT, [](const CompositionDocument& d) { return d.FrameCount() > 0; });
  enable_when(ID_NEW_FROM_ACTIVE,
              [](const CompositionDocument& d) { return d.FrameCount() > 0 && ActiveSegment(d) != nullptr; });
  enable_when(ID_ACTIVATE_BELOW, [](const CompositionDocument& d) {
    return d.ActiveSegment() < 0 ? d.SegmentCount() > 0 : d.ActiveSegment() < d.SegmentCount() - 1;
  });
  enable_when(ID_ACTIVATE_ABOVE, [](const CompositionDocument& d) {
    return d.ActiveSegment() < 0 ? d.SegmentCount() > 0 : d.ActiveSegment() > 0;
  });
  enable_when(ID_PROCESS, with_active([](const TWSegment& s) { return idle(s) && not_fully_computed(s); }));
  enable_when(ID_CANCEL, with_active([](const TWSegment& s) { return !idle(s); }));
  enable_when(ID_PROCESS_ALL, [](const CompositionDocument& d) {
    return any_segment(d, [](const TWSegment& s) { return idle(s) && not_fully_computed(s); });
  });
  enable_when(ID_CANCEL_ALL, [](const CompositionDocument& d) { return any_segment(d, std::not_fn(idle)); });
  enable_when(ID_TRIM, with_active([](const TWSegment& s) { return idle(s) && data_beyond_span(s); }));
  enable_when(ID_EDIT_CLEAR,
              [](const CompositionDocument& d) { return ActiveSegment(d) != nullptr || d.IsOverlaySelected(); });
  for (auto [id, text, rule] : {std::tuple{ID_IMPORT_MASK, "Import Mask", with_active(idle)},
                                std::tuple{ID_EXPORT_MASK, "Export Mask", with_active([](const TWSegment&) { return true; })}})
    map.OnUpdate(id, [&app, text = std::string(text), rule = std::function<bool(const CompositionDocument&)>(rule)](
                         ui::CmdUI& ui) {
      ui.Enable(app.document() != nullptr && rule(*app.document()));
      if (!ui.IsMenuItem()) ui.SetText(text);
    });
}
