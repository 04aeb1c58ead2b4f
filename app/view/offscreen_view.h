#pragma once
// The view base that paints through an off-screen context while a tool draws feedback over the
// content, so that the feedback does not flicker; otherwise straight into the window.
#include <memory>
#include <optional>

#include "app/view/workbench.h"
#include "platform/gdi/region.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/surface.h"

class OffscreenManager {
 public:
  virtual ~OffscreenManager() = default;
  virtual gdi::device_context& GetDC() = 0;
  // The window's client size changed.
  virtual void Resize(int width, int height) = 0;
};

// A back buffer of the client's size, owned by the view; made when it is first drawn into, so
// that a view painting without a tool never holds one.
class OwnOffscreen final : public OffscreenManager {
 public:
  gdi::device_context& GetDC() override;
  void Resize(int width, int height) override;

 private:
  gdi::size size_;
  std::optional<gdi::surface> bitmap_;
  std::optional<gdi::device_context> dc_;
};

class OffscreenView : public Workbench {
 public:
  virtual bool UsesOffscreen() { return false; }
  virtual OffscreenManager& GetOffscreen() { return own_; }
  gdi::device_context& GetOffscreenDC() { return GetOffscreen().GetDC(); }
  // Margin, content and the receiving tool's feedback for the region (client coordinates).
  virtual void RenderRegion(gdi::device_context& dc, const gdi::region& region);

 protected:
  void OnPaint() override;
  virtual void FillMargin(gdi::device_context& dc, const gdi::region& region) = 0;
  virtual void DrawContent(gdi::device_context& dc, const gdi::rect& rect) = 0;

 private:
  OwnOffscreen own_;
};
