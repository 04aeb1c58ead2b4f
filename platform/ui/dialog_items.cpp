#include "platform/ui/internal/dialog_items.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "platform/ui/dialog.h"
#include "platform/ui/edit_control.h"

namespace ui::detail {
namespace {

// A static text shows "&&" as "&" and takes a single "&" as a mnemonic mark, which it hides.
QString label_text(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return QString::fromStdString(shown);
}

QWidget* make_widget(const DialogItem& item, QWidget& frame, const item_notify& notify) {
  const QString text = QString::fromStdString(item.text);
  const unsigned id = item.id;
  switch (item.type) {
    case DialogItemType::text: {
      auto* label = new QLabel(label_text(item.text), &frame);
      label->setWordWrap(true);
      label->setAlignment(((item.style & SS_CENTER) != 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      return label;
    }
    case DialogItemType::edit: {
      auto* edit = new QLineEdit(text, &frame);
      QObject::connect(edit, &QLineEdit::textChanged, [notify, id] { notify(id, EN_CHANGE); });
      return edit;
    }
    case DialogItemType::button: {
      auto* button = new QPushButton(text, &frame);
      button->setDefault((item.style & BS_DEFPUSHBUTTON) != 0);
      QObject::connect(button, &QPushButton::clicked, [notify, id] { notify(id, BN_CLICKED); });
      return button;
    }
    case DialogItemType::check_box: {
      auto* box = new QCheckBox(text, &frame);
      QObject::connect(box, &QCheckBox::clicked, [notify, id] { notify(id, BN_CLICKED); });
      return box;
    }
    case DialogItemType::progress: {
      auto* bar = new QProgressBar(&frame);
      bar->setRange(0, 100);  // a new bar's range, until it is set
      bar->setValue(0);
      bar->setTextVisible(false);
      return bar;
    }
    case DialogItemType::choice: {
      auto* choice = new QComboBox(&frame);
      QObject::connect(choice, &QComboBox::activated, [notify, id] { notify(id, CBN_SELCHANGE); });
      return choice;
    }
  }
  return new QWidget(&frame);
}

}  // namespace

QWidget* make_item(const DialogItem& item, QWidget& frame, const item_notify& notify) {
  QWidget* widget = make_widget(item, frame, notify);
  const gdi::rect at = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
  widget->setGeometry(at.left, at.top, at.width(), at.height());
  widget->setEnabled((item.style & WS_DISABLED) == 0);
  return widget;
}

void set_item_text(QWidget* item, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (auto* label = qobject_cast<QLabel*>(item))
    label->setText(label_text(text));
  else if (auto* edit = qobject_cast<QLineEdit*>(item))
    edit->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(item))
    button->setText(value);
  else if (auto* choice = qobject_cast<QComboBox*>(item))
    choice->setCurrentIndex(choice->findText(value));
}

std::string item_text(const QWidget* item) {
  QString value;
  if (const auto* label = qobject_cast<const QLabel*>(item))
    value = label->text();
  else if (const auto* edit = qobject_cast<const QLineEdit*>(item))
    value = edit->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(item))
    value = button->text();
  else if (const auto* choice = qobject_cast<const QComboBox*>(item))
    value = choice->currentText();
  return value.toStdString();
}

}  // namespace ui::detail
