#pragma once
// Inside the layer: the installed parts of its surroundings (environment.h), and the real ones it
// starts with, each made where its concern lives.
#include <memory>

#include "platform/ui/environment.h"

namespace ui::detail {

Clock& clock();
PromptAnswers& answers();
ClipboardStore& clipboard_store();
Desktop& desktop();
Supervisor& supervisor();

std::shared_ptr<Clock> real_clock();
std::shared_ptr<PromptAnswers> person_at_the_screen();
std::shared_ptr<Desktop> display_desktop();
std::shared_ptr<Supervisor> unsupervised();

}  // namespace ui::detail
