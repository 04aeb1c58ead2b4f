#include "tests/platform/ui/harness/shown_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <mutex>
#include <utility>

#include "tests/platform/ui/harness/parts.h"

namespace ui::test {
namespace {

// What an item shows as text: a static text's or a button's.
QString shown_text(const QWidget& item) {
  if (const auto* label = qobject_cast<const QLabel*>(&item)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&item)) return button->text();
  return {};
}

bool shows(const QWidget& dialog, const std::string& text) {
  for (const QWidget* item : dialog.findChildren<QWidget*>())
    if (shown_text(*item).toStdString() == text) return true;
  return false;
}

QDialog* find_shown(const std::string& caption, const std::string& text) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog == nullptr || !dialog->isVisible()) continue;
    if (!caption.empty() && dialog->windowTitle().toStdString() != caption) continue;
    if (text.empty() || shows(*dialog, text)) return dialog;
  }
  return nullptr;
}

}  // namespace

struct ShownDialog::frame {
  QPointer<QDialog> dialog;
};

ShownDialog::ShownDialog(const std::string& caption, const std::string& text)
    : frame_(std::make_unique<frame>(frame{find_shown(caption, text)})) {}

ShownDialog::~ShownDialog() = default;

bool ShownDialog::shown() const { return frame_->dialog && frame_->dialog->isVisible(); }

bool ShownDialog::modeless() const { return frame_->dialog && frame_->dialog->windowModality() == Qt::NonModal; }

std::string ShownDialog::caption() const { return frame_->dialog ? frame_->dialog->windowTitle().toStdString() : ""; }

std::vector<std::string> ShownDialog::Texts() const {
  std::vector<std::string> texts;
  if (frame_->dialog)
    for (const QWidget* item : frame_->dialog->findChildren<QWidget*>())
      if (qobject_cast<const QLabel*>(item) != nullptr || qobject_cast<const QAbstractButton*>(item) != nullptr)
        texts.push_back(shown_text(*item).toStdString());
  return texts;
}

int ShownDialog::ProgressPos() const {
  const QProgressBar* bar = frame_->dialog ? frame_->dialog->findChild<QProgressBar*>() : nullptr;
  return bar != nullptr ? bar->value() : -1;
}

void ShownDialog::ClickButton(const std::string& text) {
  if (frame_->dialog)
    for (QAbstractButton* button : frame_->dialog->findChildren<QAbstractButton*>())
      if (button->text().toStdString() == text) return QTest::mouseClick(button, Qt::LeftButton);
  harness::report_failure("no button \"" + text + "\" in the dialog");
}

void ShownDialog::PressKey(unsigned vk) {
  QWidget* target = frame_->dialog ? frame_->dialog->focusWidget() : nullptr;
  if (target == nullptr) target = frame_->dialog.data();
  if (!harness::key_to(target, vk, 0, harness::key_action::click)) harness::report_failure("no dialog for the key");
}

void QueueForQt(std::function<void()> input) {
  QMetaObject::invokeMethod(qApp, std::move(input), Qt::QueuedConnection);
}

// Watches every paint Qt delivers, keeping those of the caption's dialogs' parts.
struct PaintedParts::watch final : QObject {
  explicit watch(std::string of) : caption(std::move(of)) { qApp->installEventFilter(this); }
  ~watch() override { qApp->removeEventFilter(this); }
  watch(const watch&) = delete;
  watch& operator=(const watch&) = delete;

  bool eventFilter(QObject* target, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(target);
    if (event->type() != QEvent::Paint || widget == nullptr || widget->window()->windowTitle().toStdString() != caption)
      return false;
    std::string part;
    if (qobject_cast<QLabel*>(widget) != nullptr) part = "text " + shown_text(*widget).toStdString();
    if (qobject_cast<QAbstractButton*>(widget) != nullptr) part = "button " + shown_text(*widget).toStdString();
    if (auto* bar = qobject_cast<QProgressBar*>(widget))
      part = "bar " + std::to_string(bar->value()) + " of " + std::to_string(bar->maximum());
    if (!part.empty()) {
      std::lock_guard hold(lock);
      seen.insert(std::move(part));
    }
    return false;
  }

  const std::string caption;
  mutable std::mutex lock;
  std::set<std::string> seen;
};

PaintedParts::PaintedParts(std::string caption) : watch_(std::make_unique<watch>(std::move(caption))) {}

PaintedParts::~PaintedParts() = default;

std::set<std::string> PaintedParts::Seen() const {
  std::lock_guard hold(watch_->lock);
  return watch_->seen;
}

}  // namespace ui::test
