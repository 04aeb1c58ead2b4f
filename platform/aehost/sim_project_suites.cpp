// The suites over the project model: projects, compositions, items, layers and footage.
#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/aehost/internal/sim_call.h"
#include "platform/aehost/internal/sim_suites.h"

namespace aehost::sim {
namespace {

Item* item_of(ItemH item) { return from_handle<Item>(item); }
Item* comp_of(CompH comp) { return from_handle<Item>(comp); }
Layer* layer_of(LayerH layer) { return from_handle<Layer>(layer); }

// a + b exactly, over the product of the scales; false when that does not fit.
bool add_times(Time a, Time b, bool subtract, Time& sum) {
  const std::int64_t scale = std::int64_t{a.scale} * b.scale;
  std::int64_t value = std::int64_t{a.value} * b.scale;
  const std::int64_t other = std::int64_t{b.value} * a.scale;
  value = subtract ? value - other : value + other;
  if (a.scale == b.scale) {
    value = subtract ? std::int64_t{a.value} - b.value : std::int64_t{a.value} + b.value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return false;
    sum = {static_cast<std::int32_t>(value), a.scale};
    return true;
  }
  if (scale > std::numeric_limits<std::uint32_t>::max() || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return false;
  sum = {static_cast<std::int32_t>(value), static_cast<std::uint32_t>(scale)};
  return true;
}

Err get_num_projects(std::int32_t* count) {
  AEHOST_SIM_ENTER("GetNumProjects", false);
  return put(count, static_cast<std::int32_t>(host.projects().size()));
}

Err get_project_by_index(std::int32_t index, ProjectH* project) {
  AEHOST_SIM_ENTER("GetProjectByIndex", false);
  if (index < 0 || static_cast<std::size_t>(index) >= host.projects().size()) return kErrBadHandle;
  return put(project, to_handle<ProjectH>(const_cast<Project*>(&host.projects()[static_cast<std::size_t>(index)])));
}

Err get_project_root_folder(ProjectH project, ItemH* folder) {
  AEHOST_SIM_ENTER("GetProjectRootFolder", false);
  if (project == nullptr) return kErrBadHandle;
  return put(folder, to_handle<ItemH>(from_handle<Project>(project)->root));
}

const ProjSuite2 kProj{get_num_projects, get_project_by_index, get_project_root_folder};

Err get_comp_framerate(CompH comp, double* fps) {
  AEHOST_SIM_ENTER("GetCompFramerate", false);
  if (comp == nullptr) return kErrBadHandle;
  const Ratio rate = comp_of(comp)->frame_rate;
  return put(fps, static_cast<double>(rate.num) / rate.den);
}

Err create_comp(ItemH folder, const char* name, std::int32_t width, std::int32_t height, const Ratio* pixel_aspect,
                const Time* duration, const Ratio* frame_rate, CompH* comp) {
  AEHOST_SIM_ENTER("CreateComp", true);
  if (folder == nullptr || pixel_aspect == nullptr || duration == nullptr || frame_rate == nullptr ||
      duration->scale == 0 || frame_rate->den == 0 || frame_rate->num <= 0 || width <= 0 || height <= 0)
    return kErrBadHandle;
  Item* item = host.NewItem(kItemComp, name, item_of(folder));
  item->width = width;
  item->height = height;
  item->pixel_aspect = *pixel_aspect;
  item->duration = *duration;
  item->frame_rate = *frame_rate;
  host.RecordEdit(std::string("create composition ") + name);
  return put(comp, to_handle<CompH>(item));
}

Err get_item_from_comp(CompH comp, ItemH* item) {
  AEHOST_SIM_ENTER("GetItemFromComp", false);
  if (comp == nullptr) return kErrBadHandle;
  return put(item, to_handle<ItemH>(comp_of(comp)));
}

const CompSuite6 kComp{get_comp_framerate, create_comp, get_item_from_comp};

Err get_active_item(ItemH* item) {
  AEHOST_SIM_ENTER("GetActiveItem", false);
  return put(item, to_handle<ItemH>(host.active_item_));
}

Err get_item_type(ItemH item, std::int32_t* type) {
  AEHOST_SIM_ENTER("GetItemType", false);
  if (item == nullptr) return kErrBadHandle;
  return put(type, item_of(item)->type);
}

Err get_item_dimensions(ItemH item, std::int32_t* width, std::int32_t* height) {
  AEHOST_SIM_ENTER("GetItemDimensions", false);
  if (item == nullptr || width == nullptr) return kErrBadHandle;
  *width = item_of(item)->width;
  return put(height, item_of(item)->height);
}

Err select_item(ItemH item, bool select, bool deselect_others) {
  AEHOST_SIM_ENTER("SelectItem", true);
  if (item == nullptr) return kErrBadHandle;
  if (deselect_others)
    for (const auto& other : host.items()) other->selected = false;
  item_of(item)->selected = select;
  return kNoError;
}

const ItemSuite4 kItem{get_active_item, get_item_type, get_item_dimensions, select_item};

Err get_active_layer(LayerH* layer) {
  AEHOST_SIM_ENTER("GetActiveLayer", false);
  return put(layer, to_handle<LayerH>(host.active_layer_));
}

Err get_layer_object_type(LayerH layer, std::int32_t* type) {
  AEHOST_SIM_ENTER("GetLayerObjectType", false);
  if (layer == nullptr) return kErrBadHandle;
  return put(type, layer_of(layer)->object_type);
}

Err get_layer_parent_comp(LayerH layer, CompH* comp) {
  AEHOST_SIM_ENTER("GetLayerParentComp", false);
  if (layer == nullptr) return kErrBadHandle;
  return put(comp, to_handle<CompH>(layer_of(layer)->comp));
}

Err get_layer_source_item(LayerH layer, ItemH* item) {
  AEHOST_SIM_ENTER("GetLayerSourceItem", false);
  if (layer == nullptr) return kErrBadHandle;
  return put(item, to_handle<ItemH>(layer_of(layer)->source));
}

// Composition time is the layer's offset plus layer time.
Err get_layer_in_point(LayerH layer, std::int32_t mode, Time* in_point) {
  AEHOST_SIM_ENTER("GetLayerInPoint", false);
  if (layer == nullptr || in_point == nullptr) return kErrBadHandle;
  const Layer& l = *layer_of(layer);
  if (mode == kLayerTime) return put(in_point, l.in_point);
  return add_times(l.in_point, l.offset, false, *in_point) ? kNoError : kErrBadHandle;
}

Err get_layer_duration(LayerH layer, std::int32_t, Time* duration) {
  AEHOST_SIM_ENTER("GetLayerDuration", false);
  if (layer == nullptr) return kErrBadHandle;
  return put(duration, layer_of(layer)->duration);
}

Err add_layer(ItemH item, CompH comp, LayerH* layer) {
  AEHOST_SIM_ENTER("AddLayer", true);
  if (item == nullptr || comp == nullptr) return kErrBadHandle;
  Layer* added = host.AddLayer(comp_of(comp), item_of(item));
  host.RecordEdit("add layer " + item_of(item)->name);
  return put(layer, to_handle<LayerH>(added));
}

Err set_layer_offset(LayerH layer, const Time* offset) {
  AEHOST_SIM_ENTER("SetLayerOffset", true);
  if (layer == nullptr || offset == nullptr || offset->scale == 0) return kErrBadHandle;
  layer_of(layer)->offset = *offset;
  host.RecordEdit("set layer offset");
  return kNoError;
}

Err set_layer_in_point_and_duration(LayerH layer, std::int32_t mode, const Time* in_point, const Time* duration) {
  AEHOST_SIM_ENTER("SetLayerInPointAndDuration", true);
  if (layer == nullptr || in_point == nullptr || duration == nullptr || in_point->scale == 0 || duration->scale == 0)
    return kErrBadHandle;
  Layer& l = *layer_of(layer);
  Time in = *in_point;
  if (mode == kCompTime && !add_times(*in_point, l.offset, true, in)) return kErrBadHandle;
  l.in_point = in;
  l.duration = *duration;
  host.RecordEdit("set layer in point and duration");
  return kNoError;
}

const LayerSuite7 kLayer{get_active_layer,        get_layer_object_type, get_layer_parent_comp,
                         get_layer_source_item,   get_layer_in_point,    get_layer_duration,
                         add_layer,               set_layer_offset,      set_layer_in_point_and_duration};

Footage* footage_of(FootageH footage) { return from_handle<Footage>(footage); }

Err get_main_footage_from_item(ItemH item, FootageH* footage) {
  AEHOST_SIM_ENTER("GetMainFootageFromItem", false);
  if (item == nullptr || item_of(item)->type != kItemFootage) return kErrBadHandle;
  return put(footage, to_handle<FootageH>(&item_of(item)->footage));
}

Err get_footage_num_files(FootageH footage, std::int32_t* files, std::int32_t* files_per_frame) {
  AEHOST_SIM_ENTER("GetFootageNumFiles", false);
  if (footage == nullptr || files == nullptr) return kErrBadHandle;
  *files = static_cast<std::int32_t>(footage_of(footage)->files.size());
  if (files_per_frame != nullptr) *files_per_frame = 1;
  return kNoError;
}

Err get_footage_path(FootageH footage, std::int32_t frame, std::int32_t file_index, TextOut path) {
  AEHOST_SIM_ENTER("GetFootagePath", false);
  if (footage == nullptr || file_index != 0 || frame < 0 ||
      static_cast<std::size_t>(frame) >= footage_of(footage)->files.size())
    return kErrBadHandle;
  give_text(path, footage_of(footage)->files[static_cast<std::size_t>(frame)]);
  return kNoError;
}

Err get_footage_interpretation(ItemH item, bool, FootageInterpretation* interpretation) {
  AEHOST_SIM_ENTER("GetFootageInterpretation", false);
  if (item == nullptr || item_of(item)->type != kItemFootage) return kErrBadHandle;
  return put(interpretation, item_of(item)->footage.interpretation);
}

Err set_footage_interpretation(ItemH item, bool, const FootageInterpretation* interpretation) {
  AEHOST_SIM_ENTER("SetFootageInterpretation", true);
  if (item == nullptr || interpretation == nullptr || item_of(item)->type != kItemFootage) return kErrBadHandle;
  item_of(item)->footage.interpretation = *interpretation;
  host.RecordEdit("set footage interpretation");
  return kNoError;
}

// The name before the trailing digit run, and the run.
std::pair<std::string, std::string> split_number(const std::string& stem) {
  std::size_t digits = stem.size();
  while (digits > 0 && stem[digits - 1] >= '0' && stem[digits - 1] <= '9') --digits;
  return {stem.substr(0, digits), stem.substr(digits)};
}

// The files of the first file's folder that fit its numbering, in the order of their numbers.
std::vector<std::string> sequence_of(const std::filesystem::path& first) {
  const auto [prefix, number] = split_number(first.stem().string());
  std::vector<std::pair<unsigned long long, std::string>> found;
  for (const auto& entry : std::filesystem::directory_iterator(first.parent_path())) {
    const auto& path = entry.path();
    const auto [other_prefix, other_number] = split_number(path.stem().string());
    if (!entry.is_regular_file() || path.extension() != first.extension() || other_prefix != prefix ||
        other_number.empty() != number.empty() || other_number.size() > 18)
      continue;
    found.emplace_back(other_number.empty() ? 0 : std::stoull(other_number), path.string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> files;
  for (auto& [n, path] : found) files.push_back(std::move(path));
  return files;
}

Err new_footage(PluginId, const char* path, std::int32_t sequence, std::int32_t, FootageH* footage) {
  AEHOST_SIM_ENTER("NewFootage", true);
  std::error_code error;
  if (path == nullptr || !std::filesystem::is_regular_file(path, error)) return kErrBadHandle;
  auto created = std::make_unique<Footage>();
  created->files = sequence != 0 ? sequence_of(path) : std::vector<std::string>{path};
  host.new_footage.push_back(std::move(created));
  if (host.during_new_footage) host.during_new_footage();
  return put(footage, to_handle<FootageH>(host.new_footage.back().get()));
}

Err add_footage_to_project(FootageH footage, ItemH folder, ItemH* item) {
  AEHOST_SIM_ENTER("AddFootageToProject", true);
  if (footage == nullptr || folder == nullptr) return kErrBadHandle;
  const Footage& made = *footage_of(footage);
  const std::string name = made.files.empty() ? std::string() : std::filesystem::path(made.files[0]).filename().string();
  Item* added = host.NewItem(kItemFootage, name, item_of(folder));
  added->footage = made;
  if (!made.files.empty() && host.footage_size) (void)host.footage_size(made.files[0], added->width, added->height);
  host.RecordEdit("add footage " + name);
  return put(item, to_handle<ItemH>(added));
}

const FootageSuite3 kFootage{get_main_footage_from_item, get_footage_num_files,     get_footage_path,
                             get_footage_interpretation, set_footage_interpretation, new_footage,
                             add_footage_to_project};

}  // namespace

const void* project_suite(const std::string& name, std::int32_t version) {
  if (name == kProjSuite && version == 2) return &kProj;
  if (name == kCompSuite && version == 6) return &kComp;
  if (name == kItemSuite && version == 4) return &kItem;
  if (name == kLayerSuite && version == 7) return &kLayer;
  if (name == kFootageSuite && version == 3) return &kFootage;
  return nullptr;
}

}  // namespace aehost::sim
