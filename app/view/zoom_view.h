#pragma once
// The view base that shows an image of a given size at a zoom factor and converts between
// client and image coordinates (scroll space / zoom).
#include <memory>

#include "app/view/pan_view.h"

class ZoomTool;

// A rectangle in image coordinates.
struct ImageRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  [[nodiscard]] double width() const { return right - left; }
  [[nodiscard]] double height() const { return bottom - top; }
};

struct ImagePoint {
  double x = 0, y = 0;
};

class ZoomView : public PanView {
 public:
  ZoomView();
  ~ZoomView() override;

  void SetZoom(double zoom);
  void SetZoomLimits(double minimum, double maximum);
  void SetImageSize(float width, float height);
  void UpdateContentSize();

  [[nodiscard]] ImagePoint ClientToImage(gdi::point p) const;
  [[nodiscard]] gdi::point ImageToClient(double x, double y) const;
  [[nodiscard]] ImageRect ClientRectToImage(const gdi::rect& r) const;
  [[nodiscard]] gdi::rect ImageRectToClient(const ImageRect& r) const;
  // Widens `rect` by up to n client pixels a side so that each edge lies as near as it can get
  // to a whole image pixel; `image` gets the whole image pixels it then covers.
  void AlignToPixels(gdi::rect& rect, gdi::rect& image, int n) const;
  void ScrollImagePointTo(double x, double y, int client_x, int client_y);

  [[nodiscard]] double zoom() const { return zoom_; }
  [[nodiscard]] double zoom_minimum() const { return minimum_; }
  [[nodiscard]] double zoom_maximum() const { return maximum_; }
  [[nodiscard]] float image_width() const { return width_; }
  [[nodiscard]] float image_height() const { return height_; }
  [[nodiscard]] ZoomTool& zoom_tool() { return *zoom_tool_; }

 protected:
  virtual void OnZoomChanged() {}

 private:
  std::unique_ptr<ZoomTool> zoom_tool_;
  float width_ = 0;
  float height_ = 0;
  double zoom_ = 1.0;
  double minimum_ = 1.0;
  double maximum_ = 1.0;
};
