#include "aeplugin/layer_apply.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "aeplugin/ae_exception.h"
#include "aeplugin/apply_progress_dialog.h"
#include "aeplugin/keyframe_writer.h"
#include "aeplugin/layer_ref.h"
#include "aeplugin/plugin_state.h"
#include "aeplugin/plugin_tasks.h"
#include "aeplugin/suite_holder.h"
#include "interchange/export_model_choice.h"

namespace {

constexpr char kInterrupted[] = "Application of transforms to layer interrupted by user.\n";
constexpr char kNothingToApply[] =
    "The layer's time span holds no frame of the transformations: nothing was applied.";

// The layer to write into: the given one, else the active one; null when that is missing or is
// not an audio/video layer (a light or a camera has no such streams).
bool FindAVLayer(LayerRef& layer) {
  if (layer.handle == nullptr) {
    check(layer.suite->GetActiveLayer(&layer.handle), "getting active layer");
    if (layer.handle == nullptr) return false;
  }
  std::int32_t type = 0;
  check(layer.suite->GetLayerObjectType(layer.handle, &type), "getting layer's object type");
  return type == aehost::kLayerAV;
}

double CompositionRate(const LayerRef& layer, const Suite<aehost::CompSuite6>& comps) {
  aehost::CompH comp = nullptr;
  check(layer.suite->GetLayerParentComp(layer.handle, &comp), "getting layer's parent composition");
  double fps = 0;
  check(comps->GetCompFramerate(comp, &fps), "getting composition's framerate");
  return fps;
}

std::int32_t TransformCount(const TransformationsPayload& payload) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(payload.transforms->size(), std::numeric_limits<std::int32_t>::max()));
}

aehost::WindowH MainWindow() {
  const Suite<aehost::UtilitySuite3> utility;
  aehost::WindowH window = nullptr;
  check(utility->GetMainWindow(&window), "getting main HWND");
  return window;
}

void PumpMessages() {
  const Suite<aehost::WindowSuite1> windows;
  check(windows->PumpMessages(), "pumping messages");
}

void ShowInterrupted(aehost::WindowH owner) {
  const Suite<aehost::WindowSuite1> windows;
  std::int32_t answer = 0;
  check(windows->MessageBox(owner, kInterrupted, "Tarnwick", aehost::kBoxOk | aehost::kBoxIconExclamation, &answer),
        "showing message box");
}

// Steps the producer under the progress dialog, letting the host's messages through between two
// steps, until the last key or the user's Cancel.
void RunSteps(KeyframeProducer& producer, std::int32_t count) {
  const aehost::WindowH owner = MainWindow();
  ApplyProgressDialog dialog(owner, count);
  std::int32_t done = 0;
  for (bool more = producer.Step(); more; more = producer.Step()) {
    dialog.SetProgress(++done);
    PumpMessages();
    if (!dialog.IsVisible()) {
      ShowInterrupted(owner);
      break;
    }
  }
  dialog.Close();
}

void ReportNothingToApply() {
  const Suite<aehost::UtilitySuite3> utility;
  check(utility->ReportInfo(plugin_state().id, kNothingToApply), "reporting apply");
}

}  // namespace

bool ApplyTransformationsToLayer(const TransformationsPayload& payload, aehost::LayerH given) {
  const HostRunScope running;
  LayerRef layer;
  layer.handle = given;
  if (!FindAVLayer(layer)) return false;
  const Suite<aehost::CompSuite6> comps;
  const double fps = CompositionRate(layer, comps);
  std::int32_t width = 0, height = 0;
  GetLayerSourceSize(layer, width, height);

  std::unique_ptr<KeyframeProducer> producer = choose_export_model(payload, width, height);
  if (!producer) throw std::runtime_error("the transformations name no export model this build knows");
  producer->Init(payload);
  auto writer = std::make_unique<AegpKeyframeWriter>(layer, fps, payload.first, TransformCount(payload));
  AegpKeyframeWriter& sink = *writer;
  producer->SetStorage(std::move(writer));

  const std::int32_t count = producer->Count();
  if (count > 0) RunSteps(*producer, count);
  sink.Close();
  if (count == 0) ReportNothingToApply();
  return true;
}
