#pragma once
// The composition as the trackline, the application's commands and the property editor see it.
// It holds no data of its own: getters read the document, and setters either call the
// document's plain setters or execute an undoable action.
#include <string>
#include <vector>

#include "model/interface_object.h"
#include "model/types/enumerations.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/tw_composition.h"

class CompositionDocument;

class TWCompInterface
    : public TW::Composition,
      public InterfaceObject<TWCompInterface, CompositionDocument, TW::Composition::EventListener> {
 public:
  explicit TWCompInterface(CompositionDocument& owner) : InterfaceObject(owner) {}

  bool IsEmpty() override;
  int StartFrame() override;
  bool SetStartFrame(int frame) override;
  int Length() override;
  Span WorkArea() override;
  bool SetWorkArea(Span area) override;
  int CurrentFrame() override;
  void SetCurrentFrame(int frame) override;
  int ShownFrame() override;
  void SetShownFrame(int frame) override;
  int SegmentCount() override;
  TW::Segment* Segment(int index) override;
  int ActiveSegment() override;
  void SetActiveSegment(int index) override;
  TW::Overlay* Overlay() override;
  bool IsOverlaySelected() override;
  void SelectOverlay(bool selected) override;
  bool SelectSegment(int index) override;
  bool SelectSegments(const std::vector<int>& indices) override;
  bool DeselectSegment(int index) override;
  bool SelectAllSegments() override;
  bool DeselectAllSegments() override;
  bool CreateSegment(int frame, bool copy_active) override;
  bool DeleteSegment() override;
  bool MoveSegment(int index) override;
  void SetEventListener(TW::Composition::EventListener* listener) override {
    InterfaceObject::SetEventListener(listener);
  }

  // The settings that only the exporters read; their changes notify no listener.
  unsigned int Framerate();
  bool SetFramerate(unsigned int rate);
  const PixelAspectRatio& PixelAspect();
  bool SetPixelAspect(const PixelAspectRatio& ratio);
  float ExportInaccuracy();
  bool SetExportInaccuracy(float inaccuracy);
  TaskType Task();
  bool SetTask(TaskType task);
  ::ExportModel ExportModel();
  bool SetExportModel(::ExportModel model);
  // The work area in the frame numbers the user reads: the start frame added to both bounds.
  Span ShownWorkArea();
  bool SetShownWorkArea(int first, int last);

  std::string Name() override { return "Composition"; }
  static void RegisterProperties(PropertyTable& table);
};
