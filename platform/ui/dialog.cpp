#include "platform/ui/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "platform/ui/application.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/internal/dialog_impl.h"
#include "platform/ui/internal/dialog_items.h"
#include "platform/ui/internal/dialog_loop.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/ui_state.h"

namespace ui {
namespace detail {
namespace {

Qt::WindowFlags frame_flags(const DialogTemplate& layout) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if ((layout.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if ((layout.style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if ((layout.style & DS_CONTEXTHELP) != 0) flags |= Qt::WindowContextHelpButtonHint;
  return flags;
}

// The templates name Windows' fonts, which are sans-serif; where the font is missing, another
// sans-serif font stands in.
QFont template_font(const DialogTemplate& layout) {
  QFont font;
  font.setFamilies({QString::fromStdString(layout.font), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
  font.setPointSize(layout.font_points);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QPoint centred(const QSize& size, QWidget* over) {
  QRect area;
  if (over != nullptr)
    area = over->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

// The test's answer to a modal dialog: the command to press once it shows.
void answer_from_script(Dialog& dialog, test::Prompt& prompt, const scripted_answer& scripted) {
  int command = IDCANCEL;
  if (scripted) {
    prompt.dialog = &dialog;
    try {
      command = scripted(prompt);
    } catch (...) {
      report_failure("the scripted answer to dialog \"" + prompt.caption + "\" threw");
    }
    prompt.dialog = nullptr;
  }
  if (command == test::LeaveOpen || !dialog.exists() || !dialog_impl::of(dialog)->frame->isVisible()) return;
  dialog.ClickItem(static_cast<unsigned>(command));
  if (dialog.exists() && dialog_impl::of(dialog)->frame->isVisible()) {
    report_failure("dialog \"" + prompt.caption + "\" stayed open after its scripted answer " + std::to_string(command));
    dialog.EndDialog(IDCANCEL);
  }
}

}  // namespace

}  // namespace detail

using detail::dialog_impl;

Dialog::Dialog(const ResourceModule& module, unsigned template_id) : template_id_(template_id) {
  if (const DialogTemplate* found = module.LoadDialog(template_id))
    layout_ = *found;
  else
    empty_ = true;
}

Dialog::Dialog(DialogTemplate layout) : layout_(std::move(layout)) {}

Dialog::~Dialog() { DestroyWindow(); }

bool Dialog::create(window_id owner, bool modal) {
  if (empty_) return false;
  DestroyWindow();
  impl_ = std::make_unique<dialog_impl>();
  impl_->owner = owner != 0 ? owner : MainWindowId();
  impl_->modal = modal;
  impl_->frame = new detail::dialog_frame(*this, detail::widget_of(impl_->owner));
  id_ = detail::register_frame(impl_->frame);
  detail::dialog_frame& frame = *impl_->frame;
  frame.setWindowFlags(detail::frame_flags(layout_));
  frame.setWindowTitle(QString::fromStdString(layout_.caption));
  frame.setFixedSize(DialogUnitsX(layout_.cx), DialogUnitsY(layout_.cy));
  if ((layout_.style & DS_SETFONT) != 0) frame.setFont(detail::template_font(layout_));
  for (const DialogItem& item : layout_.items)
    impl_->items[item.id] = detail::make_item(item, frame, [this](unsigned id, unsigned code) { detail::notify(*this, id, code); });
  // Unless OnInitDialog placed the focus itself, it goes to the first item that takes it, an edit
  // with its text selected, as Windows' dialog manager gives it: what the user types replaces it.
  if (OnInitDialog()) focus_first_item();
  return true;
}

void Dialog::focus_first_item() {
  for (const DialogItem& item : layout_.items)
    if ((item.style & WS_TABSTOP) != 0 && IsItemEnabled(item.id)) return FocusItem(item.id);
}

int Dialog::DoModal(window_id owner) {
  if (!create(owner, true)) return -1;
  test::Prompt prompt;
  prompt.kind = test::PromptKind::dialog;
  prompt.caption = GetWindowText();
  prompt.resource = template_id_;
  prompt.owner = impl_->owner;
  prompt.thread = std::this_thread::get_id();
  detail::dialog_frame& frame = *impl_->frame;
  CenterWindow();
  int result = -1;
  {
    const detail::owner_disabled disabled(impl_->owner);
    if (auto scripted = detail::answers().AnswerTo(prompt))
      QTimer::singleShot(0, &frame, [this, prompt, scripted = std::move(*scripted)]() mutable { detail::answer_from_script(*this, prompt, scripted); });
    // A window that owns the dialog takes it along when it goes, as Windows does.
    const bool owned = FromId(impl_->owner) != nullptr;
    const auto owner_gone = [owned, owner = impl_->owner] { return owned && FromId(owner) == nullptr; };
    if (detail::run_dialog(frame, false, owner_gone)) result = frame.result();  // false: the frame may be gone
  }
  DestroyWindow();
  prompt.answer = result;
  detail::answers().Answered(prompt);
  return result;
}

bool Dialog::CreateModeless(window_id owner) {
  if (!create(owner, false)) return false;
  impl_->frame->setModal(false);
  return true;
}

void Dialog::EndDialog(int result) {
  if (!exists()) return;
  if (impl_->modal)
    impl_->frame->done(result);
  else
    impl_->frame->hide();
}

void Dialog::DestroyWindow() {
  if (!impl_) return;
  detail::unregister_frame(id_);
  if (!impl_->frame.isNull()) {
    impl_->frame->hide();
    if (detail::inside_notification())
      impl_->frame->deleteLater();  // the signal of one of its items may still be running
    else
      delete impl_->frame.data();
  }
  impl_.reset();
}

bool Dialog::exists() const { return impl_ && !impl_->frame.isNull(); }

void Dialog::ShowWindow(bool show) {
  if (exists()) impl_->frame->setVisible(show);
}

bool Dialog::IsWindowVisible() const { return exists() && impl_->frame->isVisible(); }

void Dialog::UpdateWindow() {
  if (IsWindowVisible()) detail::paint_now(*impl_->frame);
}

void Dialog::EnableWindow(bool enable) {
  if (exists()) impl_->frame->setEnabled(enable);
}

bool Dialog::IsWindowEnabled() const { return exists() && impl_->frame->isEnabled(); }

void Dialog::CenterWindow() {
  if (!exists()) return;
  detail::dialog_frame& frame = *impl_->frame;
  frame.move(detail::centred(frame.frameGeometry().size(), detail::widget_of(impl_->owner)));
}

gdi::rect Dialog::GetWindowRect() const {
  if (!exists()) return {};
  const QRect r = impl_->frame->frameGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void Dialog::SetWindowText(const std::string& caption) {
  layout_.caption = caption;
  if (exists()) impl_->frame->setWindowTitle(QString::fromStdString(caption));
}

std::string Dialog::GetWindowText() const { return layout_.caption; }

bool Dialog::HasItem(unsigned id) const { return exists() && impl_->item(id) != nullptr; }

void Dialog::SetDlgItemText(unsigned id, const std::string& text) {
  if (exists()) detail::set_item_text(impl_->item(id), text);
}

std::string Dialog::GetDlgItemText(unsigned id) const { return exists() ? detail::item_text(impl_->item(id)) : std::string(); }

void Dialog::EnableItem(unsigned id, bool enable) {
  if (QWidget* item = exists() ? impl_->item(id) : nullptr) item->setEnabled(enable);
}

bool Dialog::IsItemEnabled(unsigned id) const {
  const QWidget* item = exists() ? impl_->item(id) : nullptr;
  return item != nullptr && item->isEnabled();
}

void Dialog::CheckDlgButton(unsigned id, bool checked) {
  if (auto* box = qobject_cast<QCheckBox*>(exists() ? impl_->item(id) : nullptr)) box->setChecked(checked);
}

bool Dialog::IsDlgButtonChecked(unsigned id) const {
  const auto* box = qobject_cast<QCheckBox*>(exists() ? impl_->item(id) : nullptr);
  return box != nullptr && box->isChecked();
}

void Dialog::SetProgressRange(unsigned id, int low, int high) {
  if (auto* bar = qobject_cast<QProgressBar*>(exists() ? impl_->item(id) : nullptr)) bar->setRange(low, high);
}

void Dialog::SetProgressPos(unsigned id, int position) {
  if (auto* bar = qobject_cast<QProgressBar*>(exists() ? impl_->item(id) : nullptr)) bar->setValue(position);
}

int Dialog::GetProgressPos(unsigned id) const {
  const auto* bar = qobject_cast<QProgressBar*>(exists() ? impl_->item(id) : nullptr);
  return bar != nullptr ? bar->value() : 0;
}

void Dialog::AddChoice(unsigned id, const std::string& text) {
  if (auto* choice = qobject_cast<QComboBox*>(exists() ? impl_->item(id) : nullptr)) choice->addItem(QString::fromStdString(text));
}

void Dialog::SetChoice(unsigned id, int index) {
  if (auto* choice = qobject_cast<QComboBox*>(exists() ? impl_->item(id) : nullptr)) choice->setCurrentIndex(index);
}

int Dialog::GetChoice(unsigned id) const {
  const auto* choice = qobject_cast<QComboBox*>(exists() ? impl_->item(id) : nullptr);
  return choice != nullptr ? choice->currentIndex() : -1;
}

void Dialog::FocusItem(unsigned id) {
  QWidget* item = exists() ? impl_->item(id) : nullptr;
  if (item == nullptr) return;
  item->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(item)) edit->selectAll();
}

unsigned Dialog::FocusedItem() const {
  if (!exists()) return 0;
  const QWidget* focused = impl_->frame->focusWidget();
  for (const auto& [id, item] : impl_->items)
    if (item.data() == focused && focused != nullptr) return id;
  return 0;
}

gdi::rect Dialog::ItemRect(unsigned id) const {
  const QWidget* item = exists() ? impl_->item(id) : nullptr;
  if (item == nullptr) return {};
  const QRect r = item->geometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool Dialog::UpdateData(bool save) {
  DataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return !exchange.failed();
}

void Dialog::OnCommand(unsigned id, unsigned code) {
  if (code != BN_CLICKED) return;
  if (id == IDOK) OnOK();
  if (id == IDCANCEL) OnCancel();
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace ui
