#include "platform/ui/internal/file_chooser.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/ui/dialog.h"
#include "platform/ui/internal/dialog_impl.h"
#include "platform/ui/internal/dialog_loop.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/ui_state.h"

namespace ui::detail {
namespace {

// Qt's dialog as a widget inside ours; its Open or Save asks us before anything closes.
class chooser final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  std::function<void()> on_accept;
  void accept() override { on_accept(); }
  void enter_folder() { QFileDialog::accept(); }
};

struct chooser_window {
  QDialog frame;
  chooser* files = nullptr;
  std::map<unsigned, QCheckBox*> boxes;
  QCheckBox* read_only = nullptr;
  QPushButton* help = nullptr;
  window_id id = 0;
  std::optional<FileDialogResult> result;

  explicit chooser_window(QWidget* parent) : frame(parent) { id = register_frame(&frame); }
  ~chooser_window() { unregister_frame(id); }
  chooser_window(const chooser_window&) = delete;
  chooser_window& operator=(const chooser_window&) = delete;

  [[nodiscard]] std::map<unsigned, bool> checks() const {
    std::map<unsigned, bool> states;
    for (const auto& [id, box] : boxes) states[id] = box->isChecked();
    return states;
  }
  // Qt names the chosen filter with or without its patterns, as its version has it.
  [[nodiscard]] unsigned filter_index(const file_request& request) const {
    const std::string chosen = files->selectedNameFilter().toStdString();
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
      const std::string& listed = request.filters[i];
      if (chosen == listed || chosen == listed.substr(0, listed.rfind(" ("))) return static_cast<unsigned>(i) + 1;
    }
    return request.filter_index;
  }
};

void set_up_files(chooser& files, const file_request& request) {
  const FileDialogSpec& spec = *request.spec;
  files.setWindowFlags(Qt::Widget);
  files.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
  files.setAcceptMode(spec.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  files.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const std::string& f : request.filters) filters << QString::fromStdString(f);
  if (!filters.isEmpty()) files.setNameFilters(filters);
  if (request.filter_index <= request.filters.size()) files.selectNameFilter(filters[static_cast<int>(request.filter_index) - 1]);
  files.setDirectory(QString::fromStdString(request.folder));
  if (!request.name.empty()) files.selectFile(QString::fromStdString(request.name));
}

void add_extras(chooser_window& window, const FileDialogSpec& spec, QBoxLayout& row) {
  for (const DialogItem& item : spec.check_boxes) {
    auto* box = new QCheckBox(QString::fromStdString(item.text), &window.frame);
    const auto state = spec.checks.find(item.id);
    box->setChecked(state != spec.checks.end() && state->second);
    QObject::connect(box, &QCheckBox::clicked, [&window, &spec, id = item.id] {
      if (spec.on_command) guarded([&] { spec.on_command(id, window.checks()); });
    });
    window.boxes[item.id] = box;
    row.addWidget(box);
  }
  if (shows_read_only(spec)) {
    window.read_only = new QCheckBox(QObject::tr("Open as &read-only"), &window.frame);
    window.read_only->setChecked((spec.flags & OFN_READONLY) != 0);
    row.addWidget(window.read_only);
  }
  row.addStretch();
  if (!spec.help_button) return;
  window.help = new QPushButton(QObject::tr("&Help"), &window.frame);
  QObject::connect(window.help, &QPushButton::clicked, [&window, &spec] {
    if (spec.on_command) guarded([&] { spec.on_command(ID_HELP, window.checks()); });
  });
  row.addWidget(window.help);
}

void on_open_or_save(chooser_window& window, const file_request& request) {
  const QStringList selected = window.files->selectedFiles();
  if (selected.isEmpty()) return;
  if (QFileInfo(selected.front()).isDir()) return window.files->enter_folder();
  const std::string path = ResolveTypedName({}, selected.front().toStdString(), request.spec->default_extension);
  file_request asked = request;
  asked.box_owner = window.id;
  if (!accept_choice(asked, path)) return;
  window.result = FileDialogResult{path, window.filter_index(request),
                                   window.read_only != nullptr && window.read_only->isChecked(), window.checks()};
  window.frame.accept();
}

void answer_next(chooser_window& window, const file_request& request, test::Prompt& prompt);

// The scripted user on the dialog: what it answers is done with the dialog's own items.
void play(chooser_window& window, const file_request& request, test::Prompt& prompt, const PromptAnswers::FileAnswer& scripted) {
  const std::optional<test::FileAnswer> answer = scripted ? scripted(prompt) : std::nullopt;
  if (!answer) return window.files->reject();
  for (const auto& [id, checked] : answer->checks)
    if (window.boxes.count(id) != 0 && window.boxes[id]->isChecked() != checked) window.boxes[id]->click();
  if (answer->help && window.help != nullptr) window.help->click();
  if (answer->read_only && window.read_only != nullptr) window.read_only->setChecked(true);
  if (answer->filter_index != 0 && answer->filter_index <= request.filters.size())
    window.files->selectNameFilter(QString::fromStdString(request.filters[answer->filter_index - 1]));
  window.files->selectFile(QString::fromStdString(answer->name));
  window.files->accept();
  if (window.frame.isVisible()) answer_next(window, request, prompt);  // the name was refused
}

// A script's next try at closing the dialog, from inside its loop; none when a person answers.
void answer_next(chooser_window& window, const file_request& request, test::Prompt& prompt) {
  auto scripted = answers().FileAnswerTo(prompt);
  if (!scripted) return;
  QTimer::singleShot(0, &window.frame,
                     [&window, &request, &prompt, scripted = std::move(*scripted)] { play(window, request, prompt, scripted); });
}

}  // namespace

std::optional<FileDialogResult> run_file_chooser(file_request& request, test::Prompt& prompt) {
  const FileDialogSpec& spec = *request.spec;
  chooser_window window(widget_of(request.box_owner));
  window.frame.setWindowTitle(QString::fromStdString(spec.title));
  auto* layout = new QVBoxLayout(&window.frame);
  window.files = new chooser(&window.frame);
  set_up_files(*window.files, request);
  window.files->on_accept = [&window, &request] { on_open_or_save(window, request); };
  QObject::connect(window.files, &QFileDialog::rejected, &window.frame, &QDialog::reject);
  layout->addWidget(window.files);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  add_extras(window, spec, *row);
  answer_next(window, request, prompt);
  if (!run_dialog(window.frame, false)) return std::nullopt;
  return window.result;
}

}  // namespace ui::detail
