#pragma once
// The undoable changes of the composition's settings, one value each.
#include <string>

#include "model/internal/change_value_action.h"
#include "model/types/enumerations.h"
#include "model/types/pixel_aspect_ratio.h"
#include "model/types/span.h"

class CompositionDocument;

// A value step on the document.
template <class T>
class CompositionValueAction : public ChangeValueAction<T> {
 public:
  CompositionValueAction(CompositionDocument& document, T value, std::string name)
      : ChangeValueAction<T>(value, std::move(name)), document_(document) {}

 protected:
  CompositionDocument& document_;
};

class StartFrameAction final : public CompositionValueAction<int> {
 public:
  StartFrameAction(CompositionDocument& document, int value);

 private:
  int Current() override;
  void Apply(int value) override;
};

class WorkAreaAction final : public CompositionValueAction<Span> {
 public:
  WorkAreaAction(CompositionDocument& document, Span value);

 private:
  Span Current() override;
  void Apply(Span value) override;
};

class FramerateAction final : public CompositionValueAction<unsigned int> {
 public:
  FramerateAction(CompositionDocument& document, unsigned int value);

 private:
  unsigned int Current() override;
  void Apply(unsigned int value) override;
};

// Refuses a ratio whose width or height is not above 0: the exporters divide by it, and 0:0
// would equal every ratio.
class PixelAspectAction final : public CompositionValueAction<PixelAspectRatio> {
 public:
  PixelAspectAction(CompositionDocument& document, PixelAspectRatio value);
  bool Do() override;

 private:
  PixelAspectRatio Current() override;
  void Apply(PixelAspectRatio value) override;
  bool valid_;
};

// Limits the inaccuracy to [0, 10].
class ExportInaccuracyAction final : public CompositionValueAction<float> {
 public:
  ExportInaccuracyAction(CompositionDocument& document, float value);

 private:
  float Current() override;
  void Apply(float value) override;
};

class TaskTypeAction final : public CompositionValueAction<TaskType> {
 public:
  TaskTypeAction(CompositionDocument& document, TaskType value);

 private:
  TaskType Current() override;
  void Apply(TaskType value) override;
};

class ExportModelAction final : public CompositionValueAction<ExportModel> {
 public:
  ExportModelAction(CompositionDocument& document, ExportModel value);

 private:
  ExportModel Current() override;
  void Apply(ExportModel value) override;
};
