#pragma once
// The overlay as the trackline, the application's commands and the property editor see it.
// Getters read the overlay; setters execute the undoable overlay actions.
#include <string>
#include <vector>

#include "model/interface_object.h"
#include "model/types/tw_overlay.h"

class OverlayData;

class TWOverlayInterface : public TW::Overlay,
                           public InterfaceObject<TWOverlayInterface, OverlayData, TW::Overlay::EventListener> {
 public:
  explicit TWOverlayInterface(OverlayData& owner) : InterfaceObject(owner) {}

  bool Import(const std::vector<std::string>& files) override;
  bool Clear() override;
  bool IsEmpty() override;
  bool IsStill() override;
  bool IsSelected() override;
  int SourceOffset() override;
  bool SetSourceOffset(int offset) override;
  int FrameCount() override;
  Span Trimming() override;
  bool SetTrimming(Span trimming) override;
  Span ActiveRange() override;
  int MatchFrame() override;
  bool SetMatchFrame(int frame) override;
  bool Reserved13() override { return false; }
  void Reserved14() override {}
  void Reserved15() override {}
  const types::basic_affine<double>& InitialTransform() override;
  bool SetInitialTransform(const types::basic_affine<double>& t) override;
  ::Alignment Alignment() override;
  bool SetAlignment(::Alignment alignment) override;
  ::AlphaInterpretation AlphaInterpretation() override;
  bool SetAlphaInterpretation(::AlphaInterpretation alpha) override;
  void SetEventListener(TW::Overlay::EventListener* listener) override {
    InterfaceObject::SetEventListener(listener);
  }

  std::string Name() override { return "Overlay"; }
  static void RegisterProperties(PropertyTable& table);
};
