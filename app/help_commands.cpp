#include "app/help_commands.h"

#include <string>

#include "app/command_ids.h"
#include "app/file_types.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/tarnwick.h"
#include "core/path.h"
#include "platform/htmlhelp/html_help.h"
#include "platform/ui/dialog.h"

namespace {

// The program's name and version over an OK button; it closes with OK.
class CAboutDlg final : public ui::Dialog {
 public:
  CAboutDlg() : Dialog(app::AppResources(), app::IDD_ABOUTBOX) {}
};

// The page named like the executable, beside it.
void show_manual(const Tarnwick& app) {
  std::string manual = app::ExecutablePath();
  change_extension(manual, "html");
  htmlhelp::DisplayTopic(app.GetMainFrame()->id(), manual);
}

}  // namespace

void AddHelpCommands(Tarnwick& app) {
  app.commands().On(ID_HELP_MANUAL, [&app] { show_manual(app); });
  app.commands().On(ID_APP_ABOUT, [&app] { CAboutDlg().DoModal(app.GetMainFrame()->id()); });
}
