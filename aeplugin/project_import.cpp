// Importing a project as a composition of the host: the underlay sequence and the overlay as
// footage layers, the overlay placed and trimmed, and the motion applied, all one undo entry.
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "aeplugin/ae_exception.h"
#include "aeplugin/layer_apply.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/plugin_tasks.h"
#include "aeplugin/sequence_file_guard.h"
#include "aeplugin/suite_holder.h"
#include "aeplugin/undo_group.h"

namespace {

constexpr char kDefaultName[] = "Tarnwick Comp";
constexpr char kNoTrackedMotion[] = "The project holds no tracked motion: its footage was imported without keyframes.";

std::int32_t clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Host times at the project's rate have it as their scale: 0 would make every one of them void.
std::uint32_t CheckedFrameRate(const ProjectPayload& payload) {
  if (payload.frame_rate == 0 || payload.frame_rate > std::numeric_limits<std::int32_t>::max())
    throw std::runtime_error("the project's frame rate " + std::to_string(payload.frame_rate) +
                             " is not a rate the host can take");
  return payload.frame_rate;
}

struct Target {
  aehost::ItemH root = nullptr;
  aehost::CompH comp = nullptr;
  aehost::Ratio pixel_aspect;
  std::uint32_t rate = 1;
};

aehost::ItemH RootFolder() {
  const Suite<aehost::ProjSuite2> projects;
  aehost::ProjectH project = nullptr;
  check(projects->GetProjectByIndex(0, &project), "getting project by index");
  aehost::ItemH root = nullptr;
  check(projects->GetProjectRootFolder(project, &root), "getting project root folder");
  return root;
}

aehost::CompH CreateComposition(const Suite<aehost::CompSuite6>& comps, const ProjectPayload& payload,
                                const std::string& name, const Target& target) {
  const auto frames = clamp32(static_cast<std::int64_t>(payload.underlay_files->size()));
  const aehost::Time duration{frames, target.rate};
  const aehost::Ratio frame_rate{static_cast<std::int32_t>(target.rate), 1};
  aehost::CompH comp = nullptr;
  check(comps->CreateComp(target.root, name.c_str(), payload.frame_size.width, payload.frame_size.height,
                          &target.pixel_aspect, &duration, &frame_rate, &comp),
        "creating composition");
  return comp;
}

// The interpretation belongs to the footage's project item, so it is set once the footage has
// one: the host reads it through the item.
void Interpret(const Suite<aehost::FootageSuite3>& footage, aehost::ItemH item, const Target& target) {
  aehost::FootageInterpretation interpretation;
  check(footage->GetFootageInterpretation(item, false, &interpretation), "getting footage's interpretation");
  interpretation.pixel_aspect = target.pixel_aspect;
  interpretation.native_fps = target.rate * 65536.0;
  check(footage->SetFootageInterpretation(item, false, &interpretation), "setting footage's interpretation");
}

// The files as one footage layer of the composition: a sequence under a guard that keeps the
// host from taking unlisted frames, a single file as a still.
aehost::LayerH AddFootageLayer(const std::vector<std::string>& files, bool sequence, const Target& target) {
  std::optional<SequenceFileGuard> guard;
  if (sequence) guard.emplace(files);
  const Suite<aehost::FootageSuite3> footage;
  aehost::FootageH made = nullptr;
  check(footage->NewFootage(plugin_state().id, files.front().c_str(), sequence ? 1 : 0, 0, &made),
        "allocating new footage");
  aehost::ItemH item = nullptr;
  check(footage->AddFootageToProject(made, target.root, &item), "adding footage to project");
  Interpret(footage, item, target);
  const Suite<aehost::LayerSuite7> layers;
  aehost::LayerH layer = nullptr;
  check(layers->AddLayer(item, target.comp, &layer), "adding layer into composition");
  if (guard) guard->Restore();
  return layer;
}

void PlaceOverlay(aehost::LayerH layer, const ProjectOverlay& overlay, const Target& target) {
  const Suite<aehost::LayerSuite7> layers;
  const aehost::Time offset{overlay.source_offset, target.rate};
  check(layers->SetLayerOffset(layer, &offset), "setting layer's offset");
  const aehost::Time in_point{overlay.trimming.first, target.rate};
  const aehost::Time duration{clamp32(std::int64_t{overlay.trimming.last} - overlay.trimming.first), target.rate};
  check(layers->SetLayerInPointAndDuration(layer, aehost::kLayerTime, &in_point, &duration),
        "setting layer's in point and duration");
}

void ReportNoTrackedMotion() {
  const Suite<aehost::UtilitySuite3> utility;
  check(utility->ReportInfo(plugin_state().id, kNoTrackedMotion), "reporting import");
}

aehost::ItemH SelectComposition(const Suite<aehost::CompSuite6>& comps, aehost::CompH comp) {
  aehost::ItemH item = nullptr;
  check(comps->GetItemFromComp(comp, &item), "getting item from composition");
  const Suite<aehost::ItemSuite4> items;
  check(items->SelectItem(item, true, true), "selecting item");
  return item;
}

aehost::ItemH BuildComposition(const ProjectPayload& payload, const std::string& name, std::uint32_t rate) {
  Target target;
  target.root = RootFolder();
  target.pixel_aspect = {payload.pixel_aspect.num, payload.pixel_aspect.den};
  target.rate = rate;
  const Suite<aehost::CompSuite6> comps;
  target.comp = CreateComposition(comps, payload, name, target);

  const aehost::LayerH underlay = AddFootageLayer(*payload.underlay_files, true, target);
  const TransformationsPayload& motion = payload.transformations;
  // Without tracked motion there is nothing to apply: no keys, and no group for them.
  const bool tracked = !motion.transforms->empty();
  if (tracked && motion.task == TaskType::MotionCompensation) ApplyTransformationsToLayer(motion, underlay);
  // A project without overlay files has no overlay to place or to move.
  const std::vector<std::string>& overlay_files = *payload.overlay.files;
  if (!overlay_files.empty()) {
    const aehost::LayerH overlay = AddFootageLayer(overlay_files, overlay_files.size() > 1, target);
    PlaceOverlay(overlay, payload.overlay, target);
    if (tracked && motion.task == TaskType::MotionTracking) ApplyTransformationsToLayer(motion, overlay);
  }
  if (!tracked) ReportNoTrackedMotion();
  return SelectComposition(comps, target.comp);
}

}  // namespace

aehost::ItemH ImportProject(const ProjectPayload& payload) {
  if (payload.underlay_files->empty()) return nullptr;
  const std::uint32_t rate = CheckedFrameRate(payload);
  const std::string name = payload.name.empty() ? kDefaultName : payload.name;
  const HostRunScope running;
  UndoGroup group("Import of Tarnwick Project '" + name + "'");
  const aehost::ItemH item = BuildComposition(payload, name, rate);
  group.End();
  return item;
}
