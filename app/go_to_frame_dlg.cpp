#include "app/go_to_frame_dlg.h"

#include "app/resources/app_resources.h"
#include "platform/ui/data_exchange.h"

GoToFrameDlg::GoToFrameDlg() : Dialog(app::AppResources(), app::IDD_GO_TO_FRAME) {}

void GoToFrameDlg::DoDataExchange(ui::DataExchange& exchange) { exchange.Int(app::IDC_FRAME_NUMBER, number); }
