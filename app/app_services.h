#pragma once
// What the lower layers call on the window side, installed while the object lives: message
// boxes for core's warnings and questions, the main window's queue of posted work, and the
// document's shell. main() makes one before the loop starts, and tests make one as main() does.
#include "app/ui_box_sink.h"
#include "core/main_window.h"
#include "model/document_shell.h"
#include "widgets/property_widget_factory.h"

class Tarnwick;

class AppServices {
 public:
  explicit AppServices(Tarnwick& application);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  [[nodiscard]] MainWindowQueue& queue() { return queue_; }

 private:
  // Runs what is queued; after a message that throws, the rest runs in a later task.
  void Drain();
  void Wake();

  UiBoxSink boxes_;
  MessageBoxSink* previous_boxes_;
  MainWindowQueue queue_;
  DocumentShellFactory previous_factory_;
  // The property editor's controls come from the widget framework.
  MyFC::PropertyWidgetFactory controls_;
  PropertyControlFactory* previous_controls_;
};
