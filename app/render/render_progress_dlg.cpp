#include "app/render/render_progress_dlg.h"

#include "app/resources/app_resources.h"

namespace {

RenderProgressDlg* current = nullptr;

}  // namespace

RenderProgressDlg::RenderProgressDlg(int total)
    : ui::ProgressDialog(app::AppResources(), app::IDD_RENDER_PROGRESS, app::IDC_PROGRESS_TEXT,
                         app::IDC_PROGRESS_BAR, total) {
  current = this;
}

RenderProgressDlg::~RenderProgressDlg() { current = nullptr; }

RenderProgressDlg* RenderProgressDlg::Current() { return current; }
