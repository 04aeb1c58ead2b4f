#include "aeplugin/active_footage.h"

#include <cmath>
#include <limits>

#include "aeplugin/ae_exception.h"
#include "aeplugin/project_query.h"
#include "aeplugin/suite_holder.h"
#include "core/path.h"

namespace {

std::int32_t item_type(const Suite<aehost::ItemSuite4>& items, aehost::ItemH item) {
  std::int32_t type = 0;
  check(items->GetItemType(item, &type), "getting item's type");
  return type;
}

// The active layer when it is an AV layer, else null.
aehost::LayerH ActiveAVLayer(const Suite<aehost::LayerSuite7>& layers) {
  aehost::LayerH layer = nullptr;
  check(layers->GetActiveLayer(&layer), "getting active layer");
  if (layer == nullptr) return nullptr;
  std::int32_t object_type = 0;
  check(layers->GetLayerObjectType(layer, &object_type), "getting layer's object type");
  return object_type == aehost::kLayerAV ? layer : nullptr;
}

// The active AV layer's source, when it is footage.
int FootageOfActiveLayer(const Suite<aehost::ItemSuite4>& items, aehost::ItemH* item, int otherwise) {
  const Suite<aehost::LayerSuite7> layers;
  const aehost::LayerH layer = ActiveAVLayer(layers);
  if (layer == nullptr) return otherwise;
  aehost::ItemH source = nullptr;
  check(layers->GetLayerSourceItem(layer, &source), "getting layer's source item");
  if (item_type(items, source) != aehost::kItemFootage) return kNotFootage;
  if (item != nullptr) *item = source;
  return kFootageFound;
}

aehost::FootageH MainFootage(const Suite<aehost::FootageSuite3>& footage, aehost::ItemH item) {
  aehost::FootageH main = nullptr;
  check(footage->GetMainFootageFromItem(item, &main), "getting main footage from item");
  return main;
}

std::int32_t FileCount(const Suite<aehost::FootageSuite3>& footage, aehost::FootageH main) {
  std::int32_t files = 0;
  std::int32_t files_per_frame = 0;
  check(footage->GetFootageNumFiles(main, &files, &files_per_frame), "getting footage's number of files");
  return files;
}

std::string FramePath(const Suite<aehost::FootageSuite3>& footage, aehost::FootageH main, std::int32_t frame) {
  std::string path;
  check(footage->GetFootagePath(main, frame, 0, aehost::text_into(path)), "getting footage's path");
  return path;
}

// The interpretation holds frames per second × 65536; truncated toward zero, and a value the
// int cannot hold (a broken record) is clamped instead of converted.
std::int32_t FrameRateOf(double native_fps) {
  const double fps = std::trunc(native_fps * (1.0 / 65536.0));
  if (!(fps > 0)) return 0;
  if (fps >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(fps);
}

bool ends_with_avi(const std::string& path) {
  return path.size() > 4 && has_extension(path, "avi");
}

}  // namespace

const char* FootageRefusal(int result) {
  return result == kNoActiveItem ? "there is no active item" : "active item is not a footage";
}

int GetActiveFootageItem(aehost::ItemH* item) {
  const Suite<aehost::ItemSuite4> items;
  aehost::ItemH active = nullptr;
  check(items->GetActiveItem(&active), "getting active item");
  int otherwise = kNoActiveItem;
  if (active != nullptr) {
    if (item_type(items, active) == aehost::kItemFootage) {
      if (item != nullptr) *item = active;
      return kFootageFound;
    }
    otherwise = kNotFootage;
  }
  return FootageOfActiveLayer(items, item, otherwise);
}

int CountActiveFootageFrames() {
  aehost::ItemH item = nullptr;
  if (GetActiveFootageItem(&item) != kFootageFound) return 0;
  const Suite<aehost::FootageSuite3> footage;
  const aehost::FootageH main = MainFootage(footage, item);
  const std::int32_t files = FileCount(footage, main);
  return ends_with_avi(FramePath(footage, main, 0)) ? 0 : files;
}

void DescribeFootage(FootageDescription& description, aehost::ItemH item) {
  const Suite<aehost::FootageSuite3> footage;
  const aehost::FootageH main = MainFootage(footage, item);
  const std::int32_t files = FileCount(footage, main);
  if (files > 0) description.paths.reserve(description.paths.size() + static_cast<std::size_t>(files));
  for (std::int32_t i = 0; i < files; ++i) description.paths.push_back(FramePath(footage, main, i));
  aehost::FootageInterpretation interpretation;
  check(footage->GetFootageInterpretation(item, false, &interpretation), "getting footage's interpretation");
  description.frame_rate = FrameRateOf(interpretation.native_fps);
  description.pixel_aspect = {interpretation.pixel_aspect.num, interpretation.pixel_aspect.den};
  description.start_frame = description.paths.empty() ? 0 : ParseFrameNumber(description.paths.front());
}

int GetActiveFootage(FootageDescription& description) {
  aehost::ItemH item = nullptr;
  const int result = GetActiveFootageItem(&item);
  if (result == kFootageFound) DescribeFootage(description, item);
  return result;
}

bool HasActiveAVLayer() {
  const Suite<aehost::LayerSuite7> layers;
  return ActiveAVLayer(layers) != nullptr;
}

int ParseFrameNumber(const std::string& path) {
  const std::string name = file_base_name(path);
  std::size_t run = name.size();
  while (run > 0 && name[run - 1] >= '0' && name[run - 1] <= '9') --run;
  std::int64_t number = 0;
  for (std::size_t i = run; i < name.size(); ++i) {
    number = number * 10 + (name[i] - '0');
    if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  }
  return static_cast<int>(number);
}

void GetLocalPossibleActions(PossibleActions& flags) {
  const int frames = CountActiveFootageFrames();
  flags.Underlay = frames > 1;
  flags.Overlay = frames > 0;
  flags.StillOverlay = frames == 1;
  flags.Transformations = HasActiveAVLayer();
  flags.Project = HasOpenProject();
}
