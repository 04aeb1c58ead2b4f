#include "app/app_services.h"

#include "app/frame_shell.h"
#include "model/control_factory.h"
#include "platform/ui/application.h"

AppServices::AppServices(Tarnwick& application)
    : previous_boxes_(SetMessageBoxSink(&boxes_)),
      queue_([this] { Wake(); }),
      previous_factory_(SetDocumentShellFactory([this, &application](CompositionDocument& document) {
        return std::make_unique<FrameShell>(document, application, [this] { Wake(); });
      })),
      previous_controls_(SetPropertyControlFactory(&controls_)) {
  SetMainWindow(&queue_);
}

AppServices::~AppServices() {
  SetMainWindow(nullptr);
  SetPropertyControlFactory(previous_controls_);
  SetDocumentShellFactory(std::move(previous_factory_));
  SetMessageBoxSink(previous_boxes_);
}

void AppServices::Wake() { ui::PostTask(ui::MainWindowId(), [this] { Drain(); }); }

void AppServices::Drain() {
  try {
    queue_.ExecutePending();
  } catch (...) {
    if (queue_.Pending() > 0) Wake();
    throw;
  }
}
