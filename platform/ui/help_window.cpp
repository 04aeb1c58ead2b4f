#include "platform/ui/help_window.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/ui/application.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui {
namespace {

QPointer<QTextBrowser>& help_window() {
  static QPointer<QTextBrowser> window;  // closing it only hides it; it goes before Qt ends
  return window;
}

QTextBrowser& make_help_window(window_id owner) {
  auto* browser = new QTextBrowser;
  browser->setOpenLinks(true);
  browser->setOpenExternalLinks(false);
  browser->resize(800, 600);
  if (Window* w = FromId(owner)) {
    const QWidget* over = detail::window_impl::of(*w).widget;
    browser->move(over->geometry().center() - browser->rect().center());
  }
  QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [browser] {
    const QString title = browser->documentTitle();
    browser->setWindowTitle(title.isEmpty() ? QFileInfo(browser->source().toLocalFile()).fileName() : title);
  });
  help_window() = browser;
  return *browser;
}

}  // namespace

bool ShowHelp(window_id owner, const std::string& html_path, const std::string& topic) {
  QTextBrowser& browser = help_window() ? *help_window() : make_help_window(owner != 0 ? owner : MainWindowId());
  const QString path = QString::fromStdString(html_path);
  const bool found = QFileInfo(path).isFile();
  if (found) {
    QUrl page = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!topic.empty()) page.setFragment(QString::fromStdString(topic));
    browser.setSource(page);
  } else {
    browser.setPlainText(QStringLiteral("The manual \"%1\" cannot be found.").arg(path));
    browser.setWindowTitle(QFileInfo(path).fileName());
  }
  browser.show();
  browser.raise();
  browser.activateWindow();
  return found;
}

}  // namespace ui

namespace ui::detail {

void close_help_window() {
  delete help_window().data();
}

}  // namespace ui::detail
